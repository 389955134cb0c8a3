/*
 * Checks the Quran feature at two levels: the pure text and playlist helpers of QuranTexts are
 * called directly, and the list and reader screens are driven as a user would through clicks, keys
 * and held buttons. The screen tests share a fixture that writes a small asset into a temporary
 * directory, loads it through the real provider and plays silent recordings from a loopback
 * server. Loading, playback and list building finish later than the call that starts them, so the
 * tests poll for an outcome before they assert on it. The pages sit in a layer stack above the
 * providers, and teardown removes them before the audio provider is disposed.
 */
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/audio_provider.h"
#include "providers/quran_provider.h"
#include "support/audio_output.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/module_backend.h"
#include "support/mp3_fixture.h"
#include "support/no_opener.h"
#include "support/wait.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/type.h"
#include "ui/virtual_list.h"
#include "views/common/share_helper.h"
#include "views/quran/quran_cards.h"
#include "views/quran/quran_screen.h"
#include "views/quran/quran_texts.h"
#include "views/quran/surah_detail_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;
using State = AudioProvider::PlayerState;
using Follow = QuranTexts::VerseFollow;

// ---- texts

SurahModel surah(int nomor, std::optional<QString> audioFull = QStringLiteral("u"), QString category = QStringLiteral("umum")) {
    // The default audio is a non-empty placeholder and the default category is neither the chosen
    // one nor Juz 'Amma, so a test passes just the argument it is about. Fields not set here, such
    // as ayat and nama, keep the model's defaults.
    SurahModel s;
    s.nomor = nomor;
    s.namaLatin = QStringLiteral("S%1").arg(nomor);
    s.audioFull = std::move(audioFull);
    s.category = std::move(category);
    return s;
}

TEST(QuranTextsTest, JuzAmmaPlaylistSkipsSurahsWithoutSurahAudio) {
    // Missing audio comes in two forms, no value (79) and an empty string (80), and both have to
    // be dropped. Of the four surahs 78 and 112 remain, at indexes 0 and 1.
    const SurahModel a = surah(78), none = surah(79, std::nullopt), empty = surah(80, QString()), b = surah(112);
    const auto items = QuranTexts::juzAmmaPlaylist({&a, &none, &empty, &b});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, QStringLiteral("quran-78"));
    EXPECT_EQ(items[1].title, QStringLiteral("Surah S112 (112) • ") + QuranTexts::reciterLabel());
    EXPECT_EQ(items[1].url, QStringLiteral("u"));
    EXPECT_EQ(QuranTexts::indexOfId(items, QStringLiteral("quran-112")), 1);
    // An id that is not in the list gives index 0, not a not-found value, so a caller that starts
    // playback at the result begins with the first item. Here quran-79 was dropped from the
    // playlist and so resolves to 0.
    EXPECT_EQ(QuranTexts::indexOfId(items, QStringLiteral("quran-79")), 0);
}

TEST(QuranTextsTest, VersePlaylistKeepsOnlyVersesWithAudio) {
    SurahModel s = surah(114);
    // Verses 2 and 3 lack audio in the two possible ways, so the second item kept is verse 4. Its
    // id and title have to carry the verse's own number, 4, and not its position in the playlist.
    s.ayat = {{1, {}, {}, {}, QStringLiteral("v1")}, {2, {}, {}, {}, std::nullopt}, {3, {}, {}, {}, QString()},
              {4, {}, {}, {}, QStringLiteral("v4")}};
    const auto items = QuranTexts::versePlaylist(s);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].id, QStringLiteral("quran-114-4"));
    EXPECT_EQ(items[1].title, QStringLiteral("QS. S114 : Ayat 4 • ") + QuranTexts::reciterLabel());
}

