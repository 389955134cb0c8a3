#pragma once

#include "models/zikir_model.h"
#include "providers/audio_provider.h"
#include "ui/controls.h"
#include "ui/text.h"

#include <QPointer>

#include <functional>

namespace qalbenta {

class ZikirActionBar;

// One dhikr in the list: its texts, target, today's count, the recitation
// control and the count, repeat and focus actions. It repaints only what a
// change touched. When the card is taller than what shows of it, its action
// row stands at the bottom of the view until the card's own end comes up, so
// that the count button is always seen together with the start of the text.
class ZikirCard : public ui::Panel {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onIncrement;
        std::function<void()> onReset;
        std::function<void()> onOpenFocus;
    };
    ZikirCard(const ZikirModel &zikir, int index, int totalCount, AudioProvider &audio, Actions actions);

    // Reads the record and the player again; an unchanged look does nothing.
    void refresh(double arabicFontSize);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeActions();

    struct Look {
        int count = -1;
        bool complete = false;
        bool currentAudio = false;
        bool playing = false;
        bool downloading = false;
        double fontSize = 0;
        bool operator==(const Look &) const = default;
    };

    const ZikirModel &zikir_;
    AudioProvider &audio_;
    Look look_;
    ui::Chip *badge_;
    ui::Text *title_;
    ui::Chip *status_;
    ui::Panel *arabicBlock_;
    ui::Text *arabic_;
    ui::IconButton *play_ = nullptr;
    ui::Spinner *spinner_ = nullptr;
    ui::Button *count_;
    QWidget *inner_;
    // Keeps the action row's place in the card's layout.
    QWidget *slot_;
    ZikirActionBar *actions_;
    QPointer<QWidget> view_;
};

} // namespace qalbenta
