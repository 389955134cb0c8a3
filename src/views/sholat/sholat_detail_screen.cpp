/*
 * Builds the full page of one record from the page's own copy of it. The constructor stacks a
 * fixed title bar, a scrolling column of cards and a fixed audio bar, each made by its own build
 * method. After that only the Arabic text size changes within the page; the audio bar reads its
 * state from the shared provider through a callback. Opening and closing both go through the layer
 * stack that holds the widget.
 */
#include "views/sholat/sholat_detail_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/scroll_page.h"
#include "ui/text.h"
#include "views/common/item_audio_bar.h"
#include "views/common/share_helper.h"
#include "views/sholat/sholat_audio.h"
#include "views/sholat/sholat_texts.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

// Hands back the same widget so that the call can stand inside a layout expression.
Text *italic(Text *t) {
    t->setItalic(true);
    return t;
}

Panel *card(QWidget *content) {
    return (new Panel(content))->radius(16)->padding(space::l)->elevation(1);
}

// Replaces just the line height; the rest comes from the app's Arabic style for that size.
ArabicStyle recitationStyle(double size) {
    ArabicStyle style = AppThemes::arabicStyle(size);
    style.lineHeight = 2.0;
    return style;
}

} // namespace

// The record arrives by value and is moved into the member, so the page does not depend on the
// caller's record staying alive. The body must read sholat_, as the parameter has been moved from.
SholatDetailScreen::SholatDetailScreen(SholatModel sholat, AudioProvider &audio, ShareHelper &share, QWidget *parent)
    : Surface(&Palette::background, parent), sholat_(std::move(sholat)), audio_(audio), share_(share),
      arabicFontSize_(SholatTexts::kArabicStartSize) {
    setAccessibleName(sholat_.title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // The stretch of 1 gives the scrolling part all spare height, which keeps the title bar at the
    // top and the audio bar at the foot.
    layout->addWidget(scrollPage(Column{buildCategoryRow(), buildRecitationCard(), buildHowToCard(), buildEvidenceBox()}
                                     .spacing(space::l)
                                     .margins(space::l, space::l)),
                      1);
    layout->addWidget(buildAudioPlayerBar());
}

QWidget *SholatDetailScreen::buildTitleBar() {
    auto *back = new IconButton(Icon::ArrowLeft, QStringLiteral("Kembali"));
    back->setColorRole(&Palette::onPrimary);
    auto *title = text(sholat_.title(), Type::Headline, &Palette::onPrimary);
    title->setMaxLines(2);
    auto *shareButton = new IconButton(Icon::Share, QStringLiteral("Bagikan Panduan Sholat"));
    shareButton->setColorRole(&Palette::onPrimary);
    // The stack is looked up at the click, not now: the page is still under construction and is
    // pushed onto a stack afterwards. Without a stack the click does nothing.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (auto *stack = LayerStack::of(this))
            stack->close(this);
    });
    connect(shareButton, &QAbstractButton::clicked, this,
            [this] { share_.showShareSheet(this, SholatTexts::shareText(sholat_), sholat_.title()); });
    // The coloured panel spans the full width while contentColumn holds the row inside it.
    return (new Panel(contentColumn(Row{aligned(back, Qt::AlignVCenter), aligned(stretch(title), Qt::AlignVCenter),
                                        aligned(shareButton, Qt::AlignVCenter)}
                                        .spacing(space::s)
                                        .margins(space::s, space::s))))
        ->fill(&Palette::primary)
        ->border(&Palette::primary, 1, 0)
        ->radius(0)
        ->padding(0);
}

QWidget *SholatDetailScreen::buildCategoryRow() {
    auto *label = text(sholatCategoryLabel(sholat_.category()), Type::Label, &Palette::primaryText);
    label->setMaxLines(1);
    auto *pill =
        (new Panel(label))->fill(&Palette::tint)->border(&Palette::primary, 1, 60)->radius(8)->padding(space::s, 2);
    // The pill keeps its natural width and the subtitle takes the rest of the row.
    return Row{aligned(pill, Qt::AlignVCenter),
               aligned(stretch(text(sholat_.subtitle(), Type::Body, &Palette::textMuted)), Qt::AlignVCenter)}
        .spacing(space::m);
}

QWidget *SholatDetailScreen::buildRecitationCard() {
    auto *smaller = new IconButton(Icon::Minus, QStringLiteral("Perkecil Huruf"));
    auto *larger = new IconButton(Icon::Plus, QStringLiteral("Perbesar Huruf"));
    for (IconButton *b : {smaller, larger}) {
        b->setTone({&Palette::tint, &Palette::primaryText});
        b->setDiameter(34);
    }
    // Starts empty; setArabicFontSize fills it in below. The minimum width keeps the buttons
    // beside it from shifting between figures that fit in 28 pixels.
    sizeLabel_ = text({}, Type::BodyStrong, &Palette::primaryText);
    sizeLabel_->setAlignment(Qt::AlignHCenter);
    sizeLabel_->setMinimumWidth(28);
    arabic_ = new Text(sholat_.arabic());
    arabic_->setAlignment(Qt::AlignRight);
    // Needs both arabic_ and sizeLabel_, so it has to come after they are created. It passes the
    // starting size through the same path as the buttons, so text and figure agree from the
    // outset.
    setArabicFontSize(arabicFontSize_);
    // Each click steps from the size in force at that moment. The next size is chosen by
    // SholatTexts; nothing here limits it.
    connect(smaller, &QAbstractButton::clicked, this,
            [this] { setArabicFontSize(SholatTexts::smallerArabicSize(arabicFontSize_)); });
    connect(larger, &QAbstractButton::clicked, this,
            [this] { setArabicFontSize(SholatTexts::largerArabicSize(arabicFontSize_)); });

    auto *latin = (new Panel(italic(text(sholat_.latin(), Type::Body, &Palette::primaryText))))
                      ->fill(&Palette::tint)
                      ->border(&Palette::tint, 1, 0)
                      ->radius(12)
                      ->padding(space::m);
    // A record without a transliteration would otherwise show an empty tinted box. An explicitly
    // hidden widget stays hidden when its parent is shown, and the column leaves no gap for it.
    if (sholat_.latin().isEmpty())
        latin->hide();
    return card(Column{Row{aligned(stretch(text(QStringLiteral("Lafadz Bacaan"), Type::Title)), Qt::AlignVCenter),
                           aligned(smaller, Qt::AlignVCenter), aligned(sizeLabel_, Qt::AlignVCenter),
                           aligned(larger, Qt::AlignVCenter)}
                           .spacing(space::s),
                       new Divider, arabic_, latin, text(QStringLiteral("Artinya:"), Type::BodyStrong),
                       text(sholat_.translation(), Type::Body)}
                    .spacing(space::m));
}

