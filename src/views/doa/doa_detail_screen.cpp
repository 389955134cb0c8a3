/*
 * Builds the page that shows one doa in full and sends its actions to the providers. The
 * constructor stacks a title bar, a scrolling body and an audio bar; the body's texts are read
 * once from the record, while the favourite button and the audio bar take their state from the
 * providers through callbacks. A click on the favourite button changes the provider, and the watch
 * on that provider brings the new icon back. Playing and downloading are free functions, shared
 * with the cards of the list page. The providers and the share helper are held by reference, so
 * they must outlive the page.
 */
#include "views/doa/doa_detail_screen.h"

#include "core/utils/launch.h"
#include "providers/audio_provider.h"
#include "providers/doa_provider.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/scroll_page.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "views/common/audio_texts.h"
#include "views/common/item_audio_bar.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_texts.h"

#include <QBoxLayout>
#include <QPointer>

namespace qalbenta {

using namespace ui;

namespace {

// A box of the body: a heading over its content, on a tinted fill.
Panel *box(QWidget *content, ColorRole fill, ColorRole edge) {
    return (new Panel(content))->fill(fill)->border(edge, 1, 90)->radius(14)->padding(space::l, space::m);
}

// Runs as a coroutine that can outlast the widget that started it, so the widget comes as a
// QPointer and the strings as values. The provider is a plain pointer and has to stay alive until
// the download ends.
QCoro::Task<void> runDownload(QPointer<QWidget> from, AudioProvider *audio, QString id, QString title, QString url) {
    auto download = audio->downloadAudio(id, url);
    const bool ok = co_await std::move(download);
    // Belongs after the wait: the widget may have been deleted or hidden meanwhile, and the
    // QPointer is null once it is deleted. The download itself is finished by then; just its
    // message is dropped.
    if (!from || !from->isVisible())
        co_return;
    showSnackBar(from, ok ? DoaTexts::downloadedMessage(title) : DoaTexts::downloadFailedMessage(),
                 DoaTexts::kSnackBarMs);
}

} // namespace

QString DoaDetailScreen::formatDuration(std::chrono::milliseconds duration) {
    return AudioTexts::clockTime(duration);
}

// Hands over both the address and the asset path and does not choose between them; that is left to
// the provider.
void playDoaAudio(AudioProvider &audio, const DoaModel &doa) {
    launch(audio.playAudio(doa.id(), doa.title(), doa.audioUrl(), doa.assetPath()), "Error playing audio:");
}

// The coroutine gets its own copies of the id, title and address, so the record needs to live no
// longer than this call.
void downloadDoaAudio(QWidget *from, AudioProvider &audio, const DoaModel &doa) {
    launch(runDownload(from, &audio, doa.id(), doa.title(), doa.audioUrl()), "Error downloading audio:");
}

// The record must not be null: the body of the constructor and the build methods dereference it
// without a test.
DoaDetailScreen::DoaDetailScreen(std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio,
                                 ShareHelper &share, QWidget *parent)
    : Surface(&Palette::background, parent), doa_(std::move(doa)), doas_(doas), audio_(audio), share_(share) {
    setAccessibleName(doa_->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    // The stretch factor gives the spare height to the body, which keeps the audio bar at the foot
    // of the page.
    layout->addWidget(buildBody(), 1);
    layout->addWidget(buildAudioPlayerBar());
}

QWidget *DoaDetailScreen::buildTitleBar() {
    auto *favorite = new IconButton(Icon::BookmarkOutline, QStringLiteral("Simpan ke Favorit"));
    // The mark is read from the record, but the provider is what announces its change. The lambda
    // holds the record through its own shared pointer and does not need the page.
    bind(favorite, watch(&doas_, [doa = doa_](const DoaProvider &) { return doa->isFavorite(); }),
         [](IconButton *b, bool on) {
             b->setIcon(on ? Icon::Bookmark : Icon::BookmarkOutline);
             b->setColorRole(on ? &Palette::goldText : &Palette::primaryText);
             b->setTooltipText(on ? QStringLiteral("Hapus dari Favorit") : QStringLiteral("Simpan ke Favorit"));
         });
    // Sends just the id; the icon, colour and tooltip are left to the binding above.
    connect(favorite, &QAbstractButton::clicked, this, [this] { doas_.toggleFavorite(doa_->id()); });
    auto *copy = new IconButton(Icon::Copy, QStringLiteral("Salin Teks Doa"));
    connect(copy, &QAbstractButton::clicked, this, &DoaDetailScreen::copyToClipboard);
    return pageBar(this, doa_->title(), {favorite, copy});
}

QWidget *DoaDetailScreen::buildBody() {
    const DoaModel &doa = *doa_;
    auto *category = new Chip(label(doa.category()), {}, {&Palette::tint, &Palette::primaryText});

    auto *arabic = new Text(doa.arabic());
    arabic->setArabicStyle(AppThemes::arabicStyle(26));
    arabic->setAlignment(Qt::AlignRight);
    auto *arabicCard = (new Panel(arabic))->radius(16)->padding(space::xl, space::m)->elevation(1);

    // Stays null for a record without transliteration, and the layout below then skips it, so
    // neither an empty box nor a doubled gap appears.
    QWidget *latin = nullptr;
    if (!doa.latin().isEmpty()) {
        auto *words = text(doa.latin(), Type::Body, &Palette::primaryText);
        words->setItalic(true);
        latin = box(Column{text(QStringLiteral("Transliterasi Latin:"), Type::BodyStrong), words}.spacing(space::xs),
                    &Palette::tint, &Palette::primary);
    }
    auto *meaning = box(Column{text(QStringLiteral("Arti / Terjemahan:"), Type::BodyStrong),
                               text(QStringLiteral("\"%1\"").arg(doa.translation()), Type::Body)}
                            .spacing(space::xs),
                        &Palette::surface, &Palette::border);
    // Sits inside the virtue box below, aligned left so that its frame fits the source text
    // instead of spanning the box.
    auto *source = (new Panel(text(QStringLiteral("Sumber: ") + doa.source(), Type::Caption, &Palette::goldText)))
                       ->fill(&Palette::card)
                       ->border(&Palette::secondary, 1, 120)
                       ->radius(10)
                       ->padding(space::m, space::xs);
    auto *virtue = box(
        Column{Row{aligned(new IconView(Icon::Star, 20, &Palette::goldText), Qt::AlignVCenter),
                   aligned(stretch(text(QStringLiteral("Faedah & Keutamaan:"), Type::BodyStrong)), Qt::AlignVCenter)}
                   .spacing(space::s),
               text(doa.virtue(), Type::Body), gap(space::xs), aligned(source, Qt::AlignLeft)}
            .spacing(space::xs),
        &Palette::goldTint, &Palette::secondary);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(space::l, space::m, space::l, space::xl);
    layout->setSpacing(space::l);
    layout->addWidget(category, 0, Qt::AlignLeft);
    layout->addWidget(arabicCard);
    if (latin)
        layout->addWidget(latin);
    layout->addWidget(meaning);
    layout->addWidget(virtue);
    // Takes up the height a short doa leaves over, so the boxes stay together at the top.
    layout->addStretch(1);
    return scrollPage(column);
}

QWidget *DoaDetailScreen::buildAudioPlayerBar() {
    const std::shared_ptr<DoaModel> doa = doa_;
    auto *bar = new ItemAudioBar(
        audio_,
        [doa](const AudioProvider &a) {
            // Turns the record's state into the form the shared bar reads; the values are matched
            // by position, so their order matters. The progress is the provider's single figure,
            // not one per record, and the downloading flag beside it tells whether it concerns
            // this doa.
            const DoaAudioState s = doaAudioState(a, *doa);
            return ItemAudioState{s.available, s.current, s.playing, s.downloading, a.downloadProgress()};
        },
        {.name = QStringLiteral("Audio Doa"),
         .readyTitle = QStringLiteral("Audio Tersedia (Offline)"),
         .playingTitle = QStringLiteral("Memutar Audio Tilawah"),
         .readyDetail = QStringLiteral("Sentuh tombol putar untuk mendengarkan lafadz"),
         .missingTitle = QStringLiteral("Audio belum diunduh"),
         .missingDetail = QStringLiteral("Unduh sekali untuk diputar tanpa kuota internet"),
         .play = QStringLiteral("Putar Audio"),
         .pause = QStringLiteral("Jeda Audio")},
        ItemAudioBar::Style::Round);
    connect(bar, &ItemAudioBar::playClicked, this, [this] { playDoaAudio(audio_, *doa_); });
    // The page itself is passed as the widget for the outcome, so leaving the page during the
    // download drops the message.
    connect(bar, &ItemAudioBar::downloadClicked, this, [this] { downloadDoaAudio(this, audio_, *doa_); });
    return bar;
}

void DoaDetailScreen::copyToClipboard() {
    share_.copyToClipboard(this, DoaTexts::copyText(*doa_), DoaTexts::copiedMessage(), LayerStack::SnackBarTone::Brand);
}

void openDoaDetailScreen(QWidget *from, std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio,
                         ShareHelper &share) {
    // Without a layer stack around the widget no page is built and the call does nothing.
    if (auto *stack = LayerStack::of(from))
        stack->push(new DoaDetailScreen(std::move(doa), doas, audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