TEST(QuranTextsTest, AudioIdsAreReadStrictly) {
    // Ids have the form quran-N for a surah and quran-N-V for a verse. A verse id names its surah
    // in playlist mode but is not a surah item, so quran-112-3 expects nothing in the first column
    // and 112 in the second.
    struct Case {
        const char *id;
        std::optional<int> surahItem;    // a surah id and nothing else
        std::optional<int> playlistSurah; // in playlist mode
    };
    // A bare integer parse would accept the signs in quran--3 and quran-+5, so these cases pin
    // down that digits alone count. The id doa-quran-2 shows that the prefix has to stand at the
    // start of the id.
    const Case cases[] = {{"quran-112", 112, 112},  {"quran-112-3", {}, 112}, {"quran-", {}, {}},
                          {"quran-1a", {}, {}},     {"quran--3", {}, {}},     {"m-1", {}, {}},
                          {"doa-quran-2", {}, {}},  {"quran-+5", {}, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(QuranTexts::surahOfSurahId(id), c.surahItem);
        EXPECT_EQ(QuranTexts::playlistSurah(true, id), c.playlistSurah);
        // Outside playlist mode even a well-formed id such as quran-112 gives no surah.
        EXPECT_EQ(QuranTexts::playlistSurah(false, id), std::nullopt);
    }
}

TEST(QuranTextsTest, VerseFollowScrollsOnceClearsOnOtherAudioAndKeepsOnNone) {
    // The inputs are the current audio id and the verse last scrolled to; the open surah is 2 in
    // every case. A default Follow means that nothing is to be done.
    struct Case {
        std::optional<QString> id;
        std::optional<int> last;
        Follow expected;
    };
    // The same verse reported twice scrolls once: 282 with last 282 gives no action, while 5 with
    // last 282 scrolls to 5. The id quran-21-5 begins with the text quran-2, so a plain prefix
    // match would take it for surah 2; it has to clear instead. No audio at all leaves the last
    // verse as it was.
    const Case cases[] = {
        {QStringLiteral("quran-2-282"), {}, {Follow::Kind::ScrollTo, 282}},
        {QStringLiteral("quran-2-282"), 282, {}},
        {QStringLiteral("quran-2-5"), 282, {Follow::Kind::ScrollTo, 5}},
        {QStringLiteral("quran-2"), 5, {Follow::Kind::Clear, 0}},
        {QStringLiteral("quran-21-5"), 5, {Follow::Kind::Clear, 0}},
        {QStringLiteral("m-3"), 5, {Follow::Kind::Clear, 0}},
        {std::nullopt, 5, {}},
        {QStringLiteral("quran-2-x"), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.value_or(QStringLiteral("none")).toStdString());
        EXPECT_EQ(QuranTexts::followVerse(c.id, 2, c.last), c.expected);
    }
    // The fraction runs from 0 at the first verse to 1 and is clamped there, so verse 400 of 286
    // still gives a usable scroll target.
    EXPECT_DOUBLE_EQ(QuranTexts::estimatedVerseFraction(1, 286), 0);
    EXPECT_DOUBLE_EQ(QuranTexts::estimatedVerseFraction(400, 286), 1);
}

TEST(QuranTextsTest, LabelsOfTheCards) {
    // A surah that is neither chosen nor in Juz 'Amma belongs to no group.
    EXPECT_EQ(QuranTexts::groupLabel(surah(40)), QString());
    EXPECT_EQ(QuranTexts::groupLabel(surah(67, {}, QStringLiteral("pilihan"))), QStringLiteral("Surah Pilihan Harian"));
    EXPECT_EQ(QuranTexts::groupLabel(surah(78)), QStringLiteral("Juz 'Amma (Juz 30)"));
    // Surah 36 lies outside Juz 'Amma, so its tip has no hint about holding, and it speaks of
    // playing even with the flag set. For 112 the flag switches the wording between pause and
    // play, and the hint stays in both.
    EXPECT_EQ(QuranTexts::audioChipTooltip(surah(36), true), QStringLiteral("Klik untuk putar audio"));
    EXPECT_EQ(QuranTexts::audioChipTooltip(surah(112), true),
              QStringLiteral("Klik untuk jeda • Tahan untuk putar urut dari sini"));
    EXPECT_EQ(QuranTexts::audioChipTooltip(surah(112), false),
              QStringLiteral("Klik untuk putar • Tahan untuk putar urut dari sini"));
    // The index passed in counts from 0 and the label from 1, so index 36 of 37 reads 37/37.
    EXPECT_EQ(QuranTexts::bannerTitle(36, 37), QStringLiteral("PLAY ALL JUZ 'AMMA (37/37)"));
    EXPECT_EQ(QuranTexts::fontSizeLabel(26), QStringLiteral("26 pt"));
    // The label cuts the fraction off and does not round: 27.9 reads 27 pt.
    EXPECT_EQ(QuranTexts::fontSizeLabel(27.9), QStringLiteral("27 pt"));
}

TEST(QuranTextsTest, CopyTextsLeaveOutTheTransliteration) {
    SurahModel s = surah(112);
    s.namaLatin = QStringLiteral("Al-Ikhlas");
    s.nama = QStringLiteral("NAMA");
    s.arti = QStringLiteral("Ikhlas");
    s.tempatTurun = QStringLiteral("Makkiyah");
    s.jumlahAyat = 2;
    // Each part has its own marker text, so a transliteration that slipped into either copied text
    // would show up as latin1 or latin2 in the comparison.
    s.ayat = {{1, QStringLiteral("ARAB1"), QStringLiteral("latin1"), QStringLiteral("arti1"), {}},
              {2, QStringLiteral("ARAB2"), QStringLiteral("latin2"), QStringLiteral("arti2"), {}}};
    EXPECT_EQ(QuranTexts::copyAyahText(s, s.ayat[1]),
              QStringLiteral("ARAB2\n\n\"arti2\" (QS. Al-Ikhlas [112]: 2)\n\nDibagikan melalui aplikasi Qalbenta\n"));
    EXPECT_EQ(QuranTexts::copyAyahSnack(s, s.ayat[1]), QStringLiteral("Ayat 2 Surah Al-Ikhlas berhasil disalin"));
    EXPECT_EQ(QuranTexts::copyFullSurahText(s), QStringLiteral("Surah Al-Ikhlas (NAMA)\n"
                                                               "Ikhlas • 2 Ayat • Makkiyah\n"
                                                               "\n"
                                                               "(1) ARAB1\n\"arti1\"\n\n"
                                                               "(2) ARAB2\n\"arti2\"\n\n"
                                                               "Dibaca di aplikasi Qalbenta\n"));
}

TEST(QuranTextsTest, NeighboursFollowTheAssetOrder) {
    // The list is deliberately out of numeric order. Neighbours are positions in this list, not
    // surah numbers: 1 stands at index 1, so its previous is index 0 (surah 114) and its next is
    // index 2 (surah 112). The ends have one neighbour each, and 5, which is not in the list, has
    // none.
    const QList<SurahModel> surahs{surah(114), surah(1), surah(112)};
    struct Case {
        int nomor;
        std::optional<int> previous;
        std::optional<int> next;
    };
    for (const Case c : {Case{114, {}, 1}, Case{1, 0, 2}, Case{112, 1, {}}, Case{5, {}, {}}}) {
        const auto n = QuranTexts::neighbours(surahs, c.nomor);
        EXPECT_EQ(n.previous, c.previous) << c.nomor;
        EXPECT_EQ(n.next, c.next) << c.nomor;
    }
    // The first figure is the surah's own number and the second the size of the list, so with a
    // partial asset the first can be the larger.
    EXPECT_EQ(QuranTexts::footerCount(114, 40), QStringLiteral("114 / 40"));
}

// ---- screens

ui::VirtualList *listOf(QWidget *page) { return page->findChild<ui::VirtualList *>(); }

// The screens in a layer stack of their own, over a provider reading the
// test asset and the real audio back end playing silent recordings from a
// loopback server.
class QuranScreenTest : public ::testing::Test {
protected:
    // The order matters here: the asset has to be on disk before the provider is built, the
    // provider has to finish loading before a test looks up a surah, and the recordings have to be
    // routed before playback asks for them.
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
        ASSERT_TRUE(dir.isValid());
        QFile fixture(QStringLiteral(QALBENTA_QURAN_FIXTURE));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QString asset = QString::fromUtf8(fixture.readAll());
        // The server's address is known only at run time, so the fixture file holds a placeholder
        // that is replaced before the asset is written. After that the audio addresses in the
        // asset lead to the loopback server.
        asset.replace(QStringLiteral("{origin}"), server.origin());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets/data")));
        QFile out(dir.filePath(QString::fromLatin1(QuranProvider::kAssetKey)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(asset.toUtf8());
        out.close();
        // Short recordings let a playlist move on by itself within the time the tests are ready to
        // wait. A test that needs an item to stay current serves the same path again with a longer
        // one.
        for (int n : {1, 2, 9, 78, 100, 105, 112, 114})
            serve(QStringLiteral("/surah/%1.mp3").arg(n), 900);
        for (int a = 1; a <= 6; ++a)
            serve(QStringLiteral("/verse/114/%1.mp3").arg(a), 700);
        for (int a = 1; a <= 4; ++a)
            serve(QStringLiteral("/verse/112/%1.mp3").arg(a), 700);

        preferences = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        quran = std::make_unique<QuranProvider>(*preferences, dir.path());
        // Loading ends some time after the constructor returns, and surahOf dereferences its
        // lookup, so no test body may run before the nine surahs are there.
        ASSERT_TRUE(waitUntil([&] { return !quran->isLoading(); }));
        ASSERT_EQ(quran->surahs().size(), 9);
        audio = std::make_unique<AudioProvider>(backend, http, *preferences, dir.filePath(QStringLiteral("cache")));
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(1280, 720);
        stack->show();
    }
    // Pages were opened with references to the providers, so they go first. The loop pops until
    // the stack has nothing more to give up.
    void TearDown() override {
        while (stack->pop()) {
        }
        // Objects released with deleteLater are destroyed when their event is delivered.
        // Delivering those events here destroys them while the providers still exist, instead of
        // leaving them to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
        audio->dispose();
        audio.reset();
    }
    void serve(const QString &path, int ms) {
        test::ScriptedReply reply;
        reply.body = test::silentMp3(ms);
        server.route(path, reply);
    }
    // Dereferences without a check, so the number has to be one of the nine in the test asset. The
    // reference points into the provider's data.
    const SurahModel &surahOf(int nomor) { return *quran->surahByNumber(nomor); }
    QWidget *top() { return stack->top(); }
    // An ASSERT inside a helper leaves only the helper, so a test goes on after a failure here.
    // Waiting for visibility as well as type means that the page is on screen before keys and
    // clicks are sent to it.
    void openList() {
        openQuranScreen(base, *quran, *audio, share);
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<QuranScreen *>(top()) && top()->isVisible(); }));
    }
    // Returns null when the reader has not become the top page in time, so callers that go on to
    // use the pointer can assert on it first.
    SurahDetailScreen *openReader(int nomor) {
        openSurahDetailScreen(base, *quran, *audio, share, surahOf(nomor));
        waitUntil([&] { return reader() && reader()->isVisible(); });
        return reader();
    }
    SurahDetailScreen *reader() { return qobject_cast<SurahDetailScreen *>(top()); }
    // Found on the top page only: the pages below stay shown.
    template <typename W = QWidget> W *shown(const QString &name, int timeoutMs = 5000) {
        // Polls because cards are built after the page is shown and labels change after playback
        // does. On a timeout it returns null; the type parameter tells apart widgets that share a
        // name, such as a card and a plain text.
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(top(), name)) != nullptr; }, timeoutMs);
        return w;
    }
    QAbstractButton *button(const QString &name) { return shown<QAbstractButton>(name); }
    // Succeeds as soon as one look finds no such widget. It therefore belongs after a step that
    // removes something; before the page is built it would succeed at once.
    bool absent(const QString &name) {
        return waitUntil([&] { return findByName(top(), name) == nullptr; }, 5000);
    }
    bool snack(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; }, 5000);
    }
    bool playing(const QString &id) {
        // Both parts are needed: the id can be current while the recording is still loading or is
        // paused.
        return waitUntil([&] { return audio->currentAudioId() == id && audio->playerState() == State::Playing; });
    }
    // The verse card of the reader, when built.
    QWidget *verseCard(int ayah) { return findByName<VerseCard>(top(), QStringLiteral("Ayat %1").arg(ayah)); }
    // False can mean that the card is not lit or that it is not built at the moment, since the
    // list keeps cards only near the view.
    bool cardPlaying(int ayah) {
        QWidget *card = verseCard(ayah);
        return card && findByName(card, QStringLiteral("SEDANG DIPUTAR")) != nullptr;
    }
    // The row stands inside the list's viewport.
    static bool inView(ui::VirtualList *list, QWidget *row) {
        // A row that shows a single pixel counts as in view. The row's geometry is relative to its
        // parent, so the comparison holds for rows laid out in the viewport's own coordinates. A
        // null row is simply not in view.
        return row && row->isVisible() && list->viewport()->rect().intersects(row->geometry());
    }

    // Members are destroyed in reverse order, so what is declared later may refer to what comes
    // earlier: the client uses the manager, the share helper the opener, and the audio provider
    // the back end, the client and the preferences.
    QTemporaryDir dir;
    test::LoopbackHttpServer server;
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    test::ModuleBackend backend;
    test::NoOpener opener;
    ShareHelper share{opener};
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<QuranProvider> quran;
    std::unique_ptr<AudioProvider> audio;
    // Given to the layer stack in SetUp and passed to the functions that open a screen; the
    // fixture itself never deletes it.
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
};

