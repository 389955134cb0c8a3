/*
 * Drives the dua list and detail pages as a user would, by typing and clicking, and checks what
 * they show against the state objects behind them. Each test opens the list through open() and
 * finds controls by name, mostly in the top layer of the stack. A press goes from a card to
 * DoaProvider or AudioProvider and the page follows their state, so checks after a download, a
 * player change or a page change poll with a time limit. Filters and marks live in DoaProvider,
 * which lets a test set them before open().
 */
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/audio_provider.h"
#include "providers/doa_provider.h"
#include "support/audio_output.h"
#include "support/find.h"
#include "support/loopback_http_server.h"
#include "support/module_backend.h"
#include "support/mp3_fixture.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/wait.h"
#include "ui/chips.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/search_field.h"
#include "ui/text.h"
#include "ui/type.h"
#include "views/common/share_helper.h"
#include "views/doa/doa_screen.h"
#include "views/doa/doa_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;
using State = AudioProvider::PlayerState;

const QString kSapuJagad = QStringLiteral("doa-sapu-jagad");

// The list page in a layer stack of its own, over real state objects: the
// preference file in a temporary home, the real audio back end, the dua and
// verse archives on loopback, and the shipped recording in the asset folder.
class DoaScreenTest : public ::testing::Test {
protected:
    // The order matters: the hosts point at the loopback server and the shipped file is on disk
    // before DoaProvider is built, because a record's offline flag depends on that file existing
    // when the catalogue is made. The audio back end gets the same asset folder, so flag and
    // playback refer to one file.
    void SetUp() override {
        ui::loadFonts();
        ASSERT_TRUE(backend.loaded()) << backend.error().toStdString();
        env.set("QALBENTA_DUA_AUDIO_HOST", server.origin().toUtf8());
        env.set("QALBENTA_VERSE_AUDIO_HOST", server.origin().toUtf8());
        const QString assets = home.filePath(QStringLiteral("app"));
        ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("/assets/audio")));
        QFile shipped(assets + QStringLiteral("/assets/audio/sample_doa_sapujagad.mp3"));
        ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
        shipped.write(test::silentMp3(3000));
        shipped.close();
        backend.setAssetFolder(assets);
        doas = std::make_unique<DoaProvider>(prefs, assets);
        audio = std::make_unique<AudioProvider>(backend, http, prefs, home.filePath(QStringLiteral("cache")));
        base = new QWidget;
        stack = std::make_unique<ui::LayerStack>(base);
        stack->resize(1280, 720);
        stack->show();
    }
    // The pages work on doas, audio and share, so they must go first. Popped layers may wait for
    // deferred deletion, and sending those events now destroys them while the providers still
    // exist; only then is the audio provider disposed.
    void TearDown() override {
        while (stack->pop()) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stack.reset();
        audio->dispose();
    }

    void open() {
        openDoaScreen(base, *doas, *audio, share, [this](QWidget *) { ++moodOpened; });
        ASSERT_TRUE(waitUntil([&] { return stack->top() && stack->top()->isVisible(); }));
    }
    // Throws on an unknown id, since a reference has no null to return, and gtest reports the
    // exception as a failure. The result is the provider's own record, so later marks show through
    // it.
    const DoaModel &record(const QString &id) const {
        for (const auto &d : doas->doas()) {
            if (d->id() == id)
                return *d;
        }
        throw std::runtime_error("no such doa");
    }
    // Polls for up to five seconds and returns null if nothing turned up. Without a given parent
    // it asks for the top layer on every poll, so a page that opens in the meantime is searched as
    // well.
    template <typename W = QWidget> W *shown(const QString &name, QWidget *within = nullptr) {
        W *w = nullptr;
        waitUntil([&] { return (w = findByName<W>(within ? within : stack->top(), name)) != nullptr; }, 5000);
        return w;
    }
    ui::Panel *card(const QString &title) { return shown<ui::Panel>(title); }
    // A missing card must end here: passing null on would make shown() search the whole page and
    // return another card's button.
    QAbstractButton *cardButton(const QString &title, const QString &name) {
        ui::Panel *c = card(title);
        return c ? shown<QAbstractButton>(name, c) : nullptr;
    }
    // Looks in the top layer only, so a name still present on a page below counts as gone.
    bool gone(const QString &name) {
        return waitUntil([&] { return findByName(stack->top(), name) == nullptr; }, 3000);
    }
    // Waits longer than the other helpers because some of its texts appear only after a whole
    // served download.
    bool snackBar(const QString &text) {
        return waitUntil([&] { return stack->snackBarText() == text; }, 10000);
    }
    // A recording that takes the better part of a second to arrive.
    void serveSlowly(const QString &path) {
        // The reply goes out in chunks of 6000 bytes, 120 ms apart, which leaves time to see the
        // download running and to press again.
        test::ScriptedReply reply;
        reply.body = test::silentMp3(3000);
        reply.chunkBytes = 6000;
        reply.chunkDelayMs = 120;
        server.route(path, reply);
    }

    test::LoopbackHttpServer server;
    test::ScopedEnv env;
    // prefs needs home, http needs manager and share needs opener, so each must stay declared
    // after the one it uses.
    QTemporaryDir home;
    Preferences prefs{home.filePath(QStringLiteral("prefs.json"))};
    test::ModuleBackend backend;
    QNetworkAccessManager manager;
    HttpClient http{&manager};
    test::NoOpener opener;
    ShareHelper share{opener};
    std::unique_ptr<DoaProvider> doas;
    std::unique_ptr<AudioProvider> audio;
    QWidget *base = nullptr;
    std::unique_ptr<ui::LayerStack> stack;
    int moodOpened = 0;
};

