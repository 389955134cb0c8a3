#pragma once

#include <QWidget>

#include <memory>

namespace qalbenta {

class IslamicMonthProvider;
class ShareHelper;
struct DailyImsakiyahRow;
struct IslamicMonthFeature;
struct RamadhanCountdownInfo;

// "Lentera Hijriyah": a card for the current Hijri month and for each forced
// month with the day's imsakiyah times, the countdown towards Ramadhan, the
// strips shown in place of hidden cards, and the ways into the option sheet.
// Every switch belongs to the provider; the section rebuilds when one of its
// announcements changes what it shows.
class SeasonalSection : public QWidget {
    Q_OBJECT
public:
    SeasonalSection(IslamicMonthProvider &provider, ShareHelper &share, QWidget *parent = nullptr);
    ~SeasonalSection() override;

    // The cards' times and the countdown follow the date; the owner calls
    // this when the day changes.
    void refreshForNewDay();

private:
    struct Shown;
    void rebuild();
    QWidget *buildHeader(int forcedCount);
    QWidget *buildMonthCard(const IslamicMonthFeature &feature, bool isCurrent, const DailyImsakiyahRow &row);
    QWidget *buildHiddenMonths();
    QWidget *buildCountdownCard(const RamadhanCountdownInfo &info, int done, int total);
    QWidget *buildHiddenCountdown();
    QWidget *buildOutsideCalendar();
    QWidget *buildLinkRow();
    void openOptions();
    void openMonth(int month, int tab);

    IslamicMonthProvider &provider_;
    ShareHelper &share_;
    QWidget *body_ = nullptr;
    std::unique_ptr<Shown> shown_;
};

} // namespace qalbenta
