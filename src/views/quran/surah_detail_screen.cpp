/*
 * Shows one surah as a scrolling list of verse cards between a tool row and a footer, and keeps it
 * in step with the settings and the player. Both providers announce changes to refresh(), which
 * updates the tools, the footer and the built cards, and last lets follow() move to the verse or
 * surah being played. Clicks go the other way: they launch provider calls, whose new state comes
 * back through refresh(). The surah on show is the copy in current_, replaced only in showSurah().
 * Scrolls that follow the player wait for the event loop and test the state again when they run.
 */
#include "views/quran/surah_detail_screen.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/page_bar.h"
#include "ui/sheets.h"
#include "ui/text.h"
#include "ui/virtual_list.h"
#include "views/common/player_bar.h"
#include "views/common/share_helper.h"
#include "views/quran/quran_texts.h"

#include <QBoxLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSnackMs = 2000;
constexpr int kErrorSnackMs = 4000;
// Rows 0 and 1 are the header card and the basmala, so ayat[i] stands in row i + 2 and the list
// count is the number of verses plus 2. buildRow(), refreshCards() and scrollToAyah() rely on
// this.
constexpr int kHeaderRows = 2;

// The column widens with the reader's sizes, so that a larger size shows
// larger words rather than fewer of them on each line; at these sizes or
// below it is the content width.
constexpr double kArabicAtContentWidth = 26;
constexpr double kTextAtContentWidth = 13;
constexpr int kReaderMaxWidth = 1200;

// The setting that has grown most decides the width. Arabic at 44 gives 44 / 26, about 1.69, and
// Latin at 20 gives 20 / 13, about 1.54, so the content width is multiplied by 1.69, up to the
// cap. The 1.0 keeps small sizes from narrowing the column.
int readerWidth(const VerseLook &look) {
    const double scale = std::max({1.0, look.arabicSize / kArabicAtContentWidth, look.latinSize / kTextAtContentWidth,
                                   look.translationSize / kTextAtContentWidth});
    return std::min(kReaderMaxWidth, static_cast<int>(std::lround(kContentMaxWidth * scale)));
}

Text *centred(Text *t) {
    t->setAlignment(Qt::AlignHCenter);
    return t;
}

// A reading size slider: a range in steps, shown as whole points.
struct SizeScale {
    double min;
    double step;
    int steps;
    // Takes the nearest step within the slider's range. On the Arabic scale 26 gives (26 - 20) / 2
    // = 3, while 25 gives 2.5, rounds to 3 and comes back from size() as 26, so a size between
    // steps does not survive the round trip.
    [[nodiscard]] int position(double size) const {
        return std::clamp(static_cast<int>(std::lround((size - min) / step)), 0, steps);
    }
    [[nodiscard]] double size(int position) const { return min + step * position; }
};

constexpr SizeScale kArabicScale{20, 2, 12};
constexpr SizeScale kLatinScale{11, 1, 9};
constexpr SizeScale kTranslationScale{11, 1, 9};

} // namespace

SurahDetailScreen::SurahDetailScreen(QuranProvider &quran, AudioProvider &audio, ShareHelper &share,
                                     const SurahModel &surah, QWidget *parent)
    : Surface(&Palette::background, parent), quran_(quran), audio_(audio), share_(share), current_(surah) {
    setAccessibleName(QStringLiteral("Surah ") + surah.namaLatin);
    list_ = new VirtualList;
    list_->setOpaqueBackground(&Palette::background);
    // A screen and a half of verses either side keeps scrolling smooth.
    list_->setLookAhead(1200);
    list_->setBuildAheadWhenIdle(true);
    list_->setFactory([this](int index) { return buildRow(index); });
    // The verses take the focus when the page opens, so that the page keys read on at once.
    setFocusProxy(list_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    toolColumn_ = contentColumn(buildToolRow(), kContentMaxWidth + 2 * space::l);
    layout->addWidget(toolColumn_);
    layout->addWidget(list_, 1);
    layout->addWidget(buildFooter());
    layout->addWidget(new PlayerBar(audio_, QStringLiteral("Memutar Audio..."), QuranTexts::reciterLabel()));
    list_->setCount(static_cast<int>(current_.ayat.size()) + kHeaderRows);

    // Connected last, because refresh() uses the chips, buttons and footer widgets without testing
    // them for null.
    onChange(this, &quran_, [](SurahDetailScreen *s) { s->refresh(); });
    onChange(this, &audio_, [](SurahDetailScreen *s) { s->refresh(); });
}

void SurahDetailScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // refresh() ignores changes while the page is hidden, so showing it has to catch up. Qt
    // already reports the widget as visible during this event, so the test in refresh() passes.
    refresh();
}

