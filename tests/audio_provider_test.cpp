/*
 * Drives an AudioProvider against a loopback HTTP server, a temporary home folder and the audio
 * backend module, and checks where a recording is played from, what is stored on disk and how
 * playlists move. The provider is built on first use, so a test lays out routes, cache files and
 * preferences before asking for it. Resetting it gives the next round of a table a new one, while
 * server, preferences and cache folder carry over. Tests whose outcome depends on something really
 * playing skip themselves where there is no audio output.
 */
#include "providers/audio_provider.h"

#include "data/zikir_data.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "plugins/audio/audio_plugin.h"
#include "support/log_capture.h"
#include "support/audio_output.h"
#include "support/module_backend.h"
#include "support/scoped_env.h"
#include "support/loopback_http_server.h"
#include "support/mp3_fixture.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTcpServer>

#include <functional>
#include <memory>

namespace qalbenta {
namespace {

using test::LogCapture;

using test::LoopbackHttpServer;
using test::ScriptedReply;
using State = AudioProvider::PlayerState;

using test::ModuleBackend;

const char *const kHostKeys[] = {"QALBENTA_DUA_AUDIO_HOST", "QALBENTA_VERSE_AUDIO_HOST", "QALBENTA_SURAH_AUDIO_HOST",
                                 "QALBENTA_FALLBACK_SURAH_HOST"};
const char *const kOtherKeys[] = {"QALBENTA_VERSE_RECITER", "QALBENTA_SURAH_RECITER", "QALBENTA_FALLBACK_SURAH_RECITER",
                                  "QALBENTA_QURAN_API_AUDIO_HOST", "QALBENTA_QURAN_API_RECITER"};

ScriptedReply serve(QByteArray body) {
    ScriptedReply reply;
    reply.body = std::move(body);
    return reply;
}

class AudioProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without the backend.
        ASSERT_TRUE(backend_.loaded()) << backend_.error().toStdString();
        // The catalogue is built once per process; build it from the real
        // settings before the archives move to loopback.
        (void)maleAudioCatalog();
        env_ = std::make_unique<test::ScopedEnv>();
        for (const char *key : kHostKeys)
            env_->set(key, server_.origin().toUtf8());
        env_->set("QALBENTA_VERSE_RECITER", "VerseReciter");
        env_->set("QALBENTA_SURAH_RECITER", "surah_reciter");
        env_->set("QALBENTA_FALLBACK_SURAH_RECITER", "fb");
        // The .test domain is reserved and never resolves publicly, so a URL that is not rewritten
        // to the loopback archive fails instead of fetching a real recording.
        env_->set("QALBENTA_QURAN_API_AUDIO_HOST", "quran-api.test");
        env_->set("QALBENTA_QURAN_API_RECITER", "Api-Reciter");
    }

    void TearDown() override {
        // The provider goes first, while the environment settings and the members it was built
        // from still exist.
        provider_.reset();
        env_.reset();
    }

    std::unique_ptr<test::ScopedEnv> env_;

    AudioProvider &provider() {
        if (!provider_)
            provider_ = std::make_unique<AudioProvider>(backend_, http_, preferences_, cacheDir_);
        return *provider_;
    }

    // A provider whose start-up load of the downloaded ids has run: the load
    // is queued at its construction, and is delivered here if still waiting.
    AudioProvider &loadedProvider() {
        AudioProvider &p = provider();
        // Only queued calls addressed to p are delivered, so other objects' pending events stay
        // where they are. Calling this again for the same provider is harmless when nothing is
        // waiting.
        QCoreApplication::sendPostedEvents(&p, QEvent::MetaCall);
        return p;
    }

    QString cacheFile(const QString &name) const { return QDir(cacheDir_).filePath(name); }