TEST_F(QuranScreenTest, SearchFiltersAndAReopenedListShowsTheSearchInForce) {
    openList();
    auto *field = top()->findChild<ui::SearchField *>();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("114"));
    EXPECT_EQ(quran->searchQuery(), QStringLiteral("114"));
    EXPECT_TRUE(shown<SurahCard>(QStringLiteral("An-Nas")));
    EXPECT_TRUE(absent(QStringLiteral("Al-Fatihah")));

    field->clear();
    QTest::keyClicks(field, QStringLiteral("zzz"));
    EXPECT_TRUE(shown(QStringLiteral("Surah tidak ditemukan")));
    QAbstractButton *reset = button(QStringLiteral("Reset Pencarian"));
    ASSERT_TRUE(reset);
    reset->click();
    EXPECT_EQ(quran->searchQuery(), QString());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(shown<SurahCard>(QStringLiteral("Al-Fatihah")));

    // The search lives in the provider, which outlives the page. Popping the page and opening a
    // new one therefore has to give a field that already holds the text and a list that is already
    // filtered.
    QTest::keyClicks(field, QStringLiteral("al-"));
    stack->pop();
    openList();
    auto *again = top()->findChild<ui::SearchField *>();
    EXPECT_EQ(again->text(), QStringLiteral("al-"));
    EXPECT_TRUE(absent(QStringLiteral("An-Nas")));
}

