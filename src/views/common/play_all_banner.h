#pragma once

#include "providers/audio_provider.h"
#include "ui/theme.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace qalbenta {

namespace ui {
class Button;
class IconButton;
class IconView;
class Panel;
class Text;
} // namespace ui

// The banner that starts a screen's play-all and, while that playlist runs,
// shows its place with previous, play/pause, next and stop.
class PlayAllBanner : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString playAll;    // the idle state's button
        QString previous;   // tooltips of the player's buttons
        QString next;
        QString resume;
        QString pause;
        QString stop;       // the stop button's label
    };
    // What the banner shows now; "active" when the running playlist is the
    // screen's own.
    struct Look {
        bool active = false;
        QString title;
        QString subtitle;
        // The colour of the screen's part (the dhikr's period); the brand's when unset.
        QColor ui::Palette::*accent = nullptr;
    };
    // extra: a button shown beside stop while the playlist runs, or null.
    // brightWhenActive: the running state stands on the brand green.
    PlayAllBanner(AudioProvider &audio, Texts texts, std::function<Look()> look, ui::Button *extra = nullptr,
                  bool brightWhenActive = false, QWidget *parent = nullptr);

    // For screens whose own state changes the look.
    void refresh();

signals:
    void playAllRequested();

private:
    AudioProvider &audio_;
    Texts texts_;
    std::function<Look()> look_;
    bool bright_;
    ui::Panel *panel_;
    ui::IconView *icon_;
    ui::Text *title_;
    ui::Text *subtitle_;
    ui::Button *playAll_;
    ui::IconButton *previous_;
    ui::IconButton *playPause_;
    ui::IconButton *next_;
    ui::Button *extra_;
    ui::Button *stop_;
    QWidget *controls_;
};

} // namespace qalbenta