    // The cache folder does not exist in a new home, hence the mkpath. A failed assertion returns
    // from this helper only, and the calling test carries on.
    void writeCache(const QString &name, const QByteArray &bytes) const {
        QDir().mkpath(cacheDir_);
        QFile file(cacheFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Reads provider_ directly and does not build one, so provider() or loadedProvider() must have
    // been called since the last reset.
    bool waitFor(State state, int timeoutMs = 10000) {
        return test::waitUntil([this, state] { return provider_->playerState() == state; }, timeoutMs);
    }

    // Plays from the loopback archive and waits until it has started.
    void playFromServer(const QString &id, const QString &path) {
        test::await(provider().playAudio(id, id, server_.url(path)));
    }

    // The order of these members matters: preferences_ and cacheDir_ take their paths from home_,
    // and http_ takes manager_. Destruction runs the other way round.
    QTemporaryDir home_;
    LoopbackHttpServer server_;
    QNetworkAccessManager manager_;
    HttpClient http_{&manager_};
    Preferences preferences_{home_.filePath(QStringLiteral("preferences.json"))};
    ModuleBackend backend_;
    QString cacheDir_ = home_.filePath(QStringLiteral("Documents/offline_audio_cache"));
    std::unique_ptr<AudioProvider> provider_;
};

TEST_F(AudioProviderTest, ResolvesEffectiveUrls) {
    const QString archive = server_.origin();
    struct Case {
        const char *id;
        std::optional<QString> url;
        QString expected;
    };
    // A URL on the configured API host is moved to the matching archive and takes that archive's
    // reciter, keeping its file name: 112.mp3 to the surah archive, 002255.mp3 to the verse
    // archive. The same path on another host is left as it is. For an unknown id, no URL and an
    // empty one both end at the default recording.
    const Case cases[] = {
        {"quran-112", QStringLiteral("https://quran-api.test/audio-full/Api-Reciter/112.mp3"),
         archive + QStringLiteral("/quran/surah_reciter/112.mp3")},
        {"quran-2-255", QStringLiteral("https://quran-api.test/audio-partial/Api-Reciter/002255.mp3"),
         archive + QStringLiteral("/data/VerseReciter/002255.mp3")},
        {"quran-3", QStringLiteral("https://elsewhere.test/audio-full/Api-Reciter/003.mp3"),
         QStringLiteral("https://elsewhere.test/audio-full/Api-Reciter/003.mp3")},
        {"not-in-any-catalogue", std::nullopt, archive + QStringLiteral("/audio/ar/1.mp3")},
        {"not-in-any-catalogue", QString(), archive + QStringLiteral("/audio/ar/1.mp3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(provider().resolveEffectiveUrl(QString::fromLatin1(c.id), c.url), c.expected);
    }
}

TEST_F(AudioProviderTest, SameIdPausesResumesAndReplaysFromTheStartOnceCompleted) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    server_.route(QStringLiteral("/audio/ar/7.mp3"), serve(test::silentMp3(1200)));
    AudioProvider &p = loadedProvider();

    playFromServer(QStringLiteral("doa-t"), QStringLiteral("/audio/ar/7.mp3"));
    ASSERT_TRUE(waitFor(State::Playing));
    EXPECT_EQ(p.currentAudioId(), QStringLiteral("doa-t"));
    // While an id is current, the same call works as a toggle: this one pauses, and the next
    // resumes.
    playFromServer(QStringLiteral("doa-t"), QStringLiteral("/audio/ar/7.mp3"));
    ASSERT_TRUE(waitFor(State::Paused));
    EXPECT_TRUE(p.isPaused());
    playFromServer(QStringLiteral("doa-t"), QStringLiteral("/audio/ar/7.mp3"));
    ASSERT_TRUE(waitFor(State::Playing));

    ASSERT_TRUE(waitFor(State::Completed));
    // Outside a playlist, completion keeps the id current and puts the position back to zero. In a
    // playlist the last completion clears the id instead.
    EXPECT_EQ(p.currentAudioId(), QStringLiteral("doa-t"));
    EXPECT_EQ(p.position().count(), 0);
    // The stream filled the cache on the side; the replay comes from disk.
    ASSERT_TRUE(test::waitUntil([&p] { return p.isDownloaded(QStringLiteral("doa-t")); }));
    EXPECT_EQ(QFileInfo(cacheFile(QStringLiteral("doa-t.mp3"))).size(), test::silentMp3(1200).size());
    // Counted only once the cache is filled, so that requests made for the first playback and its
    // caching are not taken for traffic of the replay.
    const int requests = server_.requests().size();

    playFromServer(QStringLiteral("doa-t"), QStringLiteral("/audio/ar/7.mp3"));
    ASSERT_TRUE(waitFor(State::Playing));
    EXPECT_LT(p.position().count(), 1000);
    EXPECT_EQ(server_.requests().size(), requests);
}

TEST_F(AudioProviderTest, PlaysACacheFileOnlyAbove1024Bytes) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    const QByteArray audio = test::silentMp3(1200);
    struct Case {
        qsizetype size;
        bool streams;
    };
    // The limit is exclusive: a file of 1024 bytes is passed over and the recording is streamed,
    // while one byte more is enough to play from disk. The server has the whole recording in both
    // rounds, so a request to it shows which source was chosen.
    for (const Case c : {Case{1024, true}, Case{1025, false}}) {
        SCOPED_TRACE(c.size);
        const QString id = QStringLiteral("doa-%1").arg(c.size);
        const QString path = QStringLiteral("/audio/ar/%1.mp3").arg(c.size);
        server_.route(path, serve(audio));
        writeCache(id + QStringLiteral(".mp3"), audio.left(c.size));
        loadedProvider();

        playFromServer(id, path);
        EXPECT_EQ(server_.count(path) > 0, c.streams);
        EXPECT_EQ(provider().currentAudioId(), id);
        // A cache hit during playback counts as downloaded at once.
        if (!c.streams) {
            EXPECT_TRUE(provider().isDownloaded(id));
            EXPECT_TRUE(preferences_.stringList(AudioProvider::kDownloadedIdsKey)->contains(id));
        }
        provider_.reset();
    }
}

TEST_F(AudioProviderTest, ShippedAssetPlaysOnlyWhenPresent) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    QTemporaryDir assets;
    QDir(assets.path()).mkpath(QStringLiteral("assets/audio"));
    QFile shipped(assets.filePath(QStringLiteral("assets/audio/shipped.mp3")));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write(test::silentMp3(1200));
    shipped.close();
    // Asset names are looked up below this folder with their "assets/audio/" part included, which
    // is why that path was created inside it.
    backend_.setAssetFolder(assets.path());
    server_.route(QStringLiteral("/audio/ar/3.mp3"), serve(test::silentMp3(1200)));

    struct Case {
        const char *asset;
        bool streams;
    };
    // The order of the rounds matters. Both use the id "m-x", and a streamed recording fills the
    // cache, so with the absent asset first the later round could find a cache file.
    for (const Case c : {Case{"assets/audio/shipped.mp3", false}, Case{"assets/audio/absent.mp3", true}}) {
        SCOPED_TRACE(c.asset);
        loadedProvider();
        // The server outlives each round's provider and keeps counting, so only the growth since
        // this point belongs to the round.
        const int before = server_.count(QStringLiteral("/audio/ar/3.mp3"));
        test::await(provider().playAudio(QStringLiteral("m-x"), QStringLiteral("X"),
                                         server_.url(QStringLiteral("/audio/ar/3.mp3")), QString::fromLatin1(c.asset)));
        ASSERT_TRUE(waitFor(State::Playing));
        EXPECT_EQ(server_.count(QStringLiteral("/audio/ar/3.mp3")) > before, c.streams);
        provider_.reset();
    }
}

TEST_F(AudioProviderTest, FailingPerSurahUrlIsRetriedOnceOnTheFallbackArchive) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    // Only the fallback path gets a route. The API URL is first rewritten to
    // /quran/surah_reciter/112.mp3, which has none and therefore fails.
    server_.route(QStringLiteral("/audio/fb/r1/112.mp3"), serve(test::silentMp3(1200)));
    LogCapture log;
    test::await(provider().playAudio(QStringLiteral("quran-112"), QStringLiteral("T"),
                                     QStringLiteral("https://quran-api.test/audio-full/Api-Reciter/112.mp3")));
    EXPECT_EQ(provider().playerState(), State::Playing);
    // Once it plays, the stream also fills the cache.
    EXPECT_TRUE(test::waitUntil([this] { return provider().isDownloaded(QStringLiteral("quran-112")); }));