// The names an Indonesian types, through the search field over the real asset.
TEST(QuranSearchTest, FindsASurahByTheNameAnIndonesianTypes) {
    ui::loadFonts();
    test::ModuleBackend backend;
    ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets/data")));
    // This test needs the full asset of 114 surahs from the build directory, not the nine of the
    // fixture, so it sets up its own providers and stack. If the asset has not been built, the
    // copy fails and the test stops here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QALBENTA_BUILD_DIR "/data/app_assets/assets/data/quran_data.json"),
                            dir.filePath(QString::fromLatin1(QuranProvider::kAssetKey))));
    Preferences preferences(dir.filePath(QStringLiteral("prefs.json")));
    QuranProvider quran(preferences, dir.path());
    ASSERT_TRUE(waitUntil([&] { return !quran.isLoading(); }));
    ASSERT_EQ(quran.surahs().size(), 114);
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    AudioProvider audio(backend, http, preferences, dir.filePath(QStringLiteral("cache")));
    test::NoOpener opener;
    ShareHelper share{opener};
    auto *base = new QWidget;
    auto stack = std::make_unique<ui::LayerStack>(base);
    stack->resize(1280, 720);
    stack->show();
    openQuranScreen(base, quran, audio, share);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<QuranScreen *>(stack->top()) && stack->top()->isVisible(); }));
    auto *field = stack->top()->findChild<ui::SearchField *>();
    ASSERT_TRUE(field);

    const struct {
        const char *typed, *found;
    } cases[] = {
        {"yasin", "Yasin"},         {"at-taubah", "At-Taubah"}, {"al-lahab", "Al-Lahab"},   {"Quraisy", "Quraisy"},
        {"asy-syams", "Asy-Syams"}, {"al-lail", "Al-Lail"},     {"al-kausar", "Al-Kausar"},
    };
    // Clearing the field brings the whole list back between cases, so each name is searched from
    // the same start. The typed forms differ from the shown ones in case too, as yasin and Yasin
    // do.
    for (const auto &c : cases) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_TRUE(waitUntil([&] { return findByName<SurahCard>(stack->top(), QString::fromLatin1(c.found)); }))
            << c.typed;
        // Finding the card alone would prove little, since it may be built in the unfiltered list
        // as well. Al-Fatihah matches none of the typed names, so its absence shows that the
        // filter is in force.
        EXPECT_TRUE(waitUntil([&] { return !findByName<SurahCard>(stack->top(), QStringLiteral("Al-Fatihah")); }))
            << c.typed;
    }
    while (stack->pop()) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stack.reset();
    audio.dispose();
}

TEST_F(QuranScreenTest, ChipsFilterAndTheChosenChipStaysChosen) {
    openList();
    auto *juz = shown<ui::ChoiceChip>(QStringLiteral("Juz 'Amma (Juz 30)"));
    ASSERT_TRUE(juz);
    juz->click();
    EXPECT_EQ(quran->selectedCategory(), QStringLiteral("juz_30"));
    EXPECT_TRUE(absent(QStringLiteral("Al-Baqarah")));
    // A second click on a plain checkable button would uncheck it. A category has to stay chosen,
    // so the chip remains checked and the one for all surahs does not come back.
    juz->click();
    EXPECT_TRUE(juz->isChecked());
    EXPECT_FALSE(shown<ui::ChoiceChip>(QStringLiteral("Semua Surah"))->isChecked());
    // Reopened, the last visit's category is still chosen.
    stack->pop();
    openList();
    EXPECT_TRUE(shown<ui::ChoiceChip>(QStringLiteral("Juz 'Amma (Juz 30)"))->isChecked());
}

TEST_F(QuranScreenTest, EveryCardCarriesItsGroupLabel) {
    openList();
    const struct {
        const char *name;
        QString label;
    } cases[] = {
        {"Al-Baqarah", QStringLiteral("Surah Pilihan Harian")},
        {"An-Naba'", QStringLiteral("Juz 'Amma (Juz 30)")},
    };
    for (const auto &c : cases) {
        auto *card = shown<SurahCard>(QString::fromLatin1(c.name));
        ASSERT_TRUE(card) << c.name;
        EXPECT_TRUE(findByName<ui::Text>(card, c.label)) << c.name;
    }
    // A surah neither chosen nor in Juz 'Amma belongs to no group.
    auto *tawbah = shown<SurahCard>(QStringLiteral("At-Taubah"));
    ASSERT_TRUE(tawbah);
    EXPECT_FALSE(findByName<ui::Text>(tawbah, QStringLiteral("Surah Pilihan Harian")));
    EXPECT_FALSE(findByName<ui::Text>(tawbah, QStringLiteral("Juz 'Amma (Juz 30)")));
    // Quraisy has no surah recitation, so no audio chip.
    auto *quraysh = shown<SurahCard>(QStringLiteral("Quraisy"));
    ASSERT_TRUE(quraysh);
    EXPECT_FALSE(findByName(quraysh, QStringLiteral("Audio")));
}