QWidget *SurahDetailScreen::buildAppBar() {
    auto *fontSize = new IconButton(Icon::FormatSize, QStringLiteral("Ukuran Huruf"));
    auto *copyAll = new IconButton(Icon::ContentDuplicate, QStringLiteral("Salin Seluruh Surah"));
    connect(fontSize, &QAbstractButton::clicked, this, &SurahDetailScreen::showFontSettingsDialog);
    connect(copyAll, &QAbstractButton::clicked, this, &SurahDetailScreen::copyFullSurah);
    QWidget *bar = pageBar(this, QStringLiteral("Surah ") + current_.namaLatin, {fontSize, copyAll});
    // The bar's heading follows the surah on show.
    title_ = bar->findChild<Text *>();
    return bar;
}

QWidget *SurahDetailScreen::buildToolRow() {
    // The ON labels hold only until the first refresh() puts in the real settings. After a click,
    // too, it is the provider's setting that decides label and check.
    latinChip_ = new ChoiceChip(QuranTexts::toggleLabel(QStringLiteral("Latin"), true), QStringLiteral("latin"));
    translationChip_ = new ChoiceChip(QuranTexts::toggleLabel(QStringLiteral("Arti"), true), QStringLiteral("arti"));
    // Each turns one setting on and off.
    latinChip_->setAccessibleRole(QAccessible::CheckBox);
    translationChip_->setAccessibleRole(QAccessible::CheckBox);
    murottal_ = new Button(QStringLiteral("Murottal"), Icon::Play);
    murottal_->setCompact(true);
    connect(latinChip_, &QAbstractButton::clicked, this, [this] { launch(quran_.toggleLatin(), "Settings:"); });
    connect(translationChip_, &QAbstractButton::clicked, this,
            [this] { launch(quran_.toggleTranslation(), "Settings:"); });
    // current_ is read at the click, so the one button plays whichever surah is on show by then.
    // refresh() hides it for a surah without audioFull.
    connect(murottal_, &QAbstractButton::clicked, this, [this] {
        launch(audio_.playAudio(current_.audioId(), QuranTexts::surahAudioTitle(current_), current_.audioFull), "Player:");
    });
    return Row{latinChip_, translationChip_, flex(), aligned(murottal_, Qt::AlignVCenter)}.spacing(space::s).margins(space::l,
                                                                                                                   space::s);
}

QWidget *SurahDetailScreen::buildFooter() {
    // Plain text buttons to the neighbouring surahs, each arrow on its outer side.
    const auto neighbour = [](bool forward) {
        auto *b = new Button({}, forward ? Icon::ArrowRight : Icon::ArrowLeft, Button::Style::Plain);
        b->setSide(forward ? Qt::AlignRight : Qt::AlignLeft);
        b->setFixedHeight(40);
        return b;
    };
    previous_ = neighbour(false);
    next_ = neighbour(true);
    count_ = new Text({}, Type::Label);
    count_->setColorRole(&Palette::textMuted);
    count_->setAlignment(Qt::AlignHCenter);
    auto goTo = [this](Button *button, bool forward) {
        connect(button, &QAbstractButton::clicked, this, [this, forward] {
            // Looked up at each click, since the surah on show and the loaded list may both have
            // changed since the footer was built.
            const auto n = QuranTexts::neighbours(quran_.surahs(), current_.nomor);
            if (const auto i = forward ? n.next : n.previous)
                showSurah(quran_.surahs()[*i]);
        });
    };
    goTo(previous_, false);
    goTo(next_, true);
    footerColumn_ = contentColumn(Row{stretch(Row{previous_, flex()}.spacing(0)), aligned(count_, Qt::AlignVCenter),
                                      stretch(Row{flex(), next_}.spacing(0))}
                                      .spacing(space::s)
                                      .margins(space::s, space::xs));
    auto *footer = new Panel(footerColumn_);
    footer->radius(0)->padding(0)->fill(&Palette::surface)->border(&Palette::border, 1);
    return footer;
}