    QStringList paths = server_.paths();
    // A path may be asked for more than once, for playing and for caching. Dropping repeats keeps
    // the first of each, so the comparison still shows that the primary archive was tried before
    // the fallback.
    paths.removeDuplicates();
    const QStringList expected{QStringLiteral("/quran/surah_reciter/112.mp3"), QStringLiteral("/audio/fb/r1/112.mp3")};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(log.lines().filter(QStringLiteral("Primary audio URL failed (") + server_.origin() +
                                 QStringLiteral("/quran/surah_reciter/112.mp3), trying fallback: ")).size(),
              1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Error playing audio")).isEmpty());
}

TEST_F(AudioProviderTest, FailingUrlOfAnotherKindIsNotRetried) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    LogCapture log;
    // No route is set for this path, so the request fails. The URL is not a per-surah one, and the
    // provider stops without trying another archive.
    const QString url = server_.url(QStringLiteral("/audio/ar/9.mp3"));
    test::await(provider().playAudio(QStringLiteral("doa-9"), QStringLiteral("T"), url));
    EXPECT_EQ(provider().playerState(), State::Stopped);
    // Nothing plays, so nothing stays current as if paused.
    EXPECT_FALSE(provider().currentAudioId().has_value());

    QStringList paths = server_.paths();
    paths.removeDuplicates();
    EXPECT_EQ(paths, QStringList{QStringLiteral("/audio/ar/9.mp3")});
    EXPECT_EQ(log.lines().filter(QStringLiteral("Primary audio URL failed (") + url).size(), 1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Error playing audio")).isEmpty());
}

TEST_F(AudioProviderTest, DownloadsStoreOnlyWholeBodiesAbove512Bytes) {
    struct Case {
        const char *name;
        ScriptedReply reply;
        bool stored;
    };
    // Each of these two bodies has 2000 bytes, well above the size limit, so only the missing half
    // of the declared 4000 bytes, or the 404 status, can be the reason for refusal.
    ScriptedReply cut = serve(QByteArray(2000, 'c'));
    cut.declaredLength = 4000;
    ScriptedReply missing = serve(QByteArray(2000, 'm'));
    missing.status = 404;
    // More than 512 bytes are needed to store a download: 512 is refused and 513 kept. This is a
    // lower limit than the 1024 bytes that playback asks of a cache file.
    const Case cases[] = {
        {"512 bytes", serve(QByteArray(512, 'a')), false},
        {"513 bytes", serve(QByteArray(513, 'b')), true},
        {"cut short of its length", cut, false},
        {"not found", missing, false},
    };
    AudioProvider &p = loadedProvider();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The ids count up in table order, so sit-2 is the row with 513 bytes, the one file
        // expected at the end.
        const QString id = QStringLiteral("sit-%1").arg(++n);
        const QString path = QStringLiteral("/d/%1.mp3").arg(n);
        server_.route(path, c.reply);

        EXPECT_EQ(test::await(p.downloadAudio(id, server_.url(path))), c.stored);
        EXPECT_EQ(QFileInfo::exists(cacheFile(id + QStringLiteral(".mp3"))), c.stored);
        EXPECT_EQ(p.isDownloaded(id), c.stored);
        EXPECT_EQ(preferences_.stringList(AudioProvider::kDownloadedIdsKey).value_or(QStringList()).contains(id),
                  c.stored);
        EXPECT_EQ(server_.requests().last().headers.value("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
        // The running state is cleared after failures as well as successes. If it were not, the
        // next row would be turned away as a second download.
        EXPECT_FALSE(p.isDownloading());
        EXPECT_EQ(p.downloadProgress(), 0);
        EXPECT_FALSE(p.downloadingId().has_value());
    }
    // Nothing half-written is left beside the stored file.
    EXPECT_EQ(QDir(cacheDir_).entryList(QDir::Files), QStringList{QStringLiteral("sit-2.mp3")});
}

TEST_F(AudioProviderTest, DownloadOfACachedIdAnswersWithoutARequest) {
    // "x.y" and "x_y" share one file name.
    writeCache(QStringLiteral("x_y.mp3"), QByteArray(2000, 'z'));
    // Nothing is listed in the preferences, so the start-up load marks no id. It is the download
    // call below that finds the file and records the id.
    AudioProvider &p = loadedProvider();
    EXPECT_TRUE(test::await(p.downloadAudio(QStringLiteral("x.y"), server_.url(QStringLiteral("/x.mp3")))));
    EXPECT_TRUE(server_.requests().isEmpty());
    // Downloads are recorded by id and not by file name, so "x_y" stays unmarked although its file
    // is the very one that was found.
    EXPECT_TRUE(p.isDownloaded(QStringLiteral("x.y")));
    EXPECT_FALSE(p.isDownloaded(QStringLiteral("x_y")));
}

TEST_F(AudioProviderTest, SecondDownloadWhileOneRunsAnswersFalse) {
    ScriptedReply slow = serve(QByteArray(2000, 's'));
    slow.delayMs = 300;
    server_.route(QStringLiteral("/slow.mp3"), slow);
    server_.route(QStringLiteral("/other.mp3"), serve(QByteArray(2000, 'o')));
    AudioProvider &p = loadedProvider();

    auto first = p.downloadAudio(QStringLiteral("doa-a"), server_.url(QStringLiteral("/slow.mp3")));
    // The download is marked as running before downloadAudio returns, with no turn of the event
    // loop in between. That is what lets the second call be refused at once.
    EXPECT_TRUE(p.isDownloading());
    EXPECT_EQ(p.downloadingId(), QStringLiteral("doa-a"));
    EXPECT_FALSE(test::await(p.downloadAudio(QStringLiteral("doa-b"), server_.url(QStringLiteral("/other.mp3")))));
    EXPECT_EQ(p.downloadingId(), QStringLiteral("doa-a"));

    EXPECT_TRUE(test::await(std::move(first)));
    // Checked after the first download has ended, which shows that the second was dropped and not
    // merely put off.
    EXPECT_EQ(server_.count(QStringLiteral("/other.mp3")), 0);
    EXPECT_TRUE(p.isDownloaded(QStringLiteral("doa-a")));
    EXPECT_FALSE(p.isDownloaded(QStringLiteral("doa-b")));
}

TEST_F(AudioProviderTest, DownloadProgressFollowsTheDeclaredLength) {
    struct Case {
        bool sendLength;
        bool rises;
    };
    AudioProvider &p = loadedProvider();
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.sendLength);
        ScriptedReply reply = serve(QByteArray(3000, 'p'));
        reply.sendLength = c.sendLength;
        // Three pieces with pauses between them give progress a chance to be announced before the
        // body is complete.
        reply.chunkBytes = 1000;
        reply.chunkDelayMs = 60;
        // Both rounds share one provider, so each needs its own id and path. A repeated id would
        // be answered from the cache, without any progress to watch.
        const QString path = QStringLiteral("/p/%1.mp3").arg(c.sendLength);
        server_.route(path, reply);
        QList<double> seen;
        // Values are kept only while the download runs, because progress falls back to 0 at its
        // end and would break the lower bound checked below.
        const QMetaObject::Connection watch = QObject::connect(&p, &ChangeNotifier::changed, [&p, &seen] {
            if (p.isDownloading())
                seen.append(p.downloadProgress());
        });
        EXPECT_TRUE(test::await(p.downloadAudio(QStringLiteral("sunnah-%1").arg(c.sendLength), server_.url(path))));
        // The listener writes to seen, which ends with this round, while p lives on into the next.
        // Left connected, it would write to a list that is gone.
        QObject::disconnect(watch);

        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.first(), 0.05);
        for (const double v : seen) {
            EXPECT_GE(v, 0.05);
            EXPECT_LE(v, 0.99);
        }
        // With no declared length there is nothing to measure against, so progress stays at its
        // starting 0.05. With 3000 bytes declared it has to rise, yet it never passes 0.99 while
        // the download runs.
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()) > 0.05, c.rises);
        EXPECT_EQ(p.downloadProgress(), 0);
    }
}