TEST_F(QuranScreenTest, PlayAllStartsJuzAmmaOpensTheReaderAndTheBannerFollows) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    openList();
    // Kept so that closing the reader can be shown to return to this same page and not to a new
    // list.
    QWidget *list = top();
    button(QStringLiteral("Putar Semua Berurutan"))->click();
    const QString firstTitle = QStringLiteral("Surah An-Naba' (78) • ") + QuranTexts::reciterLabel();
    EXPECT_TRUE(snack(QStringLiteral("Memulai Play All Juz 'Amma: ") + firstTitle));
    ASSERT_TRUE(reader());
    EXPECT_EQ(reader()->currentSurah().nomor, 78);
    // 106 has no surah recitation and is left out.
    ASSERT_EQ(audio->playlist().size(), 5);
    EXPECT_TRUE(shown(QStringLiteral("Mode Play All Urut (1/5)")));

    stack->close(reader());
    ASSERT_TRUE(waitUntil([&] { return top() == list; }));
    EXPECT_TRUE(shown(QStringLiteral("PLAY ALL JUZ 'AMMA (1/5)")));
    // At the first item there is nothing to step back to; the button becomes enabled once the
    // playlist reaches index 1.
    EXPECT_FALSE(button(QStringLiteral("Surah Sebelumnya"))->isEnabled());
    // The playlist moves on by itself; the banner and the cards follow.
    ASSERT_TRUE(waitUntil([&] { return audio->playlistIndex() == 1; }));
    EXPECT_TRUE(shown(QStringLiteral("PLAY ALL JUZ 'AMMA (2/5)")));
    EXPECT_TRUE(button(QStringLiteral("Surah Sebelumnya"))->isEnabled());
    button(QStringLiteral("Hentikan"))->click();
    EXPECT_TRUE(shown(QStringLiteral("Putar Seluruh Juz 'Amma (Play All Urut)")));
    EXPECT_FALSE(audio->isPlaylistMode());
}

TEST_F(QuranScreenTest, HoldingTheAudioChipPlaysJuzAmmaFromThatSurah) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    openList();
    auto *card = shown<SurahCard>(QStringLiteral("Al-Ikhlas"));
    ASSERT_TRUE(card);
    auto *chip = findByName<HoldButton>(card, QStringLiteral("Audio"));
    ASSERT_TRUE(chip);
    // The button is pressed and not released, so the reader has to open from the hold itself while
    // the button is still down. The release comes afterwards, and the checks below show that it
    // does not disturb what the hold started.
    QTest::mousePress(chip, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reader() != nullptr; }));
    QTest::mouseRelease(chip, Qt::LeftButton);
    EXPECT_EQ(reader()->currentSurah().nomor, 112);
    // The playable surahs of Juz 'Amma in the test asset are 78, 100, 105, 112 and 114, which puts
    // 112 at index 3.
    EXPECT_EQ(audio->playlistIndex(), 3);
    EXPECT_EQ(audio->currentAudioId(), QStringLiteral("quran-112"));
    EXPECT_TRUE(snack(QStringLiteral("Memulai Play All Juz 'Amma: Surah Al-Ikhlas (112) • ") + QuranTexts::reciterLabel()));
}

TEST_F(QuranScreenTest, AChipTapEndsThePlaylistAndASurahPlayedToItsEndStaysCurrent) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // The longer recording leaves time to see the card marked as playing before the surah reaches
    // its end, which the second half of the test waits for.
    serve(QStringLiteral("/surah/1.mp3"), 2500);
    // A playlist is started first so that the tap on the chip has one to end: the single surah
    // must replace it and the banner must return to its idle text.
    test::await(audio->startPlaylist(QuranTexts::juzAmmaPlaylist(quran->juzAmmaSurahs()), 0));
    openList();
    auto *card = shown<SurahCard>(QStringLiteral("Al-Fatihah"));
    ASSERT_TRUE(card);
    findByName<QAbstractButton>(card, QStringLiteral("Audio"))->click();
    ASSERT_TRUE(playing(QStringLiteral("quran-1")));
    EXPECT_FALSE(audio->isPlaylistMode());
    EXPECT_TRUE(shown(QStringLiteral("Putar Seluruh Juz 'Amma (Play All Urut)")));
    EXPECT_TRUE(waitUntil([&] { return findByName(card, QStringLiteral("DIPUTAR")) != nullptr; }));
    // Played to its end: still current, paused-looking, the bar still up.
    ASSERT_TRUE(waitUntil([&] { return audio->playerState() == State::Completed; }));
    EXPECT_TRUE(waitUntil([&] { return findByName(card, QStringLiteral("JEDA")) != nullptr; }));
    EXPECT_TRUE(shown(QuranTexts::reciterLabel()));
    EXPECT_TRUE(button(QStringLiteral("Putar")));
}

TEST_F(QuranScreenTest, AListOpenedDuringJuzAmmaScrollsToThePlayingCard) {
    // A recording that cannot start is not left current.
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // In a window this low the last card lies below the first view, so it can be seen only if the
    // list has scrolled. The position is checked too, so that a card visible without scrolling
    // would not pass.
    stack->resize(1280, 420);
    test::await(audio->startPlaylist(QuranTexts::juzAmmaPlaylist(quran->juzAmmaSurahs()), 4));
    ASSERT_EQ(audio->currentAudioId(), QStringLiteral("quran-114"));
    openList();
    ui::VirtualList *list = listOf(top());
    ASSERT_TRUE(waitUntil([&] {
        auto *card = findByName<SurahCard>(top(), QStringLiteral("An-Nas"));
        return card && inView(list, card) && list->scrollPosition() > 0;
    }));
}

TEST_F(QuranScreenTest, TheBasmalaStandsBeforeEveryVerseOneButInAlFatihahAndAtTaubah) {
    for (int nomor : {1, 9, 112}) {
        SCOPED_TRACE(nomor);
        ASSERT_TRUE(openReader(nomor));
        // Waiting for the first verse makes the next check meaningful: the basmala is looked up
        // once, without waiting, and would be missing from any page that is not built yet.
        ASSERT_TRUE(shown(QStringLiteral("Ayat 1")));
        EXPECT_EQ(findByName(top(), QStringLiteral("Basmalah")) != nullptr, nomor == 112);
        stack->pop();
    }
}

