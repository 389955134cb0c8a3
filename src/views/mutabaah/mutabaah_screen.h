#pragma once

#include "ui/surface.h"

#include <QWidget>

namespace qalbenta {

class MutabaahProvider;

// The daily worship checklist: the day navigator, the day's progress and
// streak, the last seven days and the six group cards. It keeps nothing of
// its own: every widget is bound to the provider and every control calls it.
class MutabaahScreen : public ui::Surface {
    Q_OBJECT
public:
    explicit MutabaahScreen(MutabaahProvider &provider, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildDateNavigator();
    QWidget *buildProgressCard();
    QWidget *buildWeeklyOverview();
    QWidget *buildCategorySection(int groupIndex);
    QWidget *buildFooter();

    MutabaahProvider &provider_;
};

// Pushes the page over the layer stack that holds the widget.
void openMutabaahScreen(QWidget *from, MutabaahProvider &provider);

} // namespace qalbenta