TEST_F(AudioProviderTest, StartUpDropsListedIdsWithoutAUsableFile) {
    writeCache(QStringLiteral("doa-big.mp3"), QByteArray(2000, 'b'));
    writeCache(QStringLiteral("doa-512.mp3"), QByteArray(512, 'c'));
    writeCache(QStringLiteral("doa-513.mp3"), QByteArray(513, 'd'));
    // Of these four, doa-missing has no file and doa-512 is one byte too small. The other two stay
    // in their listed order, not sorted.
    preferences_.setStringList(AudioProvider::kDownloadedIdsKey,
                               {QStringLiteral("doa-513"), QStringLiteral("doa-missing"), QStringLiteral("doa-512"),
                                QStringLiteral("doa-big")});
    AudioProvider &p = provider();
    // The plain provider() is used here to see the state before the queued load: the id is listed
    // and its file is there, but it does not count as downloaded until the event loop has run.
    EXPECT_FALSE(p.isDownloaded(QStringLiteral("doa-big")));
    ASSERT_TRUE(test::waitUntil([&p] { return p.isDownloaded(QStringLiteral("doa-big")); }));
    const QStringList kept{QStringLiteral("doa-513"), QStringLiteral("doa-big")};
    EXPECT_EQ(preferences_.stringList(AudioProvider::kDownloadedIdsKey), kept);
    EXPECT_FALSE(p.isDownloaded(QStringLiteral("doa-512")));
    // The second argument changes the answer for the same id, so the two forms of the call cannot
    // stand in for each other.
    EXPECT_TRUE(p.isDownloaded(QStringLiteral("doa-512"), true));
}