TEST_F(QuranScreenTest, TheFooterMovesAlongTheAssetAndKeepsTheScroll) {
    openReader(1);
    EXPECT_TRUE(shown(QStringLiteral("1 / 9")));
    EXPECT_FALSE(findByName(top(), QStringLiteral("Quraisy")));
    ui::VirtualList *list = listOf(top());
    // The same list object serves both surahs, so this pointer stays in use after the step to
    // Al-Baqarah. The position is compared with a tolerance of 60 pixels and not exactly, as the
    // rows of the two surahs differ.
    list->verticalScrollBar()->setValue(300);
    button(QStringLiteral("Al-Baqarah"))->click();
    EXPECT_EQ(reader()->currentSurah().nomor, 2);
    EXPECT_TRUE(shown(QStringLiteral("Surah Al-Baqarah")));
    EXPECT_TRUE(shown(QStringLiteral("2 / 9")));
    EXPECT_NEAR(list->scrollPosition(), 300, 60);
    stack->pop();
    openReader(114);
    // The last surah of the asset has a previous button and no next one; the footer does not wrap
    // round to Al-Fatihah.
    EXPECT_TRUE(shown(QStringLiteral("114 / 9")));
    EXPECT_TRUE(button(QStringLiteral("Al-Ikhlas")));
    EXPECT_TRUE(absent(QStringLiteral("Al-Fatihah")));
}

TEST_F(QuranScreenTest, CopiesAndTheLatinToggle) {
    openReader(112);
    ASSERT_TRUE(shown(QStringLiteral("latin 112:1")));
    auto *latin = shown<QAbstractButton>(QStringLiteral("Latin: ON"));
    ASSERT_TRUE(latin);
    latin->click();
    EXPECT_TRUE(shown(QStringLiteral("Latin: OFF")));
    EXPECT_TRUE(absent(QStringLiteral("latin 112:1")));
    // The stored value is optional, and an empty optional is not equal to false. The wait
    // therefore ends only when false has really been stored, not while the key is missing.
    EXPECT_TRUE(waitUntil([&] { return preferences->boolean(QuranProvider::kShowLatinKey) == false; }));

    const SurahModel &s = surahOf(112);
    findByName<QAbstractButton>(verseCard(3), QStringLiteral("Salin Ayat"))->click();
    // Index 2 is verse 3. The verses of the test asset have transliterations that contain the word
    // latin, so the next line would catch one that got into the copied text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QuranTexts::copyAyahText(s, s.ayat[2]));
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QStringLiteral("latin")));
    EXPECT_TRUE(snack(QStringLiteral("Ayat 3 Surah Al-Ikhlas berhasil disalin")));
    button(QStringLiteral("Salin Seluruh Surah"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QuranTexts::copyFullSurahText(s));
    EXPECT_TRUE(snack(QStringLiteral("Seluruh ayat Surah Al-Ikhlas berhasil disalin")));
}

TEST_F(QuranScreenTest, TheFontSheetMovesInWholeStepsAndSaves) {
    openReader(112);
    button(QStringLiteral("Ukuran Huruf"))->click();
    ASSERT_TRUE(shown(QStringLiteral("Ukuran Huruf Bacaan")));
    EXPECT_TRUE(shown(QStringLiteral("26 pt")));
    // Sliders count steps, not points. The Arabic size runs from 20 to 44 in 12 steps, so one step
    // is 2 points; the other two run from 11 to 20 in 9 steps of 1 point. The reader is a pointer
    // to a member function, so one loop can check all three sizes.
    struct Case {
        const char *slider;
        int steps;
        double (QuranProvider::*read)() const;
        double lowest;
        double highest;
    };
    for (const Case &c : {Case{"Teks Arab", 12, &QuranProvider::arabicFontSize, 20, 44},
                          Case{"Teks Latin", 9, &QuranProvider::latinFontSize, 11, 20},
                          Case{"Terjemahan", 9, &QuranProvider::translationFontSize, 11, 20}}) {
        SCOPED_TRACE(c.slider);
        auto *slider = shown<QSlider>(QString::fromLatin1(c.slider));
        ASSERT_TRUE(slider);
        EXPECT_EQ(slider->maximum() - slider->minimum(), c.steps);
        // Going to the top first makes the move to the bottom a real change, since a slider
        // reports nothing when its value stays the same. It also leaves the Arabic size at 20,
        // where the key press below starts.
        slider->setValue(slider->maximum());
        EXPECT_EQ((*quran.*c.read)(), c.highest);
        slider->setValue(slider->minimum());
        EXPECT_EQ((*quran.*c.read)(), c.lowest);
    }
    auto *arabic = shown<QSlider>(QStringLiteral("Teks Arab"));
    // One key press is one step, from 20 to 22 points.
    QTest::keyClick(arabic, Qt::Key_Right);
    EXPECT_EQ(quran->arabicFontSize(), 22);
    EXPECT_TRUE(shown(QStringLiteral("22 pt")));
    EXPECT_TRUE(waitUntil([&] { return preferences->real(QuranProvider::kArabicFontSizeKey) == 22.0; }));
    button(QStringLiteral("Tutup"))->click();
    EXPECT_TRUE(absent(QStringLiteral("Ukuran Huruf Bacaan")));
}

