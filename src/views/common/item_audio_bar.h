#pragma once

#include "providers/audio_provider.h"
#include "ui/controls.h"
#include "ui/surface.h"
#include "ui/text.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

// How the shared player stands towards one catalogue item.
struct ItemAudioState {
    bool available = false;   // shipped, cached or downloaded
    bool current = false;     // the player's current audio
    bool playing = false;
    bool downloading = false; // this item's download runs
    double progress = 0;      // of that download; 0 while its share is unknown
    bool operator==(const ItemAudioState &) const = default;
};

// The bar at the foot of one item's page: a spinner or ring while its audio
// downloads, play or pause once it is offline, else a download button; a
// seek slider with the times while it is the current audio.
class ItemAudioBar : public ui::Surface {
    Q_OBJECT
public:
    enum class Style {
        // A large round play control before the texts; the slider and a
        // single "position / length" among them.
        Round,
        // The slider with both times above; labelled buttons after the texts.
        Labelled,
    };
    struct Texts {
        QString name;         // the bar's accessible name
        QString readyTitle;   // offline and not playing
        QString playingTitle; // while it plays
        QString readyDetail;  // offline
        QString missingTitle; // not yet downloaded
        QString missingDetail;
        QString play;         // the play control's name, and its pausing one
        QString pause;
    };
    using StateOf = std::function<ItemAudioState(const AudioProvider &)>;

    ItemAudioBar(AudioProvider &audio, StateOf state, Texts texts, Style style, QWidget *parent = nullptr);

signals:
    void playClicked();
    void downloadClicked();

private:
    // What the bar shows; an equal look repaints nothing.
    struct Look {
        ItemAudioState state;
        qint64 positionMs = 0;
        qint64 durationMs = 0;
        bool operator==(const Look &) const = default;
    };
    void apply(const Look &look);

    AudioProvider &audio_;
    Texts texts_;
    Style style_;
    ui::ProgressRing *ring_ = nullptr;
    ui::Spinner *spinner_;
    QAbstractButton *play_;
    ui::Button *download_;
    ui::Text *title_;
    ui::Text *detail_;
    ui::Text *time_ = nullptr;     // Round: "position / length"
    ui::Text *position_ = nullptr; // Labelled: each under its end of the slider
    ui::Text *duration_ = nullptr;
    QWidget *seek_ = nullptr;
    ui::Slider *slider_;
};

} // namespace qalbenta