// Each write costs the start a lock and a sync to disk.
TEST_F(AudioProviderTest, StartUpWritesNothingWhenEveryListedFileIsThere) {
    writeCache(QStringLiteral("doa-big.mp3"), QByteArray(2000, 'b'));
    // Compact, unlike the store's own writing, so that a rewrite shows.
    const QByteArray compact = R"({"downloaded_audio_ids":["doa-big"]})";
    {
        // The inner scope closes the file, which flushes it to disk before the preferences read
        // it.
        QFile stored(preferences_.filePath());
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(compact);
    }
    // The preferences object was built with the fixture, before this file existed, so it has to
    // read the file now.
    preferences_.reload();
    AudioProvider &p = provider();
    // Waiting for the id proves that the load has run. Without it, an unchanged file could just
    // mean that nothing had happened yet.
    ASSERT_TRUE(test::waitUntil([&p] { return p.isDownloaded(QStringLiteral("doa-big")); }));
    QFile stored(preferences_.filePath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), compact);
}

// A first start has no list to prune, and stores no empty one.
TEST_F(AudioProviderTest, AFirstStartWritesNoEmptyList) {
    ASSERT_FALSE(QFileInfo::exists(preferences_.filePath()));
    loadedProvider();
    EXPECT_FALSE(QFileInfo::exists(preferences_.filePath()));
}