// The one place that changes the size, which keeps the stored value, the drawn text and the figure
// in step.
void SholatDetailScreen::setArabicFontSize(double size) {
    arabicFontSize_ = size;
    arabic_->setArabicStyle(recitationStyle(size));
    // The figure drops any fraction, so 28.5 would read 28 while the text is drawn at 28.5.
    sizeLabel_->setText(QString::number(static_cast<int>(size)));
}

QWidget *SholatDetailScreen::buildHowToCard() {
    auto *points = new QWidget;
    auto *rows = new QVBoxLayout(points);
    rows->setContentsMargins(0, space::xs, 0, 0);
    rows->setSpacing(space::s);
    // A record with no list of key points and one with an empty list are treated alike.
    const QStringList keyPoints = sholat_.keyPoints().value_or(QStringList());
    if (keyPoints.isEmpty()) {
        // The container still goes into the card below, so it gets an owner even when it has
        // nothing to show. Its heading is created only when there are points to follow it.
        points->hide();
    } else {
        rows->addWidget(text(QStringLiteral("Poin Penting:"), Type::BodyStrong));
        for (const QString &point : keyPoints)
            rows->addWidget(Row{aligned(new IconView(Icon::CheckCircle, 18, &Palette::primaryText), Qt::AlignTop),
                                stretch(text(point, Type::Body))}
                                .spacing(space::s));
    }
    return card(Column{
        Row{aligned(new IconView(Icon::Walk, 22, &Palette::primaryText), Qt::AlignVCenter),
            aligned(stretch(text(QStringLiteral("Tata Cara Gerakan Sesuai Sunnah"), Type::Title)), Qt::AlignVCenter)}
            .spacing(space::s),
        text(sholat_.howTo(), Type::Body), points}
                    .spacing(space::m));
}

QWidget *SholatDetailScreen::buildEvidenceBox() {
    // The gold fill and border set the citation apart from the cards above, so it does not use the
    // card helper.
    return (new Panel(Column{
                Row{aligned(new IconView(Icon::BookOpenPageVariant, 20, &Palette::goldText), Qt::AlignVCenter),
                    aligned(
                        stretch(text(QStringLiteral("Rujukan Dalil Shahih:"), Type::BodyStrong, &Palette::goldText)),
                        Qt::AlignVCenter)}
                    .spacing(space::s),
                italic(text(sholat_.evidence(), Type::Body))}
                          .spacing(space::s)))
        ->fill(&Palette::goldTint)
        ->border(&Palette::secondary, 1, 90)
        ->radius(12)
        ->padding(space::l, space::m);
}

QWidget *SholatDetailScreen::buildAudioPlayerBar() {
    // The bar asks the callback for its state instead of holding the record. The callback captures
    // the id by value and so does not depend on the page itself.
    auto *bar = new ItemAudioBar(
        audio_,
        [id = sholat_.id()](const AudioProvider &a) {
            const RecitationLook look = recitationLook(a, id);
            return ItemAudioState{look.downloaded, look.current, look.playing, look.downloading, 0};
        },
        {.name = QStringLiteral("Audio Bacaan"),
         .readyTitle = QStringLiteral("Audio Murottal Suara Laki-laki"),
         .playingTitle = QStringLiteral("Audio Murottal Suara Laki-laki"),
         .readyDetail = QStringLiteral("Tersimpan offline \u2022 Siap diputar"),
         .missingTitle = QStringLiteral("Audio Belum Diunduh"),
         .missingDetail = QStringLiteral("Unduh sekali untuk dengarkan pelafalan jelas"),
         .play = QStringLiteral("Putar Audio"),
         .pause = QStringLiteral("Jeda")},
        ItemAudioBar::Style::Labelled);
    // Both handlers use the same functions as the list's small control, so the two views act on
    // one shared player. The page passes itself as the place for the download message, which is
    // dropped if the page has gone by then.
    connect(bar, &ItemAudioBar::playClicked, this, [this] { toggleRecitation(audio_, sholat_); });
    connect(bar, &ItemAudioBar::downloadClicked, this, [this] { downloadRecitation(this, audio_, sholat_); });
    return bar;
}

// The page is created only once a stack is found, so nothing is left without an owner when there
// is none. The record is copied into it.
void openSholatDetailScreen(QWidget *from, const SholatModel &sholat, AudioProvider &audio, ShareHelper &share) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new SholatDetailScreen(sholat, audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
