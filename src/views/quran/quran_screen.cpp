/*
 * Shows the surah list with its search field, category chips, play-all banner and player bar.
 * Search and category live in QuranProvider: the widgets write there, and its change notice brings
 * refreshList, which fetches the filtered surahs into shown_ and gives the list their count. The
 * list then asks its factory for cards by row, so shown_ and that count must always agree. Changes
 * of the player restyle the cards and may scroll to the surah being played. List and cards are not
 * refreshed while the page is hidden; showEvent catches up.
 */
#include "views/quran/quran_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/search_field.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/virtual_list.h"
#include "views/common/play_all_banner.h"
#include "views/common/player_bar.h"
#include "views/quran/quran_cards.h"
#include "views/quran/quran_texts.h"
#include "views/quran/surah_detail_screen.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTimer>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSnackMs = 2000;

// The values are page indexes of body_, so they must follow the order of the addWidget calls in
// buildBody.
enum BodyPage { Loading = 0, Empty = 1, List = 2 };

} // namespace

QuranScreen::QuranScreen(QuranProvider &quran, AudioProvider &audio, ShareHelper &share, QWidget *parent)
    : Surface(&Palette::background, parent), quran_(quran), audio_(audio), share_(share) {
    setAccessibleName(QStringLiteral("Juz 'Amma & Surah Pilihan"));
    search_ = new SearchField(QStringLiteral("Cari surah (misal: Al-Ikhlas, Al-Mulk, An-Nas, 114)..."));
    // A search still in force from an earlier visit shows in the field.
    search_->setText(quran_.searchQuery());
    // Connected after the field was filled, so restoring an earlier search does not send it to the
    // provider again. An emptied field clears the search instead of setting an empty one.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            quran_.clearSearch();
        else
            quran_.setSearchQuery(text);
    });

    // The column's margins are outside the cards' width, so both line up.
    QWidget *top = contentColumn(
        Column{search_, buildChips(), buildPlayAllBanner()}.spacing(space::m).margins(space::l, space::s),
        kContentMaxWidth + 2 * space::l);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    layout->addWidget(top);
    layout->addWidget(buildBody(), 1);
    layout->addWidget(new PlayerBar(audio_, QStringLiteral("Memutar Audio..."), QuranTexts::reciterLabel()));

    onChange(this, &quran_, [](QuranScreen *s) { s->refreshList(); });
    // The player's changes do not alter which surahs are listed, so the cards are restyled without
    // rebuilding the list.
    onChange(this, &audio_, [](QuranScreen *s) {
        s->refreshCards();
        s->followAudio();
    });
}

// Makes up for changes skipped while hidden. The list comes first, so that the cards refreshed
// next belong to the current rows.
void QuranScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refreshList();
    refreshCards();
    // A playlist already running is followed once the page is drawn.
    QTimer::singleShot(0, this, [this] { followAudio(); });
}

QWidget *QuranScreen::buildAppBar() {
    return pageBar(this, QStringLiteral("Juz 'Amma & Surah Pilihan"));
}

QWidget *QuranScreen::buildChips() {
    std::vector<ChoiceChip *> chips;
    for (const auto &[id, label] : QuranTexts::categoryChips()) {
        auto *chip = new ChoiceChip(label, id);
        connect(chip, &QAbstractButton::clicked, this, [this, chip] { quran_.setCategory(chip->key()); });
        chips.push_back(chip);
    }
    auto *strip = new ChipStrip(chips);
    // Checked state is read from the provider, not from the click, so the chips stay right however
    // the category was changed. The direct call sets the first state; later ones come with the
    // provider's changes.
    auto apply = [this, chips](QWidget *) {
        for (ChoiceChip *chip : chips)
            chip->setChecked(quran_.selectedCategory() == chip->key());
    };
    apply(strip);
    onChange(strip, &quran_, apply);
    return strip;
}