TEST_F(DoaScreenTest, ANoMatchSearchAndAnEmptyFavouritesListSayWhy) {
    open();
    const QString first = doas->doas().front()->title();
    ASSERT_TRUE(card(first));
    auto *search = shown<ui::SearchField>(QStringLiteral("Cari doa (misal: makan, tidur, safar, cemas)..."));
    ASSERT_TRUE(search);
    QTest::keyClicks(search, QStringLiteral("zzqx"));
    EXPECT_EQ(doas->searchQuery(), QStringLiteral("zzqx"));
    EXPECT_TRUE(shown(QStringLiteral("Doa tidak ditemukan")));
    EXPECT_TRUE(shown(QStringLiteral("Coba gunakan kata kunci pencarian yang lain")));
    EXPECT_TRUE(gone(first));

    shown<QAbstractButton>(QStringLiteral("Hapus Pencarian"))->click();
    EXPECT_EQ(doas->searchQuery(), QString());
    EXPECT_TRUE(card(first));

    // The temporary preference file has no marks, so the filter leaves nothing. Its message
    // differs from the search one, but the hint below it is the same.
    shown<QAbstractButton>(QStringLiteral("Lihat Doa Tersimpan"))->click();
    EXPECT_TRUE(shown(QStringLiteral("Belum ada doa yang difavoritkan")));
    EXPECT_TRUE(shown(QStringLiteral("Coba gunakan kata kunci pencarian yang lain")));
    EXPECT_TRUE(shown<QAbstractButton>(QStringLiteral("Lihat Semua Doa")));
}

// The card whose own button removes it from the list goes once the save is done.
TEST_F(DoaScreenTest, UnmarkingTheLastFavouriteEmptiesTheFavouritesList) {
    const DoaModel &doa = record(QStringLiteral("doa-bangun-tidur"));
    doas->toggleFavorite(doa.id());
    doas->toggleShowFavoritesOnly();
    open();
    QAbstractButton *unmark = cardButton(doa.title(), QStringLiteral("Hapus dari Favorit"));
    ASSERT_TRUE(unmark);
    // The press removes the card that holds this button, so unmark must not be used after it.
    QTest::mouseClick(unmark, Qt::LeftButton);
    EXPECT_TRUE(shown(QStringLiteral("Belum ada doa yang difavoritkan")));
    EXPECT_EQ(Preferences(prefs.filePath()).stringList(DoaProvider::kFavoritesKey), QStringList());
}

