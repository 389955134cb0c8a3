#pragma once

#include "models/surah_model.h"
#include "providers/audio_provider.h"
#include "providers/quran_provider.h"
#include "ui/surface.h"

#include <QList>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace qalbenta {

class ShareHelper;

namespace ui {
class Button;
class SearchField;
class VirtualList;
} // namespace ui

// The entry of the Quran reader: search, category chips, the Juz 'Amma
// play-all banner, the surah cards and the player bar.
class QuranScreen : public ui::Surface {
    Q_OBJECT
public:
    QuranScreen(QuranProvider &quran, AudioProvider &audio, ShareHelper &share, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildAppBar();
    QWidget *buildChips();
    QWidget *buildPlayAllBanner();
    QWidget *buildBody();
    void refreshList();
    void refreshCards();
    void followAudio();
    void scrollToSurahCard(int nomor);
    void startPlayAllJuzAmma(std::optional<int> startNomor);
    void openPlayingSurah();
    void openReader(const SurahModel &surah);

    QuranProvider &quran_;
    AudioProvider &audio_;
    ShareHelper &share_;
    ui::SearchField *search_ = nullptr;
    QStackedWidget *body_ = nullptr;
    ui::VirtualList *list_ = nullptr;
    ui::Button *reset_ = nullptr;
    // The surahs the cards show, in list order.
    QList<const SurahModel *> shown_;
    bool listed_ = false;
    std::optional<QString> lastFollowedAudioId_;
};

// Pushes the surah list over the layer stack that holds the widget.
void openQuranScreen(QWidget *from, QuranProvider &quran, AudioProvider &audio, ShareHelper &share);

} // namespace qalbenta
