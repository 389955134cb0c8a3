/*
 * Covers the prayers sorted by mood at three levels: the catalogue's content, the filter and copy
 * text helpers, and the page with its search, clipboard and player. The page tests open it in a
 * layer stack, with recitations served on loopback and a wrapped audio back end that records when
 * a player is created and destroyed. Cards are found by prayer title, and a card's button name
 * tells whether it offers play or pause. Tests that need sound to run are skipped without an audio
 * output.
 */
#include "data/situational_doa_data.h"
#include "support/audio_output.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/module_backend.h"
#include "support/mp3_fixture.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/wait.h"
#include "ui/chips.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/doa/situational_doa_screen.h"
#include "views/doa/situational_doa_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// Keeps the order of the items, so a comparison with expected ids checks the sorting as well.
QStringList ids(const std::vector<SituationalDoaItem> &items) {
    QStringList out;
    for (const SituationalDoaItem &i : items)
        out.append(i.id);
    return out;
}

TEST(SituationalDoaCatalogue, HoldsEightMoodsAndFifteenPrayersInMoodOrder) {
    const auto &moods = SituationalDoaData::moods();
    QStringList moodIds;
    for (const SituationalMood &m : moods) {
        moodIds.append(m.id);
        EXPECT_FALSE(m.label.isEmpty() || m.emoji.isEmpty() || m.description.isEmpty()) << m.id.toStdString();
    }
    EXPECT_EQ(moodIds, (QStringList{"cemas", "utang", "sakit", "marah", "takut", "bingung", "alam", "mustajab"}));
    // The cloud is followed by the variation selector U+FE0F, which asks for the colour form; the
    // check fails if the selector gets lost.
    EXPECT_EQ(moods.front().emoji, QString::fromUtf8("\U0001F327\uFE0F"));

    const auto doas = SituationalDoaData::doas();
    ASSERT_EQ(doas.size(), 15u);
    // Grouped by mood in the chips' order, with each mood's share.
    QStringList runs;
    // Runs in parallel with runs: counts holds how many prayers stand in the run at the same
    // index.
    QList<int> counts;
    QSet<QString> seen;
    int duaArchive = 0;
    int verseArchive = 0;
    const QRegularExpression slug(QStringLiteral("^sit-[a-z]+(-[a-z]+)*$"));
    for (const SituationalDoaItem &d : doas) {
        // A change of mood opens a new run, so a group that is split shows up twice. The order
        // cemas, utang, cemas would give three runs and fail the comparison with moodIds.
        if (runs.isEmpty() || runs.last() != d.moodId) {
            runs.append(d.moodId);
            counts.append(0);
        }
        ++counts.last();
        EXPECT_TRUE(slug.match(d.id).hasMatch()) << d.id.toStdString();
        EXPECT_FALSE(seen.contains(d.id)) << d.id.toStdString();
        seen.insert(d.id);
        for (const QString *field : {&d.title, &d.situation, &d.arabic, &d.latin, &d.translation, &d.virtue,
                                     &d.source, &d.practiceTip})
            EXPECT_FALSE(field->trimmed().isEmpty()) << d.id.toStdString();
        // An address has to end in one of the two path shapes; one that fits neither is reported
        // with its text and counted nowhere.
        if (QRegularExpression(QStringLiteral("/audio/ar/[0-9]+\\.mp3$")).match(d.audioUrl).hasMatch())
            ++duaArchive;
        else if (QRegularExpression(QStringLiteral("/data/[^/]+_128kbps/[0-9]{6}\\.mp3$")).match(d.audioUrl).hasMatch())
            ++verseArchive;
        else
            ADD_FAILURE() << "unexpected recitation address " << d.audioUrl.toStdString();
    }
    // Equality proves three things at once: moods are grouped, in chip order, and none is without
    // a prayer.
    EXPECT_EQ(runs, moodIds);
    // The shares add up to 15, as do the 13 and 2 of the archives below.
    EXPECT_EQ(counts, (QList<int>{3, 2, 2, 1, 2, 1, 2, 2}));
    EXPECT_EQ(duaArchive, 13);
    EXPECT_EQ(verseArchive, 2);
    EXPECT_TRUE(doas.front().audioUrl.endsWith(QStringLiteral("/021087.mp3")));
}

