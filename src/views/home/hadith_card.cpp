/*
 * Shows one hadith with its source and lesson, or a slim row in its place while the card is
 * switched off. Both forms are built once and sit in the same layout, and their visibility is
 * bound to one flag of the seasonal provider with opposite conditions. The close and show buttons
 * change only that flag, and the card reacts through the binding. The record travels separately:
 * the constructor or setHadith stores it and showHadith fills the texts, while refresh merely
 * calls the owner's callback.
 */
#include "views/home/hadith_card.h"

#include "providers/islamic_month_provider.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/wrapping_pair.h"
#include "views/common/share_helper.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

constexpr double kArabicSize = 19;
// A factor well above 1 leaves room for the vowel marks above and below the letters.
constexpr double kArabicLineHeight = 1.85;

// Theme A and title B read "A • B"; the separator stays even if one of them is empty.
QString headingLine(const SahihHadith &h) {
    return h.theme + QStringLiteral(" • ") + h.title;
}

// Narrator A and source B read "HR. A (B)".
QString citationLine(const SahihHadith &h) {
    return QStringLiteral("HR. ") + h.narrator + QStringLiteral(" (") + h.source + QLatin1Char(')');
}

// Shown or hidden as the seasonal settings say.
void showWhen(QWidget *w, IslamicMonthProvider &seasons, bool whenShown) {
    // Compares the flag with the wanted state instead of using it directly, so one helper serves
    // both forms: with the flag false, the full card gets false == true and hides, while the slim
    // row gets false == false and shows.
    bind(w, watch(&seasons, &IslamicMonthProvider::showDailyHadithCard),
         [whenShown](QWidget *widget, bool shown) { widget->setVisible(shown == whenShown); });
}

} // namespace

