#pragma once

#include "models/sahih_hadith.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

class IslamicMonthProvider;
class ShareHelper;

namespace ui {
class Button;
class IconButton;
class Text;
} // namespace ui

// The home's daily hadith: the record with copy, share and another draw, or
// a slim row while the seasonal settings hide it. The owner keeps the shown
// hadith, so that it stays the same while the card is hidden; refresh asks
// the owner for another one.
class HadithCard : public QWidget {
    Q_OBJECT
public:
    HadithCard(IslamicMonthProvider &seasons, ShareHelper &share, SahihHadith hadith, std::function<void()> onRefresh,
               QWidget *parent = nullptr);

    void setHadith(const SahihHadith &hadith);
    [[nodiscard]] const SahihHadith &hadith() const { return hadith_; }

private:
    QWidget *buildShown();
    QWidget *buildHidden();
    void showHadith();
    void share();
    void copy();

    IslamicMonthProvider &seasons_;
    ShareHelper &share_;
    SahihHadith hadith_;
    std::function<void()> onRefresh_;
    ui::Text *heading_ = nullptr;
    ui::Text *arabic_ = nullptr;
    ui::Text *translation_ = nullptr;
    ui::Text *citation_ = nullptr;
    ui::Text *lesson_ = nullptr;
};

} // namespace qalbenta