// The card reads current_ when it is built and refreshCards() passes it by, so it should show only
// what depends on the surah, not on the player.
QWidget *SurahDetailScreen::buildHeaderCard() {
    auto *arabic = new Text(current_.nama);
    ArabicStyle style = AppThemes::arabicStyle(30, &Palette::primaryText);
    style.font.setWeight(QFont::Bold);
    arabic->setArabicStyle(style);
    arabic->setAlignment(Qt::AlignHCenter);
    auto *name = centred(new Text(QStringLiteral("Surah ") + current_.namaLatin, Type::Headline));
    auto *line = centred(new Text(QuranTexts::headerLine(current_), Type::Body));
    line->setColorRole(&Palette::textMuted);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s);
    column->addWidget(arabic);
    column->addWidget(name);
    column->addWidget(line);
    if (current_.fadhilah) {
        auto *note = new Text(*current_.fadhilah, Type::Body);
        column->addSpacing(space::xs);
        column->addWidget((new Panel(Row{new IconView(Icon::Star, 20, &Palette::goldText), stretch(note)}.spacing(space::s)))
                              ->fill(&Palette::goldTint)
                              ->border(&Palette::secondary, 1, 90)
                              ->radius(12)
                              ->padding(space::m));
    }
    auto *perVerse = new Button(QStringLiteral("Putar Per Ayat Berurutan"), Icon::PlayBoxMultiple);
    connect(perVerse, &QAbstractButton::clicked, this, &SurahDetailScreen::startPlayAllAyat);
    column->addSpacing(space::xs);
    column->addWidget(perVerse, 0, Qt::AlignHCenter);
    if (current_.isJuzAmma() && current_.audioFull) {
        auto *juzAmma = new Button(QStringLiteral("Putar Urut Juz 'Amma"), Icon::PlaylistPlay, Button::Style::Outlined);
        connect(juzAmma, &QAbstractButton::clicked, this, &SurahDetailScreen::startPlayAllFromHere);
        column->addWidget(juzAmma, 0, Qt::AlignHCenter);
    }
    auto *inner = new QWidget;
    inner->setLayout(column);
    auto *card = new Panel(inner);
    card->radius(20)->padding(space::xl, space::l)->fill(&Palette::card)->border(&Palette::primary, 1, 60);
    return card;
}

QWidget *SurahDetailScreen::buildBasmala() {
    // The text is the first verse of surah 1, so it appears only when that surah is loaded.
    // Otherwise an empty widget still fills row 1, which keeps the verses at their fixed offset.
    const SurahModel *opening = quran_.surahByNumber(1);
    // Al-Fatihah opens with it as its first verse, and At-Taubah has none.
    if (current_.nomor == 1 || current_.nomor == 9 || !opening || opening->ayat.isEmpty())
        return new QWidget;
    auto *text = new Text(opening->ayat.front().teksArab);
    ArabicStyle style = AppThemes::arabicStyle(26, &Palette::primaryText);
    style.font.setWeight(QFont::Bold);
    text->setArabicStyle(style);
    text->setAlignment(Qt::AlignHCenter);
    auto *block = new Panel(text);
    block->radius(16)->padding(space::l, space::m)->fill(&Palette::goldTint, 120)->border(&Palette::secondary, 1.2, 140);
    block->setAccessibleName(QStringLiteral("Basmalah"));
    return block;
}

QWidget *SurahDetailScreen::buildRow(int index) {
    if (index == 0)
        return buildHeaderCard();
    if (index == 1)
        return buildBasmala();
    const AyahModel &ayah = current_.ayat[index - kHeaderRows];
    // The two handlers keep a reference into current_.ayat, so a card must not be used after the
    // verse list it was built from is replaced.
    auto *card = new VerseCard(ayah, {[this, &ayah] { playAyah(ayah); }, [this, &ayah] { copyAyah(ayah); }});
    card->refresh(lookOf(ayah));
    return card;
}

// A verse counts as playing only in the Playing state. A paused verse therefore looks stopped, and
// a tap on it goes to playAudio() in playAyah().
VerseLook SurahDetailScreen::lookOf(const AyahModel &ayah) const {
    VerseLook look;
    const auto &id = audio_.currentAudioId();
    look.playing = id && *id == current_.verseAudioId(ayah.nomorAyat) && audio_.playerState() == AudioPlayer::State::Playing;
    look.showLatin = quran_.showLatin();
    look.showTranslation = quran_.showTranslation();
    look.arabicSize = quran_.arabicFontSize();
    look.latinSize = quran_.latinFontSize();
    look.translationSize = quran_.translationFontSize();
    return look;
}