// Three prayers over two moods; the words that must not be found sit only in
// the fields the search leaves out.
std::vector<SituationalDoaItem> fixture() {
    // The strings fill the struct by position: id, mood, title, situation, Arabic,
    // transliteration, translation, virtue, source, practice tip and address. Moving a member in
    // the struct would shift them without a compile error, since these are all strings.
    return {
        {"sit-a", "cemas", "Doa Lapang Dada", "Saat gelisah", "زيتون", "Rabbisyraḥ lī ṣadrī", "Lapangkanlah dadaku",
         "Zaitun dalam keutamaan", "HR. Zaitun", "Tip", "http://a"},
        {"sit-b", "utang", "Doa Lunas Utang", "Terlilit utang piutang", "ب", "Allāhummakfinī", "Cukupkanlah aku", "v",
         "s", "t", "http://b"},
        {"sit-c", "cemas", "Doa Nabi Yunus", "Ketika hati sempit", "ج", "Lā ilāha illā anta",
         "Lepaskan aku dari hutang", "v", "s", "t", "http://c"},
    };
}

// A search looks through the prayers of every mood and the chosen one no longer counts, which is
// why "UTANG" under cemas also finds sit-b. "utang " matches inside "utang piutang", but "piutang
// " finds nothing because that text ends without a blank.
TEST(SituationalDoaTexts, FiltersByMoodOrBySearchAsTyped) {
    const struct {
        const char *mood;
        const char *query;
        QStringList expected;
    } cases[] = {
        {"cemas", "", {"sit-a", "sit-c"}},
        // Blanks alone are no search: the mood's list stays.
        {"utang", "   ", {"sit-b"}},
        // Capitals find every mood, table order kept; "hutang" holds it too.
        {"cemas", "UTANG", {"sit-b", "sit-c"}},
        {"cemas", "ALLĀHUMMA", {"sit-b"}},
        // The needle keeps its blanks.
        {"cemas", " utang", {"sit-b"}},
        {"cemas", "utang ", {"sit-b"}},
        {"cemas", "piutang ", {}},
        // Arabic, merit note and source are not searched.
        {"cemas", "zaitun", {}},
        {"cemas", "زيتون", {}},
        {"sakit", "tidak ada", {}},
    };
    const auto items = fixture();
    for (const auto &c : cases) {
        // The query goes in as typed, with no trimming beforehand; the cases with a leading or
        // trailing blank depend on that.
        EXPECT_EQ(ids(SituationalDoaTexts::filteredDoas(items, QString::fromUtf8(c.mood), QString::fromUtf8(c.query))),
                  c.expected)
            << c.mood << " / '" << c.query << "'";
    }
}

// The second fixture item has the one-letter texts v, s and t. The first two must come out as "v
// (s)", and t, the practice tip, must be absent.
TEST(SituationalDoaTexts, CopyTextLeavesOutThePracticeTip) {
    const SituationalDoaItem item = fixture()[1];
    EXPECT_EQ(SituationalDoaTexts::copyText(item), QStringLiteral("Doa Lunas Utang\n"
                                                                  "(Terlilit utang piutang)\n"
                                                                  "\n"
                                                                  "ب\n"
                                                                  "\n"
                                                                  "Allāhummakfinī\n"
                                                                  "\n"
                                                                  "Artinya:\n"
                                                                  "\"Cukupkanlah aku\"\n"
                                                                  "\n"
                                                                  "Faedah & Sumber:\n"
                                                                  "v (s)\n"
                                                                  "\n"
                                                                  "Dibagikan dari aplikasi Qalbenta (Doa & Sunnah)\n"));
}

