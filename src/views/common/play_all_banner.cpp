/*
 * Shows a start button while the screen's playlist is idle and a set of player controls while it
 * runs. The constructor builds both sets once, and refresh() then chooses between them from the
 * caller's look callback and the provider's current state. It runs at construction, on provider
 * changes and whenever the screen calls it. Transport buttons drive the provider directly, but
 * starting the playlist is left to the owner through a signal.
 */
#include "views/common/play_all_banner.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/wrapping_pair.h"
#include "views/common/player_bar.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

// The look callback is already called before the constructor returns, so whatever it reads must be
// ready by then. The provider is held by reference and must outlive the banner.
PlayAllBanner::PlayAllBanner(AudioProvider &audio, Texts texts, std::function<Look()> look, Button *extra,
                             bool brightWhenActive, QWidget *parent)
    : QWidget(parent), audio_(audio), texts_(std::move(texts)), look_(std::move(look)), bright_(brightWhenActive),
      extra_(extra) {
    icon_ = new IconView(Icon::PlaylistPlay, 26, &Palette::primaryText);
    title_ = text({}, Type::Title, &Palette::text, 2);
    subtitle_ = text({}, Type::Caption, &Palette::textMuted, 1);
    playAll_ = new Button(texts_.playAll, Icon::Play);
    previous_ = new IconButton(Icon::SkipPrevious, texts_.previous);
    playPause_ = new IconButton(Icon::Play, texts_.resume);
    playPause_->setTone({&Palette::primary, &Palette::onPrimary});
    next_ = new IconButton(Icon::SkipNext, texts_.next);
    stop_ = new Button(texts_.stop, Icon::StopCircleOutline, Button::Style::Outlined);
    stop_->setTone({&Palette::danger, &Palette::danger});
    stop_->setCompact(true);
    if (extra_)
        extra_->setCompact(true);
    // On a narrow page the text buttons go under the player's.
    QWidget *player = Row{previous_, playPause_, next_, flex()}.spacing(space::s);
    QWidget *ends = extra_ ? Row{aligned(extra_, Qt::AlignVCenter), aligned(stop_, Qt::AlignVCenter)}.spacing(space::s)
                           : Row{aligned(stop_, Qt::AlignVCenter)}.spacing(space::s);
    controls_ = new WrappingPair(player, ends);

    // Only announces the click; the banner changes when a later refresh() finds the look active.
    connect(playAll_, &QAbstractButton::clicked, this, &PlayAllBanner::playAllRequested);
    connectPlaylistButtons(audio_, previous_, playPause_, next_);
    connect(stop_, &QAbstractButton::clicked, this, [this] { launch(audio_.stopPlaylist(), "Player:"); });

    panel_ = new Panel(Column{Row{aligned(icon_, Qt::AlignVCenter), stretch(Column{title_, subtitle_}.spacing(2))}
                                  .spacing(space::m),
                              playAll_, controls_}
                           .spacing(space::m));
    panel_->radius(16)->padding(space::l, space::m);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    // Gives the empty texts, tones and visibility their first values, so the banner is right
    // before the provider reports any change.
    refresh();
    onChange(this, &audio_, [](PlayAllBanner *banner) { banner->refresh(); });
}

// Sets every state-dependent property on each call, in both directions, so nothing from the
// previous look lingers.
void PlayAllBanner::refresh() {
    const Look look = look_();
    // The bright style needs both the constructor's flag and a running playlist; an idle banner
    // never uses it.
    const bool bright = bright_ && look.active;
    const int length = static_cast<int>(audio_.playlist().size());
    icon_->setIcon(look.active ? Icon::PlaylistMusic : Icon::PlaylistPlay);
    // An accent tints the panel and fills its buttons; the texts keep the page's colours.
    const ColorRole ink = look.accent ? look.accent : &Palette::primaryText;
    // Without an accent, icons and filled surfaces use different brand roles; an accent replaces
    // both.
    const ColorRole fill = look.accent ? look.accent : &Palette::primary;
    // Bright wins over the accent here and in the panel's fill, while the border below still takes
    // the accent.
    icon_->setColorRole(bright ? &Palette::onPrimary : ink);
    title_->setText(look.title);
    subtitle_->setText(look.subtitle);
    // A track's title is cut on one line; the idle line carries the count, so it wraps.
    subtitle_->setMaxLines(look.active ? 1 : 2);
    title_->setColorRole(bright ? &Palette::onPrimary : &Palette::text);
    subtitle_->setColorRole(bright ? &Palette::onPrimary : &Palette::textMuted);
    if (bright)
        panel_->fill(&Palette::primary);
    else if (look.accent)
        panel_->fill(look.accent, 30);
    else
        panel_->fill(&Palette::tint);
    panel_->border(fill, 1, bright ? 255 : 70);
    // The reverse of the normal pair, so that the button stands out from a panel already filled
    // with the brand colour.
    const Tone onBrand{&Palette::onPrimary, &Palette::primary};
    playPause_->setTone(bright ? onBrand : Tone{fill, &Palette::onPrimary});
    // Needs no bright case, because this button is hidden whenever the look is active.
    playAll_->setTone({fill, &Palette::onPrimary});
    for (IconButton *b : {previous_, next_})
        b->setColorRole(bright ? &Palette::onPrimary : ink);
    if (extra_)
        extra_->setTone(bright ? onBrand : Tone{});
    stop_->setTone(bright ? Tone{&Palette::onPrimary, &Palette::onPrimary} : Tone{&Palette::danger, &Palette::danger});
    // The start button and the player controls exclude each other, so one of the two is always set
    // visible.
    playAll_->setVisible(!look.active);
    controls_->setVisible(look.active);
    // Read from the shared player whatever the look says. It matters only while the controls are
    // shown, when the playlist is the screen's own.
    const bool playing = audio_.playerState() == AudioPlayer::State::Playing;
    playPause_->setIcon(playing ? Icon::Pause : Icon::Play);
    playPause_->setTooltipText(playing ? texts_.pause : texts_.resume);
    // The ends of the list are closed: with 5 tracks, index 0 disables previous, and index 4
    // disables next because 4 + 1 is not below 5.
    previous_->setEnabled(audio_.isPlaylistMode() && audio_.playlistIndex() > 0);
    next_->setEnabled(audio_.isPlaylistMode() && audio_.playlistIndex() + 1 < length);
}

} // namespace qalbenta