// Filters outlive the page; a search still in force shows in the field.
TEST_F(DoaScreenTest, AReopenedListShowsTheFiltersStillInForce) {
    doas->setSearchQuery(QStringLiteral("a"));
    doas->setCategory(DoaCategory::travel);
    open();
    auto *search = shown<ui::SearchField>(QStringLiteral("Cari doa (misal: makan, tidur, safar, cemas)..."));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->text(), QStringLiteral("a"));
    auto *travel = shown<ui::ChoiceChip>(label(DoaCategory::travel));
    ASSERT_TRUE(travel);
    EXPECT_TRUE(travel->isChecked());
    EXPECT_FALSE(shown<ui::ChoiceChip>(QStringLiteral("Semua Kategori"))->isChecked());

    // Pressing the selected chip keeps it selected.
    QTest::mouseClick(travel, Qt::LeftButton);
    EXPECT_TRUE(travel->isChecked());
    EXPECT_EQ(doas->selectedCategory(), DoaCategory::travel);
    // The first record is a funeral one, so it would come back if the second press had cleared the
    // travel filter.
    EXPECT_TRUE(gone(doas->doas().front()->title()));

    QTest::mouseClick(shown<ui::ChoiceChip>(QStringLiteral("Semua Kategori")), Qt::LeftButton);
    EXPECT_FALSE(travel->isChecked());
    EXPECT_EQ(doas->selectedCategory(), std::nullopt);
}

TEST_F(DoaScreenTest, TheMoodBannerOpensTheMoodPage) {
    open();
    shown<QAbstractButton>(QStringLiteral("Cari Doa Sesuai Suasana Hati (Cemas, Sakit, Utang)"))->click();
    EXPECT_EQ(moodOpened, 1);
}

// The second press fails at once; the first download goes on and reports.
TEST_F(DoaScreenTest, PressingDownloadTwiceFailsTheSecondOnly) {
    // The first record's recording is 156.mp3, the path slowed down below, and the route must
    // exist before the press.
    const DoaModel &doa = *doas->doas().front();
    serveSlowly(QStringLiteral("/audio/ar/156.mp3"));
    open();
    QAbstractButton *download = cardButton(doa.title(), QStringLiteral("Unduh Audio Doa"));
    ASSERT_TRUE(download);
    QTest::mouseClick(download, Qt::LeftButton);
    // The second press must fall while the first download runs, or it would not be refused.
    ASSERT_TRUE(waitUntil([&] { return audio->isDownloading(); }));
    QTest::mouseClick(download, Qt::LeftButton);
    // Read without waiting, because the refusal is reported within the click itself; the first
    // download's message then replaces it.
    EXPECT_EQ(stack->snackBarText(), DoaTexts::downloadFailedMessage());
    EXPECT_TRUE(audio->isDownloading());
    EXPECT_TRUE(snackBar(DoaTexts::downloadedMessage(doa.title())));
    EXPECT_TRUE(cardButton(doa.title(), QStringLiteral("Putar Audio")));
    // One request in all shows that the refused press never reached the server.
    EXPECT_EQ(server.count(QStringLiteral("/audio/ar/156.mp3")), 1);
    // Records sharing the recording keep their own audio ids.
    EXPECT_TRUE(cardButton(doas->doas()[1]->title(), QStringLiteral("Unduh Audio Doa")));
}

TEST_F(DoaScreenTest, AFailedDownloadSaysSoAndKeepsTheDownloadButton) {
    const DoaModel &doa = *doas->doas().front();
    // The error reply has a body, which must not be kept as if it were the recording.
    test::ScriptedReply missing;
    missing.status = 404;
    missing.body = "not here";
    server.route(QStringLiteral("/audio/ar/156.mp3"), missing);
    open();
    cardButton(doa.title(), QStringLiteral("Unduh Audio Doa"))->click();
    EXPECT_TRUE(snackBar(DoaTexts::downloadFailedMessage()));
    EXPECT_TRUE(cardButton(doa.title(), QStringLiteral("Unduh Audio Doa")));
    EXPECT_FALSE(audio->isDownloaded(doa.id()));
}

// The shipped recording plays without any download, and a press on another
// card switches to it.
TEST_F(DoaScreenTest, TheShippedRecordingPlaysFromItsCard) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    const DoaModel &sapuJagad = record(kSapuJagad);
    ASSERT_TRUE(sapuJagad.defaultDownloaded());
    doas->setCategory(DoaCategory::quranic);
    open();
    QAbstractButton *play = cardButton(sapuJagad.title(), QStringLiteral("Putar Audio"));
    ASSERT_TRUE(play);
    play->click();
    ASSERT_TRUE(waitUntil([&] { return audio->playerState() == State::Playing; }));
    EXPECT_EQ(audio->currentAudioId(), kSapuJagad);
    EXPECT_TRUE(cardButton(sapuJagad.title(), QStringLiteral("Jeda Audio")));
    EXPECT_TRUE(server.requests().isEmpty());
    cardButton(sapuJagad.title(), QStringLiteral("Jeda Audio"))->click();
    EXPECT_TRUE(waitUntil([&] { return audio->playerState() == State::Paused; }));
    EXPECT_TRUE(cardButton(sapuJagad.title(), QStringLiteral("Putar Audio")));
}