// ---- playlists

class AudioPlaylistTest : public AudioProviderTest {
protected:
    void SetUp() override {
        // gtest calls only the overriding SetUp, so the base one, which redirects the archives,
        // has to be called by hand.
        AudioProviderTest::SetUp();
        for (const char *name : {"a", "b", "c"})
            server_.route(QStringLiteral("/q/%1.mp3").arg(QLatin1String(name)), serve(test::silentMp3(700)));
    }

    // For "a" this gives the id a, the title A and the URL /q/a.mp3. Title and id differ in case,
    // so a test can tell which of them it was given.
    QList<AudioPlaylistItem> items(std::initializer_list<const char *> ids) const {
        QList<AudioPlaylistItem> list;
        for (const char *id : ids) {
            const QString name = QString::fromLatin1(id);
            list.append({name, name.toUpper(), server_.url(QStringLiteral("/q/%1.mp3").arg(name)), std::nullopt});
        }
        return list;
    }
};

TEST_F(AudioPlaylistTest, EmptyPlaylistChangesNothing) {
    // The start-up load is finished before the listener is attached, so any notification counted
    // comes from startPlaylist.
    AudioProvider &p = loadedProvider();
    int announced = 0;
    QObject::connect(&p, &ChangeNotifier::changed, [&announced] { ++announced; });
    test::await(p.startPlaylist({}, 0));
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(p.isPlaylistMode());
    EXPECT_FALSE(p.currentAudioId().has_value());
}