// On a full HD window the largest sizes widen the verse column, rather than
// putting fewer of the larger words on each line; the tool row and the
// footer stay aligned with it.
TEST_F(QuranScreenTest, TheLargestSizesWidenTheVerseColumnOnAWideWindow) {
    stack->resize(1920, 1080);
    openReader(112);
    // The card, the chip and the button have different parents, so their edges can be compared
    // only after mapping them into the page's coordinates.
    const auto columnOf = [&](QWidget *w) {
        return QRect(w->mapTo(top(), QPoint(0, 0)), w->size());
    };
    ASSERT_TRUE(waitUntil([&] { return verseCard(1) != nullptr; }));
    EXPECT_EQ(verseCard(1)->width(), ui::kContentMaxWidth);
    button(QStringLiteral("Ukuran Huruf"))->click();
    for (const char *name : {"Teks Arab", "Teks Latin", "Terjemahan"}) {
        auto *slider = shown<QSlider>(QString::fromLatin1(name));
        ASSERT_TRUE(slider);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
    }
    button(QStringLiteral("Tutup"))->click();
    ASSERT_TRUE(absent(QStringLiteral("Ukuran Huruf Bacaan")));
    // The card is looked up again on each poll, because the list may build new cards when the
    // sizes change and an older pointer could be stale.
    ASSERT_TRUE(waitUntil([&] { return verseCard(1) && verseCard(1)->width() > 1100; }))
        << (verseCard(1) ? verseCard(1)->width() : 0);
    const QRect card = columnOf(verseCard(1));
    const QRect chip = columnOf(shown(QStringLiteral("Latin: ON")));
    EXPECT_NEAR(chip.left(), card.left(), 1);
    const QRect murottal = columnOf(shown(QStringLiteral("Murottal")));
    EXPECT_NEAR(murottal.right(), card.right(), 1);
}

TEST_F(QuranScreenTest, PerVersePlaylistFollowsEachVerseAndEnds) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // Surah 9 has no verse recordings, so the button has to report that and leave nothing current,
    // instead of starting an empty playlist.
    openReader(9);
    button(QStringLiteral("Putar Per Ayat Berurutan"))->click();
    EXPECT_TRUE(snack(QStringLiteral("Audio per ayat belum tersedia untuk surah ini")));
    EXPECT_FALSE(audio->currentAudioId());
    stack->pop();

    openReader(112);
    button(QStringLiteral("Putar Per Ayat Berurutan"))->click();
    EXPECT_TRUE(snack(QStringLiteral("Memutar per ayat Surah Al-Ikhlas secara berurutan")));
    for (int ayah = 1; ayah <= 4; ++ayah) {
        SCOPED_TRACE(ayah);
        EXPECT_TRUE(waitUntil([&] { return cardPlaying(ayah); }));
    }
    // After the last verse the bar goes and no card stays lit.
    ASSERT_TRUE(waitUntil([&] { return !audio->currentAudioId(); }));
    EXPECT_TRUE(absent(QStringLiteral("Mode Play All Urut (4/4)")));
    for (int ayah = 1; ayah <= 4; ++ayah)
        EXPECT_FALSE(cardPlaying(ayah));
}

TEST_F(QuranScreenTest, AVerseTappedDuringThePlaylistPlaysAloneAndPauseKeepsThePlaylist) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // Thirty seconds keep verses 5 and 3 from ending during the test, so the playlist cannot move
    // on between a check and the next click.
    serve(QStringLiteral("/verse/114/5.mp3"), 30000);
    serve(QStringLiteral("/verse/114/3.mp3"), 30000);
    openReader(114);
    // All six verses of 114 have audio, so index 4 is verse 5.
    test::await(audio->startPlaylist(QuranTexts::versePlaylist(surahOf(114)), 4));
    ASSERT_TRUE(playing(QStringLiteral("quran-114-5")));
    ASSERT_TRUE(waitUntil([&] { return cardPlaying(5); }));
    // Pausing the playing verse keeps the playlist; the card goes quiet.
    findByName<QAbstractButton>(verseCard(5), QStringLiteral("Jeda Audio Ayat"))->click();
    ASSERT_TRUE(waitUntil([&] { return audio->playerState() == State::Paused; }));
    EXPECT_TRUE(audio->isPlaylistMode());
    EXPECT_TRUE(waitUntil([&] { return !cardPlaying(5); }));

    findByName<QAbstractButton>(verseCard(3), QStringLiteral("Dengarkan Ayat"))->click();
    ASSERT_TRUE(playing(QStringLiteral("quran-114-3")));
    // Playing another verse from its card ends the playlist, unlike the pause above. The title of
    // a verse played alone has no reciter in it, whereas a playlist title does; the reciter is
    // shown by a label of its own.
    EXPECT_FALSE(audio->isPlaylistMode());
    EXPECT_EQ(audio->currentTitle(), QStringLiteral("QS. An-Nas : Ayat 3"));
    EXPECT_TRUE(shown(QuranTexts::reciterLabel()));
    EXPECT_TRUE(waitUntil([&] { return cardPlaying(3); }));
}

TEST_F(QuranScreenTest, TheReaderFollowsThePlaylistToItsSurah) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // The long recording holds the playlist on 105, so any change of surah in the reader comes
    // from following it and not from the playlist moving on.
    serve(QStringLiteral("/surah/105.mp3"), 30000);
    test::await(audio->startPlaylist(QuranTexts::juzAmmaPlaylist(quran->juzAmmaSurahs()), 2));
    ASSERT_EQ(audio->currentAudioId(), QStringLiteral("quran-105"));
    // Opened on another surah, the reader moves to the playing one.
    SurahDetailScreen *r = openReader(100);
    ASSERT_TRUE(waitUntil([&] { return r->currentSurah().nomor == 105; }));
    // Stepping away while it plays brings the reader straight back.
    button(QStringLiteral("Quraisy"))->click();
    EXPECT_TRUE(waitUntil([&] { return r->currentSurah().nomor == 105; }));
    EXPECT_TRUE(shown(QStringLiteral("Surah Al-Fil")));
}

TEST_F(QuranScreenTest, JuzAmmaFromTheReaderMovesOnWhenTheSurahEnds) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    SurahDetailScreen *r = openReader(100);
    button(QStringLiteral("Putar Urut Juz 'Amma"))->click();
    EXPECT_TRUE(snack(QStringLiteral("Memulai Play All Juz 'Amma dari Surah Al-‘Adiyat")));
    EXPECT_EQ(audio->playlistIndex(), 1);
    // 100 ends; 106 has no recitation, so 105 is next.
    ASSERT_TRUE(waitUntil([&] { return r->currentSurah().nomor != 100; }));
    EXPECT_EQ(r->currentSurah().nomor, 105);
    // A surah reached by the playlist is read from its top, whereas a step with the footer keeps
    // the scroll position.
    EXPECT_TRUE(waitUntil([&] { return listOf(r)->scrollPosition() == 0; }));
}

