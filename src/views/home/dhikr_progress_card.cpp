/*
 * Shows the day's dhikr as a heading, a count, a percentage and a bar, whose widgets are built
 * once and then only refilled. progressOf condenses the provider into a small Progress value; the
 * constructor passes one to showProgress and binds later ones to the same method, so the first
 * fill and the updates take one path. The card keeps no progress of its own and only reads the
 * provider. Its one way out is the open button, which hands a tab index to the callback.
 */
#include "views/home/dhikr_progress_card.h"

#include "providers/zikir_provider.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "views/home/section_texts.h"

#include <QVBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// Passed to the callback as it is, so it has to match the tab order of whoever supplies
// onNavigateToTab.
constexpr int kDhikrTab = 0;

// What the card shows; an announcement that changes none of it repaints nothing.
struct Progress {
    ZikirTime time = ZikirTime::morning;
    int completed = 0;
    int total = 0;
    double fraction = 0;
    // Compares member by member, so a field added above joins the comparison without further work
    // here.
    bool operator==(const Progress &) const = default;
};

// The total is the length of the current list, so it can change together with the time of day. The
// fraction comes from the provider and is not worked out from the two counts.
Progress progressOf(const ZikirProvider &zikir) {
    return {zikir.currentTime(), zikir.totalCompletedCount(), static_cast<int>(zikir.currentList().size()),
            zikir.completionProgress()};
}

} // namespace

DhikrProgressCard::DhikrProgressCard(ZikirProvider &zikir, std::function<void(int)> onNavigateToTab, QWidget *parent)
    : QWidget(parent), onNavigateToTab_(std::move(onNavigateToTab)) {
    setAccessibleName(QStringLiteral("Kemajuan Zikir Hari Ini"));
    badge_ = new IconBadge(Icon::Sun, 40);
    heading_ = text({}, Type::Title, &Palette::text, 1);
    auto *open = new Button(QStringLiteral("Buka"), Icon::ArrowRight, Button::Style::Plain);
    open->setCompact(true);
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (onNavigateToTab_)
            onNavigateToTab_(kDhikrTab);
    });
    progress_ = text({}, Type::Body, &Palette::textMuted);
    percent_ = text({}, Type::BodyStrong, &Palette::primaryText, 1);
    percent_->setAlignment(Qt::AlignRight);
    bar_ = new ProgressBar(8);

    auto *panel = (new Panel(Column{Row{aligned(badge_, Qt::AlignVCenter), aligned(stretch(heading_), Qt::AlignVCenter),
                                        aligned(open, Qt::AlignVCenter)}
                                        .spacing(space::m),
                                    Row{aligned(stretch(progress_), Qt::AlignVCenter), aligned(percent_, Qt::AlignVCenter)}
                                        .spacing(space::m),
                                    bar_}
                                 .spacing(space::m)))
                      ->radius(16)
                      ->padding(space::l)
                      ->elevation(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);

    // Has to follow the creation of the widgets above, since showProgress writes to them without a
    // null check.
    const Progress now = progressOf(zikir);
    showProgress(now.time, now.completed, now.total, now.fraction);
    bind(this, watch(&zikir, progressOf), [](DhikrProgressCard *card, const Progress &p) {
        card->showProgress(p.time, p.completed, p.total, p.fraction);
    });
}

// Sets everything that varies from the arguments alone, so a repeated call with the same values
// changes nothing. Any time other than morning gets the moon. The percentage text is made from the
// counts, while the bar takes the provider's fraction.
void DhikrProgressCard::showProgress(ZikirTime time, int completed, int total, double fraction) {
    const bool morning = time == ZikirTime::morning;
    badge_->setIcon(morning ? Icon::Sun : Icon::Moon);
    badge_->setTone(morning ? Tone{&Palette::goldTint, &Palette::goldText} : Tone{&Palette::tint, &Palette::primaryText});
    heading_->setText(SectionTexts::dhikrHeading(time));
    progress_->setText(SectionTexts::dhikrProgress(completed, total));
    percent_->setText(SectionTexts::dhikrPercent(completed, total));
    bar_->setValue(fraction);
}

} // namespace qalbenta
