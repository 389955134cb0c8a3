/*
 * Lays out a play, download and seek bar for one item in either of two styles, and keeps it in
 * step with the shared audio provider. The constructor builds the widgets once and binds them to a
 * Look, a snapshot made from the caller's state callback and the player's times. From then on
 * apply() is the one place that turns a snapshot into visibility, texts and slider values. Play
 * and download clicks leave as signals for the owner to act on, while slider moves seek the
 * provider directly.
 */
#include "views/common/item_audio_bar.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/layout.h"
#include "views/common/audio_texts.h"

#include <QBoxLayout>
#include <QSignalBlocker>

#include <algorithm>

namespace qalbenta {

using namespace ui;

namespace {

// The ring, spinner and round play button share this size, so one can replace another without
// changing the row's height.
constexpr int kRoundControl = 52;
constexpr int kLabelledSpinner = 26;

} // namespace

// The texts are moved into the member first, so the body must read texts_ and not the emptied
// parameter. The provider is kept by reference and must outlive the bar.
ItemAudioBar::ItemAudioBar(AudioProvider &audio, StateOf state, Texts texts, Style style, QWidget *parent)
    : Surface(style == Style::Round ? &Palette::card : &Palette::surface, parent), audio_(audio),
      texts_(std::move(texts)), style_(style) {
    setEdges(Qt::TopEdge);
    setAccessibleName(texts_.name);
    const bool round = style_ == Style::Round;
    spinner_ = new Spinner(round ? kRoundControl : kLabelledSpinner);
    if (round) {
        auto *play = new IconButton(Icon::Play, texts_.play);
        play->setDiameter(kRoundControl);
        play->setTone({&Palette::primary, &Palette::onPrimary});
        play_ = play;
    } else {
        play_ = new Button(texts_.play, Icon::Play);
    }
    download_ = new Button(QStringLiteral("Unduh Audio"), Icon::Download);
    slider_ = new Slider(QStringLiteral("Posisi Audio"));
    title_ = text({}, Type::BodyStrong);
    detail_ = text({}, Type::Caption, &Palette::textMuted);

    // Each branch creates only its own style's labels. The other style's pointers stay null, so
    // apply() must check the style, or the pointer, before using them.
    QWidget *content = nullptr;
    if (round) {
        ring_ = new ProgressRing(kRoundControl);
        ring_->setAccessibleName(QStringLiteral("Mengunduh Audio"));
        title_->setMaxLines(2);
        time_ = text({}, Type::Label, &Palette::textMuted);
        content = Row{aligned(ring_, Qt::AlignVCenter),
                      aligned(spinner_, Qt::AlignVCenter),
                      aligned(play_, Qt::AlignVCenter),
                      aligned(download_, Qt::AlignVCenter),
                      aligned(stretch(Column{Row{aligned(stretch(title_), Qt::AlignVCenter),
                                                 aligned(time_, Qt::AlignVCenter)}
                                                 .spacing(space::s),
                                             slider_, detail_}
                                          .spacing(2)),
                              Qt::AlignVCenter)}
                      .spacing(space::l)
                      .margins(space::l, space::m);
    } else {
        title_->setMaxLines(1);
        detail_->setMaxLines(1);
        position_ = text({}, Type::Caption, &Palette::textMuted);
        duration_ = text({}, Type::Caption, &Palette::textMuted);
        duration_->setAlignment(Qt::AlignRight);
        seek_ = Column{slider_, Row{position_, flex(), duration_}}.spacing(0).widget();
        content = Column{seek_,
                         Row{aligned(stretch(Column{title_, detail_}.spacing(2)), Qt::AlignVCenter),
                             aligned(spinner_, Qt::AlignVCenter), aligned(play_, Qt::AlignVCenter),
                             aligned(download_, Qt::AlignVCenter)}
                             .spacing(space::m)}
                      .spacing(space::xs)
                      .margins(space::l, space::m);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(contentColumn(content));

    connect(play_, &QAbstractButton::clicked, this, &ItemAudioBar::playClicked);
    connect(download_, &QAbstractButton::clicked, this, &ItemAudioBar::downloadClicked);
    // Fires for every value change, including those made by code, which is why apply() blocks the
    // slider's signals while it writes.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int ms) { launch(audio_.seekAudio(std::chrono::milliseconds(ms)), "Error seeking audio:"); });
    // Set up after all widgets exist, because apply() dereferences them.
    bind(this,
         watch(&audio_,
               [state = std::move(state)](const AudioProvider &a) {
                   // The times stay 0 unless this item is the current audio. Progress of some
                   // other audio therefore leaves the look equal and this bar untouched.
                   Look look{state(a), 0, 0};
                   if (look.state.current) {
                       look.positionMs = a.position().count();
                       look.durationMs = a.duration().count();
                   }
                   return look;
               }),
         [](ItemAudioBar *bar, const Look &look) { bar->apply(look); });
}

// Download, play and ring visibility all follow from the snapshot, with downloading taking
// priority over availability. Exactly one of the spinner, ring, play and download controls is set
// visible for a given state.
void ItemAudioBar::apply(const Look &look) {
    const ItemAudioState &s = look.state;
    const bool round = style_ == Style::Round;
    if (ring_) {
        ring_->setVisible(s.downloading && s.progress > 0);
        ring_->setValue(s.progress);
    }
    // With a ring, the spinner covers only the time until the first progress: at 0 it spins, at
    // 0.2 the ring takes over. Without a ring it stays for the whole download.
    spinner_->setVisible(s.downloading && (!ring_ || s.progress <= 0));
    play_->setVisible(!s.downloading && s.available);
    download_->setVisible(!s.downloading && !s.available);
    const std::optional<Icon> icon = s.playing ? Icon::Pause : Icon::Play;
    const QString &name = s.playing ? texts_.pause : texts_.play;
    // play_ is held as the common base class, so the cast finds which style's button it is and how
    // its name is shown: as a tooltip or as a label.
    if (auto *b = qobject_cast<IconButton *>(play_)) {
        b->setIcon(*icon);
        b->setTooltipText(name);
    } else if (auto *labelled = qobject_cast<Button *>(play_)) {
        labelled->setIcon(icon);
        labelled->setLabel(name);
    }

    // A missing audio wins over playing, so the playing title needs both flags.
    title_->setText(!s.available ? texts_.missingTitle : s.playing ? texts_.playingTitle : texts_.readyTitle);
    if (round)
        title_->setColorRole(!s.available ? &Palette::text : s.playing ? &Palette::primaryText : &Palette::textMuted);
    detail_->setText(s.available ? texts_.readyDetail : texts_.missingDetail);

    // A length under a second is not known yet.
    const bool timed = s.available && s.current && look.durationMs >= 1000;
    slider_->setVisible(timed);
    // The round style swaps the detail line for the time and slider. The labelled style keeps its
    // detail line and hides the seek block, slider and times together.
    if (round) {
        time_->setVisible(timed);
        detail_->setVisible(!timed);
    } else {
        seek_->setVisible(timed);
    }
    // The hidden slider and labels keep their old values; they are written again below once a
    // length is known.
    if (!timed)
        return;
    const auto position = std::chrono::milliseconds(look.positionMs);
    const auto duration = std::chrono::milliseconds(look.durationMs);
    if (round) {
        time_->setText(AudioTexts::playbackTime(position, duration));
    } else {
        position_->setText(AudioTexts::clockTime(position));
        duration_->setText(AudioTexts::clockTime(duration));
    }
    // Both setRange and setValue can emit valueChanged. Unblocked, each player update would come
    // back as a seek to the position just reported.
    const QSignalBlocker quiet(slider_);
    // The slider counts in milliseconds. The length is at least 1000 here, so the clamp below has
    // valid bounds: a position of 61,200 in a length of 61,000 is set to 61,000.
    slider_->setRange(0, static_cast<int>(look.durationMs));
    // A drag in progress is not pulled back by the player.
    if (!slider_->isSliderDown())
        slider_->setValue(static_cast<int>(std::clamp(look.positionMs, qint64(0), look.durationMs)));
}

} // namespace qalbenta