// The real back end's player, watched for its release.
class WatchedPlayer final : public AudioPlayer {
public:
    // Takes over the real player but only borrows the flag, which therefore has to outlive this
    // object.
    WatchedPlayer(std::unique_ptr<AudioPlayer> real, bool *released) : real_(std::move(real)), released_(released) {}
    // The flag is raised by destruction alone; a call to stop() leaves it as it was.
    ~WatchedPlayer() override { *released_ = true; }
    // The listener is handed to the real player, so its reports reach the page without passing
    // through this wrapper.
    void setListener(Listener *listener) override { real_->setListener(listener); }
    void play(const AudioSource &source, Started started) override { real_->play(source, std::move(started)); }
    void pause() override { real_->pause(); }
    void resume() override { real_->resume(); }
    void seek(qint64 positionMs) override { real_->seek(positionMs); }
    void stop() override { real_->stop(); }

private:
    std::unique_ptr<AudioPlayer> real_;
    bool *released_;
};

// Stands in for the back end the page is given and counts the players it asks for. One flag serves
// all players, so released speaks for the latest one only as long as no older player is still
// alive.
class WatchedBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &folder) override { real.setAssetFolder(folder); }
    std::unique_ptr<AudioPlayer> createPlayer() override {
        ++created;
        // Lowered again for a new player, so that an earlier release cannot be mistaken for this
        // one's.
        released = false;
        auto player = real.createPlayer();
        // A failed creation is passed on as null instead of being hidden in a wrapper around
        // nothing. It still counts in created.
        return player ? std::make_unique<WatchedPlayer>(std::move(player), &released) : nullptr;
    }
    test::ModuleBackend real;
    int created = 0;
    bool released = false;
};

// These must equal the catalogue's titles letter for letter, because cards are looked up by them.
const QString kYunus = QStringLiteral("Doa Nabi Yunus dari Perut Ikan");
const QString kGelisah = QStringLiteral("Doa Pengusir Gelisah dan Duka");
const QString kSulit = QStringLiteral("Doa Dimudahkan Urusan yang Sulit");
// A card's button changes its name between these two, and the tests read the playing state from
// that.
const QString kPlay = QStringLiteral("Putar Audio Doa");
const QString kPause = QStringLiteral("Jeda Audio");

