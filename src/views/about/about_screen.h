#pragma once

#include "ui/surface.h"

#include <QWidget>

namespace qalbenta {

class UpdateService;

// The About and donation page: the product and its version, the manual
// update check, the makers, and the donation and rating cards. Their sheets
// take the user's choice and send nothing anywhere.
class AboutScreen : public ui::Surface {
    Q_OBJECT
public:
    explicit AboutScreen(UpdateService &updates, QWidget *parent = nullptr);

protected:

private:
    QWidget *buildProductCard();
    QWidget *buildUpdateCard();
    QWidget *buildMakersCard();
    QWidget *buildBadgeRow();
    QWidget *buildDonationCard();
    QWidget *buildRatingCard();
    void showIpaymuDonationDialog();
    void showRatingReviewDialog();

    UpdateService &updates_;
};

// Pushes the page over the layer stack that holds the widget.
void openAboutScreen(QWidget *from, UpdateService &updates);

} // namespace qalbenta