QWidget *QuranScreen::buildPlayAllBanner() {
    auto *openText = new Button(QStringLiteral("Buka Teks Surah"), Icon::BookOpenPageVariant, Button::Style::Tonal);
    connect(openText, &QAbstractButton::clicked, this, &QuranScreen::openPlayingSurah);
    // The banner shows progress only for a playlist that holds surahs. With another kind of
    // playlist, or none, it keeps offering to play Juz 'Amma from the start.
    auto look = [this] {
        const auto &playlist = audio_.playlist();
        if (!audio_.isPlaylistMode() || !QuranTexts::playlistHoldsSurahItem(playlist))
            return PlayAllBanner::Look{false, QStringLiteral("Putar Seluruh Juz 'Amma (Play All Urut)"),
                                       QStringLiteral("Sekuensial otomatis Surah 78 (An-Naba') s.d. 114 (An-Nas)")};
        return PlayAllBanner::Look{true,
                                   QuranTexts::bannerTitle(audio_.playlistIndex(), static_cast<int>(playlist.size())),
                                   audio_.currentTitle().value_or(QStringLiteral("Sedang memutar..."))};
    };
    auto *banner = new PlayAllBanner(audio_,
                                     {QStringLiteral("Putar Semua Berurutan"), QStringLiteral("Surah Sebelumnya"),
                                      QStringLiteral("Surah Berikutnya"), QStringLiteral("Lanjutkan"),
                                      QStringLiteral("Jeda"), QStringLiteral("Hentikan")},
                                     look, openText, true);
    connect(banner, &PlayAllBanner::playAllRequested, this, [this] { startPlayAllJuzAmma(std::nullopt); });
    return banner;
}

QWidget *QuranScreen::buildBody() {
    auto *spinner = new Spinner(32);
    auto *emptyIcon = new IconView(Icon::MagnifyClose, 56, &Palette::textMuted);
    auto *emptyText = new Text(QStringLiteral("Surah tidak ditemukan"), Type::Title);
    emptyText->setColorRole(&Palette::textMuted);
    emptyText->setAlignment(Qt::AlignHCenter);
    reset_ = new Button(QStringLiteral("Reset Pencarian"), Icon::Refresh, Button::Style::Outlined);
    // Clearing the field is enough: its textChanged clears the provider's search, and that
    // refreshes the list.
    connect(reset_, &QAbstractButton::clicked, this, [this] { search_->clear(); });

    list_ = new VirtualList;
    list_->setOpaqueBackground(&Palette::background);
    // Cards a little beyond the view are kept, so a scroll shows them at once.
    list_->setLookAhead(900);
    list_->setBuildAheadWhenIdle(true);
    // The reference is to the model itself, not to its slot in shown_, so the card and its
    // callbacks stay valid when shown_ is replaced. They do need the model to live as long as the
    // card.
    list_->setFactory([this](int index) -> QWidget * {
        const SurahModel &surah = *shown_[index];
        const int nomor = surah.nomor;
        auto *card = new SurahCard(surah, audio_,
                                   {[this, &surah] { openReader(surah); },
                                    [this, &surah] {
                                        launch(audio_.playAudio(surah.audioId(), QuranTexts::surahAudioTitle(surah),
                                                                surah.audioFull),
                                               "Player:");
                                    },
                                    [this, nomor] { startPlayAllJuzAmma(nomor); }});
        // Cards are built as rows come near the view, perhaps long after the player last changed,
        // so each one reads the player now.
        card->refresh();
        return card;
    });

    body_ = new QStackedWidget;
    body_->addWidget(Column{flex(), aligned(spinner, Qt::AlignHCenter), flex()});
    body_->addWidget(Column{flex(), aligned(emptyIcon, Qt::AlignHCenter), emptyText, aligned(reset_, Qt::AlignHCenter), flex()}
                         .spacing(space::m)
                         .margins(space::l, space::l));
    body_->addWidget(list_);
    return body_;
}

void QuranScreen::refreshList() {
    if (!isVisible())
        return;
    // While loading, only the spinner is brought up; shown_ and the list stay as they were.
    if (quran_.isLoading()) {
        body_->setCurrentIndex(Loading);
        return;
    }
    const QList<const SurahModel *> filtered = quran_.filteredSurahs();
    if (filtered.isEmpty()) {
        // With no search text there is nothing to reset, as when a category alone comes up empty.
        reset_->setVisible(!search_->text().isEmpty());
        body_->setCurrentIndex(Empty);
    } else {
        body_->setCurrentIndex(List);
    }
    // Compares pointers in order, so the same surahs leave the list untouched. listed_ lets the
    // first result through even if it is empty and so equal to the empty shown_.
    if (listed_ && filtered == shown_)
        return;
    listed_ = true;
    // Set before the count, because the factory looks up its surah in shown_ by row.
    shown_ = filtered;
    list_->setCount(static_cast<int>(shown_.size()));
}