TEST_F(AudioPlaylistTest, StartIndexIsClamped) {
    // Where nothing can play, a playlist moves past what cannot start.
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    struct Case {
        int start;
        int index;
        const char *id;
    };
    // With two entries, 5 is brought down to the last index, 1, and -3 up to 0.
    for (const Case c : {Case{5, 1, "b"}, Case{-3, 0, "a"}}) {
        SCOPED_TRACE(c.start);
        AudioProvider &p = loadedProvider();
        test::await(p.startPlaylist(items({"a", "b"}), c.start));
        EXPECT_TRUE(p.isPlaylistMode());
        EXPECT_EQ(p.playlistIndex(), c.index);
        EXPECT_EQ(p.currentAudioId(), QString::fromLatin1(c.id));
        EXPECT_EQ(p.currentTitle(), QString::fromLatin1(c.id).toUpper());
        provider_.reset();
    }
}

TEST_F(AudioPlaylistTest, NextOnTheLastEndsThePlaylistAndPreviousOnTheFirstDoesNothing) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    AudioProvider &p = loadedProvider();
    test::await(p.startPlaylist(items({"a", "b"}), 0));
    test::await(p.playPreviousInPlaylist());
    EXPECT_EQ(p.playlistIndex(), 0);
    EXPECT_EQ(p.currentAudioId(), QStringLiteral("a"));

    test::await(p.playNextInPlaylist());
    EXPECT_EQ(p.playlistIndex(), 1);
    EXPECT_EQ(p.currentAudioId(), QStringLiteral("b"));
    // Index 1 is the last of two, so this call does not wrap round to the first entry. It leaves
    // playlist mode, empties the list and stops.
    test::await(p.playNextInPlaylist());
    EXPECT_FALSE(p.isPlaylistMode());
    EXPECT_TRUE(p.playlist().isEmpty());
    EXPECT_FALSE(p.currentAudioId().has_value());
    EXPECT_EQ(p.playerState(), State::Stopped);
}

TEST_F(AudioPlaylistTest, CompletionAdvancesAndTheLastCompletionEndsThePlaylist) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    AudioProvider &p = loadedProvider();
    test::await(p.startPlaylist(items({"a", "b"}), 0));
    // Nothing here asks for the next entry; the move from a to b comes from the first recording
    // reaching its end.
    ASSERT_TRUE(test::waitUntil([&p] { return p.currentAudioId() == QStringLiteral("b"); }));
    EXPECT_EQ(p.playlistIndex(), 1);
    // Seeing b play first means that the playlist ends below because b was played, not because it
    // failed to start.
    ASSERT_TRUE(waitFor(State::Playing));
    ASSERT_TRUE(test::waitUntil([&p] { return !p.isPlaylistMode(); }));
    EXPECT_FALSE(p.currentAudioId().has_value());
}

TEST_F(AudioPlaylistTest, PlayingTheCurrentEntryByIdKeepsThePlaylist) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    struct Case {
        const char *id;
        bool kept;
        State state;
    };
    // Entry a is current, so playing it by id only pauses it and the list of two stays. The id c
    // is not the current one, so the playlist is dropped and c plays by itself.
    for (const Case c : {Case{"a", true, State::Paused}, Case{"c", false, State::Playing}}) {
        SCOPED_TRACE(c.id);
        AudioProvider &p = loadedProvider();
        test::await(p.startPlaylist(items({"a", "b"}), 0));
        ASSERT_TRUE(waitFor(State::Playing));
        const QString id = QString::fromLatin1(c.id);
        test::await(p.playAudio(id, id, server_.url(QStringLiteral("/q/%1.mp3").arg(id))));
        EXPECT_EQ(p.isPlaylistMode(), c.kept);
        EXPECT_EQ(p.playlist().size(), c.kept ? 2 : 0);
        ASSERT_TRUE(waitFor(c.state));
        provider_.reset();
    }
}

// ---- recordings that cannot start