void SurahDetailScreen::showSurah(const SurahModel &surah) {
    current_ = surah;
    // A verse number means nothing in another surah: with 3 left here, verse 3 of the new surah
    // would pass for already followed and not be scrolled to. It must be cleared before refresh()
    // reaches follow().
    lastScrolledAyah_.reset();
    setAccessibleName(QStringLiteral("Surah ") + current_.namaLatin);
    // The count must fit the new verses before refresh() runs, because refreshCards() walks the
    // rows by that count and indexes current_.ayat with it.
    list_->setCount(static_cast<int>(current_.ayat.size()) + kHeaderRows);
    refresh();
}

void SurahDetailScreen::refresh() {
    if (!isVisible())
        return;
    if (title_)
        title_->setText(QStringLiteral("Surah ") + current_.namaLatin);
    // The player announces many times a second: only what differs is set.
    auto toggle = [](ChoiceChip *chip, const QString &label, bool on) {
        if (chip->text() != label)
            chip->setLabel(label);
        chip->setChecked(on);
    };
    toggle(latinChip_, QuranTexts::toggleLabel(QStringLiteral("Latin"), quran_.showLatin()), quran_.showLatin());
    toggle(translationChip_, QuranTexts::toggleLabel(QStringLiteral("Arti"), quran_.showTranslation()),
           quran_.showTranslation());
    murottal_->setVisible(current_.audioFull.has_value());
    const auto &id = audio_.currentAudioId();
    // Compares with the id of the whole surah, so a single verse being played leaves the button on
    // Murottal.
    const bool surahPlaying =
        id && *id == current_.audioId() && audio_.playerState() == AudioPlayer::State::Playing;
    murottal_->setLabel(surahPlaying ? QStringLiteral("Jeda") : QStringLiteral("Murottal"));
    murottal_->setIcon(surahPlaying ? Icon::Pause : Icon::Play);

    const auto n = QuranTexts::neighbours(quran_.surahs(), current_.nomor);
    previous_->setVisible(n.previous.has_value());
    if (n.previous)
        previous_->setLabel(quran_.surahs()[*n.previous].namaLatin);
    next_->setVisible(n.next.has_value());
    if (n.next)
        next_->setLabel(quran_.surahs()[*n.next].namaLatin);
    count_->setText(QuranTexts::footerCount(current_.nomor, static_cast<int>(quran_.surahs().size())));

    // Cards come first, so that a change of sizes has asked for new rows before follow() looks for
    // one to scroll to.
    refreshCards();
    follow();
}

void SurahDetailScreen::refreshCards() {
    // The play state stays at its default in this copy, so a verse that starts or stops does not
    // count as a change of settings and causes no rebuild.
    VerseLook settings;
    settings.showLatin = quran_.showLatin();
    settings.showTranslation = quran_.showTranslation();
    settings.arabicSize = quran_.arabicFontSize();
    settings.latinSize = quran_.latinFontSize();
    settings.translationSize = quran_.translationFontSize();
    if (!settings_ || *settings_ != settings) {
        const int width = readerWidth(settings);
        // The tool row has a margin of space::l on both sides, added here so that its contents get
        // the same width as the verses.
        toolColumn_->setMaxWidth(width + 2 * space::l);
        footerColumn_->setMaxWidth(width);
        list_->setMaxRowWidth(width);
    }
    if (settings_ && *settings_ != settings) {
        // Every height changes: build the rows again around the one in view.
        settings_ = settings;
        // The new rows come from buildRow(), which gives them their look, so the loop below is not
        // needed. settings_ is stored first, so the next announcement finds no difference.
        list_->rebuild();
        return;
    }
    settings_ = settings;
    for (int i = kHeaderRows; i < list_->count(); ++i) {
        // The cast holds only from row 2 on, where buildRow() makes VerseCards. A row without a
        // widget is skipped and gets its look when it is built.
        if (auto *card = static_cast<VerseCard *>(list_->rowWidget(i)))
            card->refresh(lookOf(current_.ayat[i - kHeaderRows]));
    }
}