// The detail bar through its states: shipped and idle, playing with time and
// slider, paused, another record downloading, then available but not current.
TEST_F(DoaScreenTest, TheDetailBarFollowsThePlayerAndTheDownload) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    const DoaModel &sapuJagad = record(kSapuJagad);
    doas->setCategory(DoaCategory::quranic);
    open();
    // Kept for comparison: the detail page has opened once the top layer is another widget.
    QWidget *list = stack->top();
    ui::Panel *quranic = card(sapuJagad.title());
    ASSERT_TRUE(quranic);
    // A press near the corner lands on the card itself and not on one of its buttons, which have
    // actions of their own.
    QTest::mouseClick(quranic, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(waitUntil([&] { return stack->top() != list && stack->top()->isVisible(); }));
    QWidget *detail = stack->top();
    EXPECT_TRUE(shown(QStringLiteral("Audio Tersedia (Offline)")));
    EXPECT_TRUE(shown(QStringLiteral("Sentuh tombol putar untuk mendengarkan lafadz")));
    // Checked directly, since shown() would wait its full five seconds for something that should
    // be absent.
    EXPECT_FALSE(findByName(detail, QStringLiteral("Unduh Audio")));
    EXPECT_FALSE(findByName(detail, QStringLiteral("Posisi Audio")));

    shown<QAbstractButton>(QStringLiteral("Putar Audio"))->click();
    EXPECT_TRUE(shown(QStringLiteral("Memutar Audio Tilawah")));
    auto *slider = shown<ui::Slider>(QStringLiteral("Posisi Audio"));
    ASSERT_TRUE(slider);
    // The slider counts in milliseconds; the 3000 ms recording may be reported as anything from
    // 2700 to 3300.
    EXPECT_NEAR(slider->maximum(), 3000, 300);
    EXPECT_TRUE(gone(QStringLiteral("Sentuh tombol putar untuk mendengarkan lafadz")));
    // The time label changes during playback, so it is found by pattern among the visible texts.
    // The total may read 00:02 or 00:03, because a length just under 3000 ms falls in the second
    // below.
    auto showsTime = [&](const QString &pattern) {
        const QRegularExpression time(pattern);
        return waitUntil([&] {
            for (auto *t : detail->findChildren<ui::Text *>()) {
                if (t->isVisible() && time.match(t->text()).hasMatch())
                    return true;
            }
            return false;
        });
    };
    EXPECT_TRUE(showsTime(QStringLiteral("^00:0\\d / 00:0[23]$")));
    shown<QAbstractButton>(QStringLiteral("Jeda Audio"))->click();
    EXPECT_TRUE(shown(QStringLiteral("Audio Tersedia (Offline)")));
    EXPECT_TRUE(findByName(detail, QStringLiteral("Posisi Audio")));
    // A move of the slider seeks the player, and the time follows.
    slider->setValue(1500);
    // Allows 100 ms below the 1500 asked for. At 1500 ms the label reads 00:01, as part seconds
    // are cut off.
    EXPECT_TRUE(waitUntil([&] { return audio->position() >= std::chrono::milliseconds(1400); }));
    EXPECT_TRUE(showsTime(QStringLiteral("^00:01 / 00:0[23]$")));
    // A click on the track seeks to where it was clicked, not a step along.
    const int knob = 20;
    // The knob's centre travels from 10 px to width - 10 px, so the click goes to 10 + 0.75 *
    // (width - 20). With a width of 420 that is x = 310, and a maximum of 3000 makes the wanted
    // value 2250.
    const double wanted = 0.75 * slider->maximum();
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(knob / 2 + static_cast<int>(0.75 * (slider->width() - knob)), slider->height() / 2));
    EXPECT_NEAR(slider->value(), wanted, slider->maximum() / 50.0);
    // The player gets more room than the slider: 150 ms either way for a maximum of 3000, against
    // 60.
    EXPECT_TRUE(waitUntil([&] {
        return std::abs(static_cast<double>(audio->position().count()) - wanted) < slider->maximum() / 20.0;
    })) << audio->position().count();
    // The detail page leaves the stack here, so the detail pointer must not be used again.
    stack->pop();

    // Another record, not yet downloaded, while the shipped one stays current.
    const DoaModel &other = record(QStringLiteral("doa-bangun-tidur"));
    serveSlowly(QStringLiteral("/audio/ar/1.mp3"));
    ASSERT_TRUE(waitUntil([&] { return stack->top() == list; }));
    doas->setCategory(DoaCategory::daily);
    ui::Panel *daily = card(other.title());
    ASSERT_TRUE(daily);
    QTest::mouseClick(daily, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(waitUntil([&] { return stack->top() != list && stack->top()->isVisible(); }));
    EXPECT_TRUE(shown(QStringLiteral("Audio belum diunduh")));
    EXPECT_TRUE(shown(QStringLiteral("Unduh sekali untuk diputar tanpa kuota internet")));
    shown<QAbstractButton>(QStringLiteral("Unduh Audio"))->click();
    // Either name counts as the download state; the bar's title stays at not downloaded until the
    // file is complete.
    EXPECT_TRUE(waitUntil([&] {
        return findByName(stack->top(), QStringLiteral("Mengunduh Audio")) ||
               findByName(stack->top(), QStringLiteral("Memuat"));
    }));
    EXPECT_TRUE(findByName(stack->top(), QStringLiteral("Audio belum diunduh")));
    EXPECT_TRUE(snackBar(DoaTexts::downloadedMessage(other.title())));
    EXPECT_TRUE(shown(QStringLiteral("Audio Tersedia (Offline)")));
    EXPECT_TRUE(shown(QStringLiteral("Sentuh tombol putar untuk mendengarkan lafadz")));
    EXPECT_TRUE(shown<QAbstractButton>(QStringLiteral("Putar Audio")));
    // Downloading does not make a record current, so the slider stays away and the shipped
    // recording keeps the player.
    EXPECT_FALSE(findByName(stack->top(), QStringLiteral("Posisi Audio")));
    EXPECT_EQ(audio->currentAudioId(), kSapuJagad);
}