// The verses shown in the reader's view, first and last.
struct Shown {
    int first = 0;
    int last = 0;
};

// Al-Baqarah to its last verse by the keyboard alone: the reader opens with
// its verses holding the focus, each PageDown reads on without leaving a
// verse unseen, and End and Home go to either end.
TEST_F(QuranScreenTest, AlBaqarahIsReadToItsLastVerseByThePageKeys) {
    // Qt reports a focus widget only for the active window, so the window has to be active before
    // the test can ask where the focus is or send keys to it.
    stack->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    openReader(2);
    ui::VirtualList *list = listOf(top());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() && top()->isAncestorOf(QApplication::focusWidget()); }));
    auto shown = [&] {
        Shown s{1000, 0};
        // First starts above any verse number and last at 0, so with no card in view last stays 0
        // and the loop below skips its comparison. The number is read from the card's name: the
        // part of Ayat 12 after its first five characters is 12.
        for (VerseCard *card : top()->findChildren<VerseCard *>()) {
            if (!inView(list, card))
                continue;
            const int ayah = card->accessibleName().mid(5).toInt();
            s.first = std::min(s.first, ayah);
            s.last = std::max(s.last, ayah);
        }
        return s;
    };
    int pages = 0;
    // The limit of 1000 pages turns a list that stops moving into a failure instead of an endless
    // loop.
    for (; !inView(list, verseCard(286)) && pages < 1000; ++pages) {
        const Shown before = shown();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        const Shown after = shown();
        if (before.last > 0) {
            // The last verse seen before the key has to be in view after it. With verses 10 to 13
            // showing, the next page may begin at 13 but not at 14. A verse taller than the view
            // passes too, since first and last may then stay the same.
            ASSERT_LE(after.first, before.last) << "skipped past verse " << before.last;
            ASSERT_GE(after.last, before.last);
        }
    }
    ASSERT_TRUE(inView(list, verseCard(286)));
    // Guards against reaching the end in a few large jumps, which the paging is not meant to make.
    EXPECT_GT(pages, 20);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_FALSE(inView(list, verseCard(286)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_TRUE(inView(list, verseCard(286)));
    EXPECT_EQ(list->scrollPosition(), list->maximumScroll());
}

// With the focus moved up to the title bar, the keys still scroll the text.
TEST_F(QuranScreenTest, ThePageKeysScrollTheVersesFromTheTitleBarToo) {
    stack->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    openReader(2);
    ui::VirtualList *list = listOf(top());
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() && top()->isAncestorOf(QApplication::focusWidget()); }));
    // Steps the focus backwards until it reaches the copy button in the title bar. The limit stops
    // the loop if the button is not in the focus order, and the assertion after it then fails.
    for (int i = 0; i < 40 && QApplication::focusWidget()->accessibleName() != QStringLiteral("Salin Seluruh Surah");
         ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("Salin Seluruh Surah"));
    const int before = list->scrollPosition();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    // More than half a view is required, so a scroll of a line or two does not count as paging.
    EXPECT_GT(list->scrollPosition(), before + list->viewport()->height() / 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_TRUE(waitUntil([&] { return inView(list, verseCard(286)); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(list->scrollPosition(), 0);
    // The focus stays where the user put it.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("Salin Seluruh Surah"));
}

// Narrow and at the largest sizes, where the guess is furthest off and the
// cards built on the way move the most.
TEST_F(QuranScreenTest, AFarVerseIsReachedByTheGuessThenTheCard) {
    stack->resize(420, 720);
    // These are the upper ends of the three font sliders, so the cards are as tall as a user can
    // make them.
    test::await(quran->updateFontSizes(44, 20, 20));
    openReader(2);
    ui::VirtualList *list = listOf(top());
    // Verse 282 has no card yet, so scrolling to it cannot start from the card's position and has
    // to begin with an estimate from the verse number.
    EXPECT_FALSE(verseCard(282));
    // Only the rows near the view are built.
    EXPECT_LT(top()->findChildren<VerseCard *>().size(), 40);
    serve(QStringLiteral("/verse/2/282.mp3"), 30000);
    // Index 281 is verse 282. The recording is routed just before with 30 seconds of silence, so
    // the verse stays current while the list settles.
    test::await(audio->startPlaylist(QuranTexts::versePlaylist(surahOf(2)), 281));
    ASSERT_TRUE(waitUntil([&] { return inView(list, verseCard(282)); }));
    // It settles with the card's top near the upper part of the view.
    ASSERT_TRUE(waitUntil([&] {
        QWidget *card = verseCard(282);
        // The target is 15 percent of the view's height from the top, within 24 pixels. In a view
        // 600 pixels high the card's top would have to come to rest between 66 and 114.
        return card && std::abs(card->y() - static_cast<int>(list->viewport()->height() * 0.15)) < 24;
    }));
    // Even after the long way down, the cards passed on the way have not been kept: fewer than 40
    // of the 286 exist.
    EXPECT_LT(top()->findChildren<VerseCard *>().size(), 40);
}

// The reader's chip clicked with the mouse takes no focus: the next Space
// goes where the focus was, and the choice stays as the click left it.
TEST_F(QuranScreenTest, AClickedChipIsNotFlippedBackByTheNextSpace) {
    stack->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return stack->isActiveWindow(); }));
    openReader(112);
    auto *latin = shown<QAbstractButton>(QStringLiteral("Latin: ON"));
    ASSERT_TRUE(latin);
    QTest::mouseClick(latin, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return preferences->boolean(QuranProvider::kShowLatinKey) == false; }));
    EXPECT_EQ(latin->accessibleName(), QStringLiteral("Latin: OFF"));
    EXPECT_FALSE(latin->hasFocus());
    // Where the focus is depends on the page, and there may be none, in which case no key is sent.
    // What matters is that Space does not reach the chip and turn the transliteration on again.
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(quran->showLatin());
    EXPECT_EQ(preferences->boolean(QuranProvider::kShowLatinKey), std::optional<bool>(false));
}

} // namespace
} // namespace qalbenta
