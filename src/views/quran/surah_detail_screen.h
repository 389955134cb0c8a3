#pragma once

#include "models/surah_model.h"
#include "providers/audio_provider.h"
#include "providers/quran_provider.h"
#include "ui/surface.h"
#include "views/quran/quran_cards.h"

#include <QWidget>

#include <optional>

namespace qalbenta {

class ShareHelper;

namespace ui {
class Button;
class ChoiceChip;
class ContentColumn;
class Text;
class VirtualList;
} // namespace ui

// One surah verse by verse: the header, the basmala, the verse cards, the
// footer to the neighbouring surahs and the player bar. It follows a
// running playlist to its surah and verse.
class SurahDetailScreen : public ui::Surface {
    Q_OBJECT
public:
    SurahDetailScreen(QuranProvider &quran, AudioProvider &audio, ShareHelper &share, const SurahModel &surah,
                      QWidget *parent = nullptr);

    [[nodiscard]] const SurahModel &currentSurah() const { return current_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildAppBar();
    QWidget *buildToolRow();
    QWidget *buildFooter();
    QWidget *buildHeaderCard();
    QWidget *buildBasmala();
    QWidget *buildRow(int index);
    void showSurah(const SurahModel &surah);
    void refresh();
    void refreshCards();
    void follow();
    void scrollToAyah(int ayah);
    void playAyah(const AyahModel &ayah);
    void startPlayAllAyat();
    void startPlayAllFromHere();
    void copyAyah(const AyahModel &ayah);
    void copyFullSurah();
    void showFontSettingsDialog();
    [[nodiscard]] VerseLook lookOf(const AyahModel &ayah) const;

    QuranProvider &quran_;
    AudioProvider &audio_;
    ShareHelper &share_;
    SurahModel current_;
    std::optional<int> lastScrolledAyah_;
    // The reading settings the built cards were made with.
    std::optional<VerseLook> settings_;
    ui::Text *title_ = nullptr;
    ui::ChoiceChip *latinChip_ = nullptr;
    ui::ChoiceChip *translationChip_ = nullptr;
    ui::Button *murottal_ = nullptr;
    ui::VirtualList *list_ = nullptr;
    ui::ContentColumn *toolColumn_ = nullptr;
    ui::ContentColumn *footerColumn_ = nullptr;
    ui::Button *previous_ = nullptr;
    ui::Button *next_ = nullptr;
    ui::Text *count_ = nullptr;
};

// Pushes the reader on the surah over the layer stack that holds the widget.
void openSurahDetailScreen(QWidget *from, QuranProvider &quran, AudioProvider &audio, ShareHelper &share,
                           const SurahModel &surah);

} // namespace qalbenta