// The page in a layer stack of its own; both recitation archives are on
// loopback.
class SituationalDoaScreenTest : public ::testing::Test {
protected:
    // The hosts and the reciter folder are set before the page opens, so that its recitations are
    // looked for on the loopback server.
    void SetUp() override {
        ASSERT_TRUE(backend.real.loaded()) << backend.real.error().toStdString();
        ui::loadFonts();
        env.set("QALBENTA_DUA_AUDIO_HOST", server.origin().toUtf8());
        env.set("QALBENTA_VERSE_AUDIO_HOST", server.origin().toUtf8());
        env.set("QALBENTA_VERSE_RECITER", "Reciter_128kbps");
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(1280, 720);
        stack->show();
        openSituationalDoaScreen(base, backend, share);
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
        // The top layer is the page itself; the typed pointer gives the tests playingId() and
        // isPlaying().
        screen = qobject_cast<SituationalDoaScreen *>(stack->top());
        ASSERT_NE(screen, nullptr);
    }
    // Closes what is still open, then runs the pending deletions before the stack goes. After a
    // test that closed the page itself, the loop ends at once.
    void TearDown() override {
        while (stack->pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
    }
    // Sets a silent recording for one numbered recitation. Here 120 belongs to kGelisah and 139 to
    // kSulit; verse paths are never routed, which the failure test relies on.
    void serve(int item, int durationMs) {
        test::ScriptedReply reply;
        reply.body = test::silentMp3(durationMs);
        reply.headers = {{"Content-Type", "audio/mpeg"}};
        server.route(QStringLiteral("/audio/ar/%1.mp3").arg(item), reply);
    }
    QWidget *card(const QString &title) { return findByName(stack.get(), title); }
    // The card's play button once it carries that name.
    QAbstractButton *playButton(const QString &title, const QString &name, int timeoutMs = 10000) {
        QAbstractButton *b = nullptr;
        // The card is looked up afresh on each pass, so a list rebuilt during the wait leaves no
        // stale pointer behind. When time runs out the result is nullptr.
        waitUntil([&] { return card(title) && (b = findByName<QAbstractButton>(card(title), name)) != nullptr; },
                  timeoutMs);
        return b;
    }
    // A failed ASSERT in a helper leaves only the helper: a missing button marks the test as
    // failed, and the test body goes on.
    void click(QAbstractButton *button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ui::SearchField *search() { return stack->findChild<ui::SearchField *>(); }

    test::ScopedEnv env;
    test::LoopbackHttpServer server;
    // Declared before stack and so destroyed after it: a player freed late with the page still
    // writes to this object's flag.
    WatchedBackend backend;
    test::NoOpener opener;
    ShareHelper share{opener};
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
    SituationalDoaScreen *screen = nullptr;
};

TEST_F(SituationalDoaScreenTest, SearchHidesTheMoodsAndClearingBringsThemBack) {
    // The chip's name has the emoji before the label, the header's name is the label alone. The
    // two can thus be told apart in the checks below.
    click(findByName<QAbstractButton>(stack.get(), QString::fromUtf8("💸 Utang & Rezeki")));
    ASSERT_TRUE(waitUntil([&] { return card(QStringLiteral("Doa Dilunasi Utang")) && !card(kYunus); }));
    EXPECT_NE(findByName(stack.get(), QStringLiteral("Utang & Rezeki")), nullptr);

    // Blanks hide chips and header and offer the clear button, but the
    // mood's prayers stay.
    QTest::keyClicks(search(), QStringLiteral("  "));
    // The strip remains in the widget tree while hidden, so its visibility is checked instead of
    // its existence.
    ASSERT_TRUE(waitUntil([&] { return !stack->findChild<ui::ChipStrip *>()->isVisible(); }));
    EXPECT_EQ(findByName(stack.get(), QStringLiteral("Utang & Rezeki")), nullptr);
    EXPECT_NE(findByName(stack.get(), QStringLiteral("Hapus Pencarian")), nullptr);
    EXPECT_NE(card(QStringLiteral("Doa Dilunasi Utang")), nullptr);

    // Text that matches nothing replaces the blanks, and now the mood's cards have to give way to
    // the message.
    search()->setText(QStringLiteral("tak ada doa begini"));
    EXPECT_TRUE(waitUntil([&] { return findByName(stack.get(), QStringLiteral("Tidak ada doa yang cocok dengan pencarian.")); }));
    EXPECT_EQ(card(QStringLiteral("Doa Dilunasi Utang")), nullptr);

    click(findByName<QAbstractButton>(stack.get(), QStringLiteral("Hapus Pencarian")));
    ASSERT_TRUE(waitUntil([&] { return stack->findChild<ui::ChipStrip *>()->isVisible(); }));
    EXPECT_TRUE(search()->text().isEmpty());
    // The mood chosen before the search is still in force: its header and prayers return, not
    // those of the first mood.
    EXPECT_NE(findByName(stack.get(), QStringLiteral("Utang & Rezeki")), nullptr);
    EXPECT_NE(card(QStringLiteral("Doa Berlindung dari Beban Utang")), nullptr);
    EXPECT_EQ(findByName(stack.get(), QStringLiteral("Tidak ada doa yang cocok dengan pencarian.")), nullptr);
}

TEST_F(SituationalDoaScreenTest, CopiesTheCardsTextAndConfirms) {
    // Emptied first, so text left over from elsewhere cannot make the check pass.
    QApplication::clipboard()->clear();
    click(findByName<QAbstractButton>(card(kGelisah), QStringLiteral("Salin Teks Doa")));
    const auto doas = SituationalDoaData::doas();
    // The second catalogue entry is the prayer titled kGelisah, so the expected text comes from
    // the same record as the card.
    EXPECT_EQ(QApplication::clipboard()->text(), SituationalDoaTexts::copyText(doas[1]));
    EXPECT_EQ(stack->snackBarText(), QStringLiteral("Doa disalin ke papan klip."));
}

TEST_F(SituationalDoaScreenTest, PauseThenPlayAgainRestartsFromTheBeginning) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // Thirty seconds of sound keep the recitation from ending by itself between the clicks.
    serve(120, 30000);
    click(playButton(kGelisah, kPlay));
    ASSERT_NE(playButton(kGelisah, kPause), nullptr);
    const int fetched = server.count(QStringLiteral("/audio/ar/120.mp3"));

    click(playButton(kGelisah, kPause));
    ASSERT_NE(playButton(kGelisah, kPlay), nullptr);
    // A pause keeps the id of the prayer, unlike the natural end of a recitation, which clears it.
    EXPECT_EQ(screen->playingId(), QStringLiteral("sit-gelisah-duka"));

    click(playButton(kGelisah, kPlay));
    ASSERT_NE(playButton(kGelisah, kPause), nullptr);
    // A further request shows that the second click starts the address anew; resuming the paused
    // player would leave the count unchanged.
    EXPECT_GT(server.count(QStringLiteral("/audio/ar/120.mp3")), fetched);
}

TEST_F(SituationalDoaScreenTest, ASecondPrayerStopsTheFirst) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    serve(120, 30000);
    serve(139, 30000);
    click(playButton(kGelisah, kPlay));
    ASSERT_NE(playButton(kGelisah, kPause), nullptr);
    click(playButton(kSulit, kPlay));
    ASSERT_NE(playButton(kSulit, kPause), nullptr);
    // The timeout of 0 grants no waiting: by the time the second card shows pause, the first must
    // already be back to play.
    EXPECT_NE(playButton(kGelisah, kPlay, 0), nullptr);
    EXPECT_EQ(screen->playingId(), QStringLiteral("sit-sulit-urusan"));
}

