#pragma once

#include "providers/audio_provider.h"
#include "ui/controls.h"
#include "ui/surface.h"
#include "ui/text.h"

#include <QWidget>

namespace qalbenta {

// The bar at the foot of a reading screen while any audio is current. Each
// screen gives the title shown when the audio has none, and the second line
// shown outside a playlist.
// Previous, play/pause and next of a running playlist drive the shared player.
void connectPlaylistButtons(AudioProvider &audio, QAbstractButton *previous, QAbstractButton *playPause,
                            QAbstractButton *next);

class PlayerBar : public ui::Surface {
    Q_OBJECT
public:
    PlayerBar(AudioProvider &audio, QString fallbackTitle, QString idleSubtitle, QWidget *parent = nullptr);

private:
    void refresh();

    AudioProvider &audio_;
    QString fallbackTitle_;
    QString idleSubtitle_;
    ui::ProgressBar *progress_;
    ui::IconView *icon_;
    ui::Text *title_;
    ui::Text *subtitle_;
    ui::IconButton *previous_;
    ui::IconButton *playPause_;
    ui::IconButton *next_;
    ui::IconButton *close_;
};

} // namespace qalbenta
