#pragma once

#include "models/surah_model.h"
#include "providers/audio_provider.h"
#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/label_badge.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QTimer>

#include <functional>

namespace qalbenta {

// A button that also answers a held press: a long press runs held and
// swallows the click that would follow.
class HoldButton : public ui::Button {
    Q_OBJECT
public:
    HoldButton(const QString &label, ui::Icon icon, Style style);

signals:
    void held();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QTimer timer_;
    bool fired_ = false;
};

// One surah of the list. The whole card opens the reader; the audio chip
// plays the surah, and held, plays Juz 'Amma in order from it.
class SurahCard : public ui::CardButton {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onOpen;
        std::function<void()> onPlay;
        std::function<void()> onPlayAllFromHere;
    };
    SurahCard(const SurahModel &surah, AudioProvider &audio, Actions actions);
    // Reads the player again; an unchanged look does nothing.
    void refresh();

private:
    struct Look {
        bool current = false;
        bool playing = false;
        bool operator==(const Look &) const = default;
    };

    const SurahModel &surah_;
    AudioProvider &audio_;
    Look look_;
    bool refreshed_ = false;
    ui::LabelBadge *disc_ = nullptr;
    ui::Text *name_;
    ui::Chip *status_;
    HoldButton *audioChip_ = nullptr;
};

// The reading settings a verse card is drawn with.
struct VerseLook {
    bool playing = false;
    bool showLatin = true;
    bool showTranslation = true;
    double arabicSize = 26;
    double latinSize = 13;
    double translationSize = 13;
    bool operator==(const VerseLook &) const = default;
};

// One verse of the reader: number pill, play and copy, the Arabic, and the
// transliteration and translation when shown.
class VerseCard : public ui::Panel {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onPlay;
        std::function<void()> onCopy;
    };
    VerseCard(const AyahModel &ayah, Actions actions);
    // An unchanged look does nothing.
    void refresh(const VerseLook &look);

private:
    VerseLook look_;
    bool refreshed_ = false;
    bool hasAudio_;
    ui::Chip *playingBadge_;
    ui::IconButton *play_ = nullptr;
    ui::Text *arabic_;
    ui::Text *latin_;
    ui::Text *translation_;
};



} // namespace qalbenta