TEST_F(SituationalDoaScreenTest, TheEndOfARecitationBringsBackThePlayIcon) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // Short enough to end during the test, yet long enough for the pause button to be seen first.
    serve(139, 1500);
    click(playButton(kSulit, kPlay));
    ASSERT_NE(playButton(kSulit, kPause), nullptr);
    // The wait is raised to 15 s, as it covers the recitation itself and the report of its end.
    ASSERT_NE(playButton(kSulit, kPlay, 15000), nullptr);
    EXPECT_FALSE(screen->playingId().has_value());
    EXPECT_FALSE(screen->isPlaying());
}

TEST_F(SituationalDoaScreenTest, AnAddressThatFailsShowsWhy) {
    // Nothing is served on the verse archive.
    click(playButton(kYunus, kPlay));
    EXPECT_TRUE(waitUntil([&] { return stack->snackBarText().startsWith(QStringLiteral("Gagal memutar audio: ")); }));
    // The message must be longer than its fixed beginning, so a reason has to follow the colon.
    EXPECT_GT(stack->snackBarText().size(), QStringLiteral("Gagal memutar audio: ").size());
    // The card must offer play again once the message is up, so the user can try once more.
    EXPECT_NE(playButton(kYunus, kPlay, 0), nullptr);
    EXPECT_FALSE(screen->isPlaying());
}

TEST_F(SituationalDoaScreenTest, ClosingThePageReleasesItsPlayer) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    serve(120, 30000);
    // The player is created when the page opens, before a first click, and there is just one.
    EXPECT_EQ(backend.created, 1);
    click(playButton(kGelisah, kPlay));
    ASSERT_NE(playButton(kGelisah, kPause), nullptr);
    // Checked during playback, so that the flag seen later can only come from closing the page.
    EXPECT_FALSE(backend.released);
    click(findByName<QAbstractButton>(stack.get(), QStringLiteral("Kembali")));
    // The page was the only layer, so going back leaves the stack empty.
    EXPECT_EQ(stack->depth(), 0);
    // The closed page goes when the loop next deletes what was left to it.
    EXPECT_TRUE(waitUntil([&] {
        // Deletions are run again on each pass, because the page may be queued for deletion only
        // after the click has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return backend.released;
    }));
}

} // namespace
} // namespace qalbenta