// A port on loopback where nothing listens: every connection is refused.
QString refusingOrigin() {
    // Without a port argument, listen takes a free one chosen by the system. The number must be
    // read before close, since a closed server reports 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

class AudioFailureTest : public AudioProviderTest {
protected:
    // Call this once for each provider. A second call would connect another listener, and every
    // failure would then be listed twice.
    AudioProvider &watched() {
        AudioProvider &p = loadedProvider();
        QObject::connect(&p, &AudioProvider::playbackFailed, [this](const QString &e) { failures_.append(e); });
        return p;
    }
    // Being a member of the derived class, this list is destroyed before provider_, so TearDown's
    // reset of the provider is what keeps a late signal from reaching it.
    QStringList failures_;
};

TEST_F(AudioFailureTest, ARecordingThatCannotStartIsReportedOnceAndLeftNotCurrent) {
    struct Case {
        const char *name;
        // A function and not a ready string, so that the port is looked for, or the route set,
        // only when the round runs.
        std::function<QString(LoopbackHttpServer &)> url;
    };
    const Case cases[] = {
        {"refused", [](LoopbackHttpServer &) { return refusingOrigin() + QStringLiteral("/audio/ar/7.mp3"); }},
        {"never answers",
         [](LoopbackHttpServer &server) {
             ScriptedReply silent;
             // The request is left without a reply and no error arrives from the server, so the
             // provider has to give up by itself; the await below gets a longer limit for this.
             silent.neverAnswer = true;
             server.route(QStringLiteral("/audio/ar/8.mp3"), silent);
             return server.url(QStringLiteral("/audio/ar/8.mp3"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        failures_.clear();
        AudioProvider &p = watched();
        test::await(p.playAudio(QStringLiteral("doa-7"), QStringLiteral("T"), c.url(server_)), 30000);
        EXPECT_EQ(failures_.size(), 1) << failures_.join(u'|').toStdString();
        EXPECT_FALSE(failures_.value(0).isEmpty());
        EXPECT_FALSE(p.currentAudioId().has_value());
        EXPECT_EQ(p.playerState(), State::Stopped);
        // Told once: the player's later reports of the same failure add none.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(failures_.size(), 1);
        provider_.reset();
    }
}

TEST_F(AudioFailureTest, APlaylistMovesOnPastARecordingThatCannotStart) {
    QALBENTA_SKIP_WITHOUT_AUDIO_OUTPUT();
    server_.route(QStringLiteral("/q/b.mp3"), serve(test::silentMp3(700)));
    AudioProvider &p = watched();
    const QList<AudioPlaylistItem> items{
        {QStringLiteral("a"), QStringLiteral("A"), refusingOrigin() + QStringLiteral("/q/a.mp3"), std::nullopt},
        {QStringLiteral("b"), QStringLiteral("B"), server_.url(QStringLiteral("/q/b.mp3")), std::nullopt}};
    test::await(p.startPlaylist(items, 0));
    ASSERT_TRUE(test::waitUntil([&p] { return p.currentAudioId() == QStringLiteral("b"); }));
    EXPECT_TRUE(waitFor(State::Playing));
    EXPECT_EQ(p.playlistIndex(), 1);
    // Moving on does not hide the failure: the entry that was skipped is still reported, once.
    EXPECT_EQ(failures_.size(), 1);
}

TEST_F(AudioFailureTest, APlaylistWhoseHostIsGoneEndsWithOneReport) {
    const QString dead = refusingOrigin();
    AudioProvider &p = watched();
    QList<AudioPlaylistItem> items;
    for (const char *id : {"a", "b", "c", "d"})
        items.append({QString::fromLatin1(id), QString::fromLatin1(id),
                      dead + QStringLiteral("/q/%1.mp3").arg(QLatin1String(id)), std::nullopt});
    // None of the four entries can start, yet there is to be one report for the whole run, not one
    // for each entry.
    test::await(p.startPlaylist(items, 0));
    ASSERT_TRUE(test::waitUntil([&p] { return !p.isPlaylistMode(); }));
    EXPECT_FALSE(p.currentAudioId().has_value());
    EXPECT_TRUE(p.playlist().isEmpty());
    EXPECT_EQ(failures_.size(), 1) << failures_.join(u'|').toStdString();

    // Asked again, the user is told again.
    test::await(p.startPlaylist(items, 2));
    ASSERT_TRUE(test::waitUntil([&p] { return !p.isPlaylistMode(); }));
    // The list was not cleared, so this is one report from each run. The limit of one holds for
    // each start of a playlist, not for the life of the provider.
    EXPECT_EQ(failures_.size(), 2);
}

} // namespace
} // namespace qalbenta