// A screen reader, and a test, finds every control of both pages by its name.
TEST_F(DoaScreenTest, EveryControlHasAName) {
    open();
    ASSERT_TRUE(card(doas->doas().front()->title()));
    QTest::mouseClick(card(doas->doas().front()->title()), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(shown(QStringLiteral("Salin Teks Doa")));
    int controls = 0;
    // Searches the whole stack and not just the top layer; hidden buttons are skipped because a
    // user cannot reach them.
    for (QAbstractButton *b : stack->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        ++controls;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->metaObject()->className();
    }
    // Without a least number, a page with no buttons would pass the loop unchecked.
    EXPECT_GT(controls, 15);
}

TEST_F(DoaScreenTest, TheDetailPageCopiesAndMarksItsRecord) {
    const DoaModel &doa = record(QStringLiteral("doa-masuk-masjid"));
    doas->setCategory(DoaCategory::masjid);
    open();
    ui::Panel *masjid = card(doa.title());
    ASSERT_TRUE(masjid);
    QTest::mouseClick(masjid, Qt::LeftButton, {}, QPoint(8, 8));
    QAbstractButton *copy = shown<QAbstractButton>(QStringLiteral("Salin Teks Doa"));
    ASSERT_TRUE(copy);
    copy->click();
    // The clipboard is read straight after the click, so the copy has to happen inside it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), DoaTexts::copyText(doa));
    EXPECT_TRUE(snackBar(DoaTexts::copiedMessage()));

    shown<QAbstractButton>(QStringLiteral("Simpan ke Favorit"))->click();
    EXPECT_TRUE(shown<QAbstractButton>(QStringLiteral("Hapus dari Favorit")));
    EXPECT_TRUE(doa.isFavorite());
    stack->pop();
    // The list's card holds the same record and shows the mark too.
    EXPECT_TRUE(cardButton(doa.title(), QStringLiteral("Hapus dari Favorit")));
}

} // namespace
} // namespace qalbenta
