#pragma once

#include "core/utils/change_notifier.h"
#include "providers/islamic_month_provider.h"
#include "ui/surface.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace qalbenta {

class ShareHelper;

namespace ui {
class ChipStrip;
class SwipePages;
class TabBar;
} // namespace ui

// What the seasonal page keeps of its own: the month on show, the table's
// filter and the zakat head count. Nothing is saved; it re-announces every
// change of the provider, so the page binds to this one source. The rows and
// the countdown are those of the last announcement.
class SeasonalPage : public ChangeNotifier {
    Q_OBJECT
public:
    SeasonalPage(IslamicMonthProvider &provider, int month, QObject *parent = nullptr);

    [[nodiscard]] IslamicMonthProvider &provider() const { return provider_; }
    [[nodiscard]] int selectedMonth() const { return month_; }
    [[nodiscard]] bool importantDaysOnly() const { return importantDaysOnly_; }
    [[nodiscard]] int zakatPeopleCount() const { return zakatPeopleCount_; }
    [[nodiscard]] const IslamicMonthFeature &feature() const;
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] bool isCurrent() const;
    [[nodiscard]] bool isForced() const;
    [[nodiscard]] const std::vector<DailyImsakiyahRow> &rows() const;
    [[nodiscard]] std::vector<DailyImsakiyahRow> listedRows() const;
    [[nodiscard]] const RamadhanCountdownInfo &countdown() const;

    void setSelectedMonth(int month);
    void setImportantDaysOnly(bool on);
    // Never below one person.
    void setZakatPeopleCount(int people);

private:
    void announce();

    IslamicMonthProvider &provider_;
    int month_;
    bool importantDaysOnly_ = false;
    int zakatPeopleCount_ = 4;
    mutable std::optional<std::vector<DailyImsakiyahRow>> rows_;
    mutable std::optional<RamadhanCountdownInfo> countdown_;
};

// The seasonal programme of one Hijri month on three tabs: the 30-day
// imsakiyah (with the zakat calculator in Ramadhan), the checklist with
// notes and supplications, and the rundown towards the next Ramadhan.
class IslamicMonthScreen : public ui::Surface {
    Q_OBJECT
public:
    // No month means today's Hijri month; the tab is kept within 0..2.
    IslamicMonthScreen(IslamicMonthProvider &provider, ShareHelper &share, std::optional<int> month = {},
                       int initialTab = 0, QWidget *parent = nullptr);

    void selectTab(int index);

private:
    QWidget *buildAppBar();
    QWidget *buildMonthStrip();
    QWidget *buildScheduleTab();
    QWidget *buildHeaderCard();
    QWidget *buildScheduleBar();
    QWidget *buildTable();
    QWidget *buildZakatCard();
    QWidget *buildNotesAndTrackerTab();
    QWidget *buildChecklistCard();
    QWidget *buildRamadhanRundownTab();
    QWidget *buildRundownHeader();
    QWidget *buildPhaseCard(const RamadhanRundownPhase &phase);
    QWidget *page(QWidget *content);
    std::vector<QWidget *> scheduleLines(const std::vector<DailyImsakiyahRow> &rows);
    std::vector<QWidget *> checklistLines(int month);
    std::vector<QWidget *> noteCards(int month);
    std::vector<QWidget *> duaCards(int month);
    void copyDua(const IslamicMonthDua &dua);

    IslamicMonthProvider &provider_;
    ShareHelper &share_;
    SeasonalPage *page_;
    ui::SwipePages *tabs_ = nullptr;
    ui::TabBar *tabBar_ = nullptr;
    ui::ChipStrip *strip_ = nullptr;
};

// Pushes the page over the layer stack that holds the widget.
void openIslamicMonthScreen(QWidget *from, IslamicMonthProvider &provider, ShareHelper &share, std::optional<int> month,
                            int initialTab);

} // namespace qalbenta
