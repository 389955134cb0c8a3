#pragma once

#include "platform/clock.h"
#include "providers/sunnah_fasting.h"
#include "providers/sunnah_fasting_reminder.h"

#include "ui/surface.h"

#include <QWidget>

#include <vector>

namespace qalbenta {

namespace ui {
class Text;
class ChoiceChip;
}

// The recommended fasts of the next 45 days: the nearest one, the H-1
// reminder switch, the prayer for breaking the fast, filter chips, the
// list and the merits of these fasts. Opened as a page; the list is worked
// out once, when it opens.
class PuasaSunnahScreen : public ui::Surface {
    Q_OBJECT
public:
    PuasaSunnahScreen(const Clock &clock, SunnahFastingReminder &reminder, QWidget *parent = nullptr);

    [[nodiscard]] const std::vector<UpcomingFastingItem> &upcomingFastings() const { return upcoming_; }
    [[nodiscard]] const QString &selectedFilter() const { return selectedFilter_; }
    void selectFilter(const QString &key);

private:
    QWidget *buildTitleBar();
    QWidget *buildBanner();
    QWidget *buildReminderCard();
    QWidget *buildPrayerCard();
    QWidget *buildFilterChips();
    QWidget *buildListHeading();
    QWidget *buildRows();
    QWidget *buildMeritsCard();
    void toggleReminder(bool on);

    SunnahFastingReminder &reminder_;
    std::vector<UpcomingFastingItem> upcoming_;
    QString selectedFilter_ = QStringLiteral("all");
    std::vector<QWidget *> rows_;
    std::vector<ui::ChoiceChip *> chips_;
    QWidget *emptyCard_ = nullptr;
    ui::Text *count_ = nullptr;
};

} // namespace qalbenta
