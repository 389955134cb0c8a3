/*
 * Drives the bar that shows the shared player's current audio, and wires the playlist buttons that
 * other views reuse. The bar holds no playback state of its own: clicks start provider calls, and
 * provider changes lead back to refresh(), which rereads everything. Its visibility follows
 * whether any audio is current.
 */
#include "views/common/player_bar.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/layout.h"
#include "views/common/audio_texts.h"


#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

// Each button is the context of its own connection, so the connection ends with the button and no
// owner has to disconnect it. The provider is captured by reference and must outlive all three
// buttons.
void connectPlaylistButtons(AudioProvider &audio, QAbstractButton *previous, QAbstractButton *playPause,
                            QAbstractButton *next) {
    QObject::connect(previous, &QAbstractButton::clicked, previous,
                     [&audio] { launch(audio.playPreviousInPlaylist(), "Player:"); });
    QObject::connect(next, &QAbstractButton::clicked, next, [&audio] { launch(audio.playNextInPlaylist(), "Player:"); });
    // The state is read at the click, not when connecting, so one connection serves both pausing
    // and resuming. Any state other than Playing leads to resume.
    QObject::connect(playPause, &QAbstractButton::clicked, playPause, [&audio] {
        if (audio.playerState() == AudioPlayer::State::Playing)
            launch(audio.pauseAudio(), "Player:");
        else
            launch(audio.resumeAudio(), "Player:");
    });
}

PlayerBar::PlayerBar(AudioProvider &audio, QString fallbackTitle, QString idleSubtitle, QWidget *parent)
    : Surface(&Palette::surface, parent), audio_(audio), fallbackTitle_(std::move(fallbackTitle)),
      idleSubtitle_(std::move(idleSubtitle)) {
    setEdges(Qt::TopEdge);
    progress_ = new ProgressBar(3);
    icon_ = new IconView(Icon::MusicNote, 24, &Palette::primaryText);
    title_ = new Text({}, Type::BodyStrong);
    title_->setMaxLines(1);
    subtitle_ = new Text({}, Type::Caption);
    subtitle_->setColorRole(&Palette::textMuted);
    subtitle_->setMaxLines(1);
    previous_ = new IconButton(Icon::SkipPrevious, QStringLiteral("Sebelumnya"));
    playPause_ = new IconButton(Icon::Play, QStringLiteral("Putar"));
    playPause_->setTone({&Palette::primary, &Palette::onPrimary});
    next_ = new IconButton(Icon::SkipNext, QStringLiteral("Berikutnya"));
    close_ = new IconButton(Icon::Close, QStringLiteral("Tutup Pemutar"));
    close_->setColorRole(&Palette::textMuted);
    // The bar's buttons carry no tooltip; their names are for screen readers.
    for (auto *b : {previous_, playPause_, next_, close_})
        b->setToolTip({});

    QWidget *controls = Row{icon_, stretch(Column{title_, subtitle_}.spacing(0)), previous_, playPause_, next_, close_}
                            .spacing(space::s)
                            .margins(space::l, space::s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(progress_);
    layout->addWidget(contentColumn(controls));

    connectPlaylistButtons(audio_, previous_, playPause_, next_);
    // A playlist is ended as a whole; a single audio is just stopped. The bar does not hide itself
    // here but waits for refresh() to find no current audio.
    connect(close_, &QAbstractButton::clicked, this, [this] {
        if (audio_.isPlaylistMode())
            launch(audio_.stopPlaylist(), "Player:");
        else
            launch(audio_.stopAudio(), "Player:");
    });
    onChange(this, &audio_, [](PlayerBar *bar) { bar->refresh(); });
    // Without this first call the bar would show empty texts, and could be visible with no audio,
    // until the provider's next change.
    refresh();
}

// Rereads the provider and rewrites each changing part, so it can be called at any time and in any
// order.
void PlayerBar::refresh() {
    setVisible(audio_.currentAudioId().has_value());
    const qint64 seconds = audio_.duration().count() / 1000;
    // Works in whole seconds: 95,500 ms of 190,900 ms is 95 / 190, or 0.5. An unknown length of 0
    // divides by 1 instead, and the clamp keeps the result within 0 and 1 even when the position
    // runs past the length.
    const double fraction =
        std::clamp(static_cast<double>(audio_.position().count() / 1000) / static_cast<double>(std::max<qint64>(seconds, 1)), 0.0, 1.0);
    progress_->setValue(fraction);
    const bool playing = audio_.playerState() == AudioPlayer::State::Playing;
    icon_->setIcon(playing ? Icon::Equalizer : Icon::MusicNote);
    // The fallback is used only when the provider has no title at all; an empty title would be
    // shown as it is.
    title_->setText(audio_.currentTitle().value_or(fallbackTitle_));
    const int length = static_cast<int>(audio_.playlist().size());
    subtitle_->setText(AudioTexts::playerSubtitle(idleSubtitle_, audio_.isPlaylistMode(), audio_.playlistIndex(), length));
    playPause_->setIcon(playing ? Icon::Pause : Icon::Play);
    // The name must change together with the icon, since it is what tells a screen reader whether
    // the button pauses or plays.
    playPause_->setAccessibleName(playing ? QStringLiteral("Jeda") : QStringLiteral("Putar"));
    previous_->setVisible(audio_.isPlaylistMode());
    next_->setVisible(audio_.isPlaylistMode());
    // Outside a playlist these two are hidden, so the result matters only inside one. With 3
    // tracks, index 0 disables previous and index 2 disables next.
    previous_->setEnabled(audio_.playlistIndex() >= 1);
    next_->setEnabled(audio_.playlistIndex() + 1 < length);
}

} // namespace qalbenta