void QuranScreen::refreshCards() {
    if (!isVisible())
        return;
    // Rows without a widget are skipped; the factory refreshes their cards when it builds them.
    // The cast holds because the factory makes nothing but SurahCards.
    for (int i = 0; i < list_->count(); ++i) {
        if (auto *card = static_cast<SurahCard *>(list_->rowWidget(i)))
            card->refresh();
    }
}

// Scrolls once for each new playlist item. Remembering the id keeps later notices about the same
// item, such as a pause, from pulling back a reader who has scrolled elsewhere.
void QuranScreen::followAudio() {
    const auto &id = audio_.currentAudioId();
    if (!audio_.isPlaylistMode() || !id || !id->startsWith(QLatin1String("quran-")) || id == lastFollowedAudioId_)
        return;
    lastFollowedAudioId_ = id;
    if (const auto nomor = QuranTexts::surahOfSurahId(*id))
        scrollToSurahCard(*nomor);
}

// Runs on the next turn of the event loop, so visibility and shown_ are checked at that point. A
// surah the filter leaves out is not found, and the list stays where it is.
void QuranScreen::scrollToSurahCard(int nomor) {
    QTimer::singleShot(0, this, [this, nomor] {
        if (!isVisible())
            return;
        for (int i = 0; i < shown_.size(); ++i) {
            if (shown_[i]->nomor == nomor) {
                list_->scrollToIndex(i, 0.1, 500, QEasingCurve::InOutCubic);
                return;
            }
        }
    });
}

void QuranScreen::startPlayAllJuzAmma(std::optional<int> startNomor) {
    const QList<const SurahModel *> juzAmma = quran_.juzAmmaSurahs();
    if (juzAmma.isEmpty())
        return;
    QList<AudioPlaylistItem> items = QuranTexts::juzAmmaPlaylist(juzAmma);
    if (items.isEmpty())
        return;
    // The start is found by id: surah 112 is looked up as "quran-112". Without a number the
    // playlist begins at its first item.
    const int start = startNomor ? QuranTexts::indexOfId(items, QStringLiteral("quran-%1").arg(*startNomor)) : 0;
    // Copied before the list is moved into the player, since the title and id are still needed
    // below.
    const AudioPlaylistItem started = items[start];
    launch(audio_.startPlaylist(std::move(items), start), "Player:");
    const auto nomor = QuranTexts::surahOfSurahId(started.id);
    const SurahModel *surah = nomor ? quran_.surahByNumber(*nomor) : nullptr;
    // If the provider does not know the number, the first surah of Juz 'Amma opens instead; the
    // check above ensures there is one.
    openReader(surah ? *surah : *juzAmma.front());
    showSnackBar(this, QStringLiteral("Memulai Play All Juz 'Amma: ") + started.title, kSnackMs);
}

// Does nothing when no audio is current or its id names no surah. A number the provider cannot
// find leads to the first surah of Juz 'Amma, if there is one.
void QuranScreen::openPlayingSurah() {
    const auto &id = audio_.currentAudioId();
    const auto nomor = id ? QuranTexts::surahOfSurahId(*id) : std::nullopt;
    if (!nomor)
        return;
    if (const SurahModel *surah = quran_.surahByNumber(*nomor)) {
        openReader(*surah);
        return;
    }
    const auto juzAmma = quran_.juzAmmaSurahs();
    if (!juzAmma.isEmpty())
        openReader(*juzAmma.front());
}

void QuranScreen::openReader(const SurahModel &surah) {
    openSurahDetailScreen(this, quran_, audio_, share_, surah);
}

// Opens nothing when no layer stack is found for the given widget. The screen keeps references to
// quran, audio and share, so all three must outlive it.
void openQuranScreen(QWidget *from, QuranProvider &quran, AudioProvider &audio, ShareHelper &share) {
    if (auto *stack = LayerStack::of(from))
        stack->push(new QuranScreen(quran, audio, share), LayerStack::Kind::Page);
}

} // namespace qalbenta