void SurahDetailScreen::follow() {
    const auto &id = audio_.currentAudioId();
    // A playlist that moved to another surah takes the reader with it.
    if (const auto n = QuranTexts::playlistSurah(audio_.isPlaylistMode(), id); n && *n != current_.nomor &&
                                                                              quran_.surahByNumber(*n)) {
        const int nomor = *n;
        // Put off until the running refresh() is done, since showSurah() replaces the verses and
        // calls refresh() itself. Several announcements may queue this; the first to run changes
        // current_ and the rest return at the test below. The surah is looked up again by number,
        // so no pointer into the provider is kept meanwhile.
        QTimer::singleShot(0, this, [this, nomor] {
            const SurahModel *surah = quran_.surahByNumber(nomor);
            if (!isVisible() || !surah || surah->nomor == current_.nomor)
                return;
            showSurah(*surah);
            // If the playlist is at a verse, follow() inside showSurah() has already queued a
            // scroll to it, which starts after this one.
            list_->scrollToOffset(0, 350, QEasingCurve::OutCubic);
        });
    }
    const auto verse = QuranTexts::followVerse(id, current_.nomor, lastScrolledAyah_);
    if (verse.kind == QuranTexts::VerseFollow::Kind::Clear) {
        lastScrolledAyah_.reset();
    } else if (verse.kind == QuranTexts::VerseFollow::Kind::ScrollTo) {
        // Stored before the scroll, so that further announcements of this verse give Keep and
        // leave the user free to scroll away.
        lastScrolledAyah_ = verse.ayah;
        scrollToAyah(verse.ayah);
    }
}

void SurahDetailScreen::scrollToAyah(int ayah) {
    const int nomor = current_.nomor;
    // By the time this runs the page may show another surah, where the same verse number would be
    // a wrong target. The surah number is therefore carried along and compared.
    QTimer::singleShot(0, this, [this, ayah, nomor] {
        if (!isVisible() || nomor != current_.nomor)
            return;
        int row = -1;
        // Searched by verse number, so numbers need not run without gaps. The row stays -1 when
        // the verse is not there.
        for (int i = 0; i < current_.ayat.size(); ++i) {
            if (current_.ayat[i].nomorAyat == ayah)
                row = i + kHeaderRows;
        }
        if (row >= 0 && list_->rowWidget(row)) {
            list_->scrollToIndex(row, 0.15, 380, QEasingCurve::InOutCubic);
            return;
        }
        if (current_.ayat.isEmpty())
            return;
        // Far from the built cards: the guessed place first, then the card
        // itself once the rows around it are built and measured.
        const double fraction = QuranTexts::estimatedVerseFraction(ayah, static_cast<int>(current_.ayat.size()));
        // With a scroll range of 8000, verse 51 of 200 is guessed at 8000 * 0.25 = 2000.
        const int target = static_cast<int>(list_->maximumScroll() * fraction);
        list_->scrollToOffset(target, 320, QEasingCurve::InOutCubic, [this, row, nomor] {
            QTimer::singleShot(0, this, [this, row, nomor] {
                // Tested again, because the surah may have changed during the 320 ms scroll. With
                // a row of -1 the list stays at the guessed place.
                if (isVisible() && row >= 0 && nomor == current_.nomor)
                    list_->scrollToIndex(row, 0.15, 240, QEasingCurve::OutCubic);
            });
        });
    });
}

void SurahDetailScreen::playAyah(const AyahModel &ayah) {
    if (lookOf(ayah).playing) {
        launch(audio_.pauseAudio(), "Player:");
        return;
    }
    // The tap scrolls by itself, and noting the verse lets follow() treat it as already followed
    // when the player reports it.
    lastScrolledAyah_ = ayah.nomorAyat;
    scrollToAyah(ayah.nomorAyat);
    launch(audio_.playAudio(current_.verseAudioId(ayah.nomorAyat), QuranTexts::verseTitle(current_, ayah.nomorAyat),
                            ayah.audio),
           "Player:");
}

// Verses without audio are left out of the list, so it can be empty even when the surah has
// verses; then nothing is started.
void SurahDetailScreen::startPlayAllAyat() {
    QList<AudioPlaylistItem> items = QuranTexts::versePlaylist(current_);
    if (items.isEmpty()) {
        showSnackBar(this, QStringLiteral("Audio per ayat belum tersedia untuk surah ini"), kErrorSnackMs,
                     LayerStack::SnackBarTone::Error);
        return;
    }
    launch(audio_.startPlaylist(std::move(items), 0), "Player:");
    showSnackBar(this, QStringLiteral("Memutar per ayat Surah ") + current_.namaLatin + QStringLiteral(" secara berurutan"),
                 kSnackMs);
}