HadithCard::HadithCard(IslamicMonthProvider &seasons, ShareHelper &share, SahihHadith hadith,
                       std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent), seasons_(seasons), share_(share), hadith_(std::move(hadith)), onRefresh_(std::move(onRefresh)) {
    setAccessibleName(QStringLiteral("Mutiara Hadits Shahih"));
    // Creates the text widgets that showHadith fills, so it has to run before the call at the end.
    QWidget *shown = buildShown();
    QWidget *hidden = buildHidden();
    showWhen(shown, seasons_, true);
    showWhen(hidden, seasons_, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(shown);
    layout->addWidget(hidden);
    showHadith();
}

// Works while the card is hidden too, as the texts exist in either state; the new record is then
// in place when the card returns. An equal record leaves the texts alone.
void HadithCard::setHadith(const SahihHadith &hadith) {
    if (hadith == hadith_)
        return;
    hadith_ = hadith;
    showHadith();
}

// The one place where the record reaches the widgets. A field added to the display needs a line
// here, or it would keep the previous hadith's text.
void HadithCard::showHadith() {
    heading_->setText(headingLine(hadith_));
    arabic_->setText(hadith_.arabic);
    translation_->setText(QLatin1Char('"') + hadith_.translation + QLatin1Char('"'));
    citation_->setText(citationLine(hadith_));
    lesson_->setText(hadith_.lesson);
}

// Uses the same text as copy, so what is shared and what is pasted do not differ. The title goes
// along as a separate argument.
void HadithCard::share() {
    share_.showShareSheet(this, hadith_.toShareText(), hadith_.title);
}

void HadithCard::copy() {
    share_.copyToClipboard(this, hadith_.toShareText(), QStringLiteral("Hadits berhasil disalin ke Clipboard"));
}

// Creates the five text members empty and returns the finished panel. It is meant to run once per
// card, since a second call would point the members at new widgets.
QWidget *HadithCard::buildShown() {
    auto *title = text(QStringLiteral("Mutiara Hadits Shahih"), Type::Title, &Palette::primaryText, 1);
    auto *badge = new Chip(QStringLiteral("Shahih"), {}, {&Palette::goldTint, &Palette::goldText});
    heading_ = text({}, Type::Caption, &Palette::textMuted, 1);

    auto *refresh = new IconButton(Icon::Refresh, QStringLiteral("Ganti Hadits Lain"));
    auto *shareIcon = new IconButton(Icon::Share, QStringLiteral("Bagikan Hadits"));
    auto *hide = new IconButton(Icon::Close, QStringLiteral("Sembunyikan Kartu Hadits"));
    for (IconButton *b : {refresh, shareIcon, hide})
        b->setDiameter(34);
    hide->setColorRole(&Palette::textMuted);

    arabic_ = new Text;
    // Starts from the app's Arabic style for this size and overrides weight and line height. Both
    // changes have to come before setArabicStyle receives the style.
    ArabicStyle style = AppThemes::arabicStyle(kArabicSize);
    style.font.setWeight(QFont::Bold);
    style.lineHeight = kArabicLineHeight;
    arabic_->setArabicStyle(style);
    arabic_->setAlignment(Qt::AlignRight);
    auto *arabicBox = (new Panel(arabic_))
                          ->fill(&Palette::tint, 120)
                          ->border(&Palette::primary, 1, 60)
                          ->radius(12)
                          ->padding(space::l, space::m);

    translation_ = text({}, Type::Body);
    translation_->setItalic(true);
    citation_ = text({}, Type::Caption, &Palette::primaryText);
    lesson_ = text({}, Type::Body);
    auto *lessonBox =
        (new Panel(Row{aligned(text(QStringLiteral("💡 Faidah:"), Type::BodyStrong, &Palette::goldText), Qt::AlignTop),
                       stretch(lesson_)}
                       .spacing(space::s)))
            ->fill(&Palette::goldTint)
            ->border(&Palette::secondary, 1, 90)
            ->radius(12)
            ->padding(space::m);

    auto *copyButton = new Button(QStringLiteral("Salin"), Icon::Copy, Button::Style::Outlined);
    auto *shareButton = new Button(QStringLiteral("Bagikan"), Icon::Share, Button::Style::Filled);
    auto *shuffle = new Button(QStringLiteral("Acak"), Icon::Refresh, Button::Style::Tonal);

    // Both draw buttons call the callback without testing it for empty, so the constructor has to
    // be given a callable one. The card does not expect a result from it; another hadith comes in
    // through setHadith.
    connect(refresh, &QAbstractButton::clicked, this, [this] { onRefresh_(); });
    connect(shuffle, &QAbstractButton::clicked, this, [this] { onRefresh_(); });
    connect(shareIcon, &QAbstractButton::clicked, this, &HadithCard::share);
    connect(shareButton, &QAbstractButton::clicked, this, &HadithCard::share);
    connect(copyButton, &QAbstractButton::clicked, this, &HadithCard::copy);
    // Writes the setting and leaves the widgets alone. The bindings from showWhen then hide this
    // panel and show the slim row, so other places that read the setting agree with the card.
    connect(hide, &QAbstractButton::clicked, this, [this] { seasons_.toggleShowDailyHadithCard(false); });

    return (new Panel(Column{
                Row{aligned(new IconBadge(Icon::BookOpen, 40), Qt::AlignVCenter),
                    aligned(
                        stretch(Column{Row{new WrappingPair(title, badge), flex()}.spacing(0), heading_}.spacing(2)),
                        Qt::AlignVCenter),
                    aligned(refresh, Qt::AlignVCenter), aligned(shareIcon, Qt::AlignVCenter),
                    aligned(hide, Qt::AlignVCenter)}
                    .spacing(space::s),
                arabicBox,
                translation_,
                Row{aligned(new IconView(Icon::ShieldCheck, 18, &Palette::primaryText), Qt::AlignTop),
                    stretch(citation_)}
                    .spacing(space::s),
                lessonBox,
                Row{stretch(copyButton), stretch(shareButton), stretch(shuffle)}.spacing(space::s),
            }
                          .spacing(space::m)))
        ->radius(16)
        ->padding(space::l)
        ->elevation(1);
}

// The counterpart of the full card. It shows nothing of the record, so setHadith needs no work
// here, and its button sets the flag back to true.
QWidget *HadithCard::buildHidden() {
    auto *show = new Button(QStringLiteral("Tampilkan Hadits"), {}, Button::Style::Plain);
    show->setCompact(true);
    connect(show, &QAbstractButton::clicked, this, [this] { seasons_.toggleShowDailyHadithCard(true); });
    return (new Panel(Row{aligned(new IconView(Icon::BookOpen, 20, &Palette::textMuted), Qt::AlignVCenter),
                          aligned(stretch(text(QStringLiteral("Kartu Mutiara Hadits Shahih disembunyikan"),
                                               Type::Caption, &Palette::textMuted)),
                                  Qt::AlignVCenter),
                          aligned(show, Qt::AlignVCenter)}
                          .spacing(space::m)))
        ->radius(12)
        ->padding(space::l, space::xs);
}

} // namespace qalbenta