void SurahDetailScreen::startPlayAllFromHere() {
    const QList<const SurahModel *> juzAmma = quran_.juzAmmaSurahs();
    if (juzAmma.isEmpty())
        return;
    QList<AudioPlaylistItem> items = QuranTexts::juzAmmaPlaylist(juzAmma);
    // Found in a statement of its own: inside the call below the order of the arguments is not
    // fixed, and the list might be moved from before it is searched.
    const int start = QuranTexts::indexOfId(items, current_.audioId());
    launch(audio_.startPlaylist(std::move(items), start), "Player:");
    showSnackBar(this, QStringLiteral("Memulai Play All Juz 'Amma dari Surah ") + current_.namaLatin, kSnackMs);
}

void SurahDetailScreen::copyAyah(const AyahModel &ayah) {
    share_.copyToClipboard(this, QuranTexts::copyAyahText(current_, ayah), QuranTexts::copyAyahSnack(current_, ayah));
}

void SurahDetailScreen::copyFullSurah() {
    share_.copyToClipboard(this, QuranTexts::copyFullSurahText(current_), QuranTexts::copyFullSurahSnack(current_));
}

void SurahDetailScreen::showFontSettingsDialog() {
    auto *heading = new Text(QStringLiteral("Ukuran Huruf Bacaan"), Type::Headline);
    auto *close = new IconButton(Icon::Close, QStringLiteral("Tutup"));
    close->setColorRole(&Palette::textMuted);

    struct Setting {
        QString label;
        SizeScale scale;
        double (QuranProvider::*read)() const;
        int which; // 0 arabic, 1 latin, 2 translation
    };
    const Setting settings[] = {{QStringLiteral("Teks Arab"), kArabicScale, &QuranProvider::arabicFontSize, 0},
                                {QStringLiteral("Teks Latin"), kLatinScale, &QuranProvider::latinFontSize, 1},
                                {QStringLiteral("Terjemahan"), kTranslationScale, &QuranProvider::translationFontSize, 2}};
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s);
    column->addWidget(Row{aligned(stretch(heading), Qt::AlignVCenter), close}.spacing(space::s));
    for (const Setting &s : settings) {
        auto *label = new Text(s.label, Type::BodyStrong);
        auto *value = new Text({}, Type::BodyStrong);
        value->setColorRole(&Palette::primaryText);
        auto *slider = new Slider(s.label);
        slider->setRange(0, s.scale.steps);
        slider->setPageStep(1);
        // Set before valueChanged is connected, so opening the sheet writes nothing back.
        slider->setValue(s.scale.position((quran_.*s.read)()));
        // Copies for the handlers below, which run after this function has returned and the
        // settings array is gone.
        const auto read = s.read;
        const SizeScale scale = s.scale;
        // The sheet follows the provider while it is open.
        bind(value, watch(&quran_, read), [](Text *t, double v) { t->setText(QuranTexts::fontSizeLabel(v)); });
        bind(slider, watch(&quran_, read), [scale](Slider *w, double v) {
            // Without the blocker, setValue() would emit valueChanged and write the rounded size
            // back: an Arabic size of 25 arriving while the slider stands at another step would be
            // stored as 26.
            const QSignalBlocker quiet(w);
            w->setValue(scale.position(v));
        });
        const int which = s.which;
        connect(slider, &QSlider::valueChanged, this, [this, scale, which](int position) {
            const double size = scale.size(position);
            // Only the size this slider stands for is passed, and the other two go as nullopt.
            launch(quran_.updateFontSizes(which == 0 ? std::optional(size) : std::nullopt,
                                          which == 1 ? std::optional(size) : std::nullopt,
                                          which == 2 ? std::optional(size) : std::nullopt),
                   "Settings:");
        });
        column->addSpacing(space::s);
        column->addWidget(Row{stretch(label), value});
        column->addWidget(slider);
    }
    content->setAccessibleName(QStringLiteral("Ukuran Huruf Bacaan"));
    // The parent is read at the click, because content has none until showSheet() takes it.
    connect(close, &QAbstractButton::clicked, content, [content] {
        if (auto *stack = LayerStack::of(content))
            stack->close(content->parentWidget());
    });
    showSheet(this, content);
}

void openSurahDetailScreen(QWidget *from, QuranProvider &quran, AudioProvider &audio, ShareHelper &share,
                           const SurahModel &surah) {
    // The screen is created only once a stack is found, so without one the call does nothing and
    // leaves no widget behind.
    if (auto *stack = LayerStack::of(from))
        stack->push(new SurahDetailScreen(quran, audio, share, surah), LayerStack::Kind::Page);
}

} // namespace qalbenta
