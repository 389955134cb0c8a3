/*
 * Runs the update check and the installer download against loopback servers that give scripted
 * answers. The fixture supplies the service together with its clock, preferences, environment and
 * a recording opener, and makes the servers' certificate trusted before a test starts. A check
 * test points the manifest roles at its servers, awaits the call, then compares the result, the
 * requests each server saw and the stored check time. The download tests hand over an update
 * description directly and look at the outcome, the progress reported through `changed`, the file
 * on disk and what the opener was asked to start.
 */
#include "support/test_certificates.h"
#include "support/update_fixture.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSslConfiguration>

#include <memory>
#include <optional>

namespace qalbenta {
namespace {

using test::answer;
using test::closedPort;
using test::LoopbackHttpServer;
using test::ScriptedReply;
using test::sha256Of;
using Status = UpdateCheckResult::Status;
using Outcome = DownloadResult::Outcome;

const QString kManifest = QStringLiteral("/version.json");
const QString kDevManifest = QStringLiteral("/qalbenta/version.json");
const QString kInstaller = QStringLiteral("/client/app.apk");
// A fixed time lets the stored check time be compared exactly.
const QDateTime kNow(QDate(2026, 12, 29), QTime(20, 0));

// The default TLS configuration belongs to the whole process, so the one found at the start is
// kept and put back after each test. Otherwise the test certificate would stay trusted in tests
// that run later.
class UpdateServiceTest : public test::UpdateFixture {
protected:
    void SetUp() override {
        clock.at = kNow;
        original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusted = original;
        trusted.addCaCertificate(certificate());
        // This is set before the base fixture and any request, because Qt takes the default
        // configuration for connections that are given none of their own.
        QSslConfiguration::setDefaultConfiguration(trusted);
        UpdateFixture::SetUp();
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(original); }

    static QSslCertificate certificate() { return QSslCertificate(QByteArray(test::kLoopbackCertificate), QSsl::Pem); }
    static std::unique_ptr<LoopbackHttpServer> tlsServer() {
        return std::make_unique<LoopbackHttpServer>(certificate(), QSslKey(QByteArray(test::kLoopbackPrivateKey), QSsl::Ec, QSsl::Pem));
    }
    // The three manifest roles: two over TLS, the development server in plain HTTP.
    void pointRolesAt(const QString &primary, const QString &second, const QString &dev) {
        env.set("QALBENTA_PRIMARY_WEB_HOST", primary.toUtf8());
        env.set("QALBENTA_SECOND_WEB_HOST", second.toUtf8());
        env.set("QALBENTA_DEV_SERVER", dev.toUtf8());
    }
    // Describes an installer that passes verification when the server sends this same body. Tests
    // for refusals start from it and spoil one property.
    static AppUpdateInfo installerInfo(const LoopbackHttpServer &server, const QByteArray &body) {
        return test::installerInfo(server.url(kInstaller), body);
    }

    QSslConfiguration original;
};

// One row of the check table: what each role answers, the state before the call, and what must
// come out of it.
struct CheckCase {
    const char *name;
    // Unset: the role's port refuses connections.
    std::optional<ScriptedReply> primary, second, dev;
    // True asks for a check even when the last one is recent.
    bool force = false;
    // How long before `kNow` the last check was made; unset means no check was ever stored.
    std::optional<qint64> lastCheckAgoMs;
    Status status;
    QString version;
    // Requests each role should have seen.
    int primaryHits, secondHits, devHits;
    // False means the call must not store a time. This is verified only for rows without an
    // earlier one.
    bool storesCheckTime;
    bool secure = true;
    QString sha256;
};

std::vector<CheckCase> checkCases() {
    // Upper case here and lower case in the expected results: the service must bring the digest to
    // lower case.
    const QByteArray digest(64, 'A');
    // The rows assume an installed release 1.2.21 with build 25. Build 26 alone is therefore an
    // update that keeps the version 1.2.21, while 25.9 is cut to 25 and is none. Ten hours is
    // 36,000,000 ms, less than a day, so that check is throttled unless forced. An unusable answer
    // passes the turn to the next role, and a usable one ends the search even if it brings no
    // update. A malformed digest makes a manifest unusable, but a null one counts as no digest.
    return {
        {"a day has not passed", answer(R"({"version":"1.2.22"})"), {}, {}, false, 10LL * 3600 * 1000,
         Status::Throttled, {}, 0, 0, 0, false, true, {}},
        {"forced past the throttle, same release", answer(R"({"version":"1.2.21","buildNumber":25})"),
         answer(R"({"version":"9.0.0"})"), {}, true, 10LL * 3600 * 1000, Status::UpToDate, {}, 1, 0, 0, true, true, {}},
        {"404 then a manifest with only a version", answer("gone", 404), answer(R"({"version":"1.2.22"})"),
         answer(R"({"version":"3.0"})"), false, std::nullopt, Status::UpdateAvailable, "1.2.22", 1, 1, 0, true, true,
         {}},
        {"only a build number", answer(R"({"buildNumber":26})"), {}, {}, false, std::nullopt, Status::UpdateAvailable,
         "1.2.21", 1, 0, 0, true, true, {}},
        {"a build number is cut, not rounded", answer(R"({"buildNumber":25.9})"), {}, {}, true, std::nullopt,
         Status::UpToDate, {}, 1, 0, 0, true, true, {}},
        {"wrong types move on to the development server", answer(R"({"version":2})"),
         answer(R"({"isCrucial":"yes","version":"1.3"})"), answer(R"({"version":"1.3","changelog":["a",5]})"), true,
         std::nullopt, Status::UpdateAvailable, "1.3", 1, 1, 1, true, false, {}},
        {"a version that would steer the file's path", answer(R"({"version":"1.3/../../x"})"),
         answer(R"({"version":"..\\1.3"})"), answer(R"({"version":"v1.3"})"), true, std::nullopt, Status::Unreachable,
         {}, 1, 1, 1, false, true, {}},
        {"a top level that is not an object", answer("[1,2]"), answer("not json"), answer("", 500), true, std::nullopt,
         Status::Unreachable, {}, 1, 1, 1, false, true, {}},
        {"nobody answers", std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, Status::Unreachable, {}, 0, 0,
         0, false, true, {}},
        {"a digest over TLS", answer(R"({"version":"1.2.22","sha256":")" + digest + R"("})"), {}, {}, true,
         std::nullopt, Status::UpdateAvailable, "1.2.22", 1, 0, 0, true, true, QString(64, QLatin1Char('a'))},
        {"a digest that is not one", answer(R"({"version":"1.2.22","sha256":"abc"})"),
         answer(R"({"version":"1.2.22","sha256":null})"), {}, true, std::nullopt, Status::UpdateAvailable, "1.2.22", 1,
         1, 0, true, true, {}},
        {"a digest from the development server", std::nullopt, std::nullopt,
         answer(R"({"version":"1.2.22","sha256":")" + digest + R"("})"), true, std::nullopt, Status::UpdateAvailable,
         "1.2.22", 0, 0, 1, true, false, QString(64, QLatin1Char('a'))},
    };
}

TEST_F(UpdateServiceTest, ChecksTheManifestEndpointsInOrder) {
    for (const CheckCase &c : checkCases()) {
        SCOPED_TRACE(c.name);
        // New servers for each row, so the request counts start at zero.
        auto primary = tlsServer();
        auto second = tlsServer();
        LoopbackHttpServer dev;
        // A role without a script gets a closed port, so it refuses the connection and its server
        // counts nothing. That differs from a scripted 404 or 500, which is a request that was
        // answered and counted.
        const auto origin = [](const LoopbackHttpServer &s, bool scripted, const QString &scheme) {
            return scripted ? s.origin() : QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(closedPort());
        };
        if (c.primary)
            primary->route(kManifest, *c.primary);
        if (c.second)
            second->route(kManifest, *c.second);
        if (c.dev)
            dev.route(kDevManifest, *c.dev);
        pointRolesAt(origin(*primary, c.primary.has_value(), QStringLiteral("https")),
                     origin(*second, c.second.has_value(), QStringLiteral("https")),
                     origin(dev, c.dev.has_value(), QStringLiteral("http")));
        // The preferences outlive a row. A time stored by the row before would throttle this one.
        prefs->remove(UpdateService::kLastCheckKey);
        if (c.lastCheckAgoMs)
            prefs->setInteger(UpdateService::kLastCheckKey, kNow.toMSecsSinceEpoch() - *c.lastCheckAgoMs);

        const UpdateCheckResult result = test::await(updates->checkUpdate(c.force));
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(updates->isChecking());
        // An update is handed over exactly when the status says there is one.
        EXPECT_EQ(result.update.has_value(), c.status == Status::UpdateAvailable);
        if (result.update) {
            EXPECT_EQ(result.update->version, c.version);
            EXPECT_EQ(result.update->fromSecureHost, c.secure);
            EXPECT_EQ(result.update->sha256, c.sha256);
            // Installing needs both a TLS host and a digest. The row with a digest from the
            // development server has only the second, so it must yield false.
            EXPECT_EQ(result.update->canAuthoriseInstall(), c.secure && !c.sha256.isEmpty());
        }
        EXPECT_EQ(primary->count(kManifest), c.primaryHits);
        EXPECT_EQ(second->count(kManifest), c.secondHits);
        EXPECT_EQ(dev.count(kDevManifest), c.devHits);
        if (!primary->requests().isEmpty()) {
            EXPECT_EQ(primary->requests().first().headers.value("user-agent"), "Qalbenta-App-Updater/1.2.21");
            EXPECT_EQ(primary->requests().first().headers.value("accept"), "application/json");
        }
        const std::optional<qint64> stored = prefs->integer(UpdateService::kLastCheckKey);
        if (c.storesCheckTime) {
            // An unset value does not equal the number, so a missing time fails here too.
            EXPECT_EQ(stored, kNow.toMSecsSinceEpoch());
        } else if (!c.lastCheckAgoMs) {
            EXPECT_FALSE(stored.has_value());
        }
    }
}

TEST_F(UpdateServiceTest, ManifestDefaultsAndChangelog) {
    env.set("QALBENTA_PRIMARY_WEB_HOST", "web.example");
    // The manifest leaves out version, title, size and address, so the checks below see the
    // defaults. Changelog entries that are not text are kept as their JSON: 7 becomes "7" and the
    // object {"a":1}.
    const AppUpdateInfo info = AppUpdateInfo::fromJson(
        Json::parse(R"({"buildNumber":26,"releaseDate":"2026-12-01","changelog":["Baru",7,{"a":1}],"isCrucial":true})"));
    EXPECT_EQ(info.version, QStringLiteral("1.2.21"));
    EXPECT_EQ(info.title, QStringLiteral("Pembaruan Qalbenta"));
    EXPECT_EQ(info.apkSize, QStringLiteral("67.1 MB"));
    EXPECT_EQ(info.apkSizeBytes, 70383601);
    // The default address is built from the primary host set above, with https put before the bare
    // name.
    EXPECT_EQ(info.apkUrl, QStringLiteral("https://web.example/client/Qalbenta.apk"));
    EXPECT_EQ(info.changelog, (QStringList{QStringLiteral("Baru"), QStringLiteral("7"), QStringLiteral("{\"a\":1}")}));
    // Parsing alone does not mark a manifest as coming from a secure host.
    EXPECT_FALSE(info.fromSecureHost);
}

TEST(UpdateVersionTest, ComparesTheFirstThreeParts) {
    const std::vector<std::pair<const char *, bool>> cases = {
        {"1.2.22", true}, {"1.3", true},    {"2", true},     {"1.10.0", true}, {"1.2.21", false},
        {"1.2.21.9", false}, {"1.2.20", false}, {"1.1.99", false}, {"v1.3", false}, {"", false},
    };
    for (const auto &[remote, newer] : cases)
        EXPECT_EQ(UpdateService::isVersionGreater(QString::fromLatin1(remote)), newer) << remote;
    EXPECT_EQ(UpdateService::installerFileName(QStringLiteral("1.2.22")), QStringLiteral("Qalbenta_v1_2_22.apk"));
}

TEST_F(UpdateServiceTest, DownloadsVerifiesAndStartsTheInstaller) {
    const QByteArray body(1536 * 1024, 'q');
    LoopbackHttpServer server;
    ScriptedReply reply = answer(body);
    // 1536 KiB in pieces of 256 KiB makes six pieces, and the pause between them gives the service
    // time to report progress along the way.
    reply.chunkBytes = 256 * 1024;
    reply.chunkDelayMs = 10;
    server.route(kInstaller, reply);
    QList<DownloadState> seen;
    QObject::connect(updates.get(), &ChangeNotifier::changed, [&] {
        // Notices sent when no download is running are skipped, so the last entry is the final
        // state of the running download.
        if (updates->isDownloading())
            seen.append(updates->downloadState());
    });

    const DownloadResult result = test::await(updates->downloadAndInstall(installerInfo(server, body)));
    EXPECT_EQ(result.outcome, Outcome::Started);
    const QString expected =
        QDir::toNativeSeparators(QDir(dir.filePath(QStringLiteral("tmp/app_update"))).filePath("Qalbenta_v1_2_22.apk"));
    EXPECT_EQ(result.path, expected);
    EXPECT_EQ(opener.started, QStringList{expected});
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    EXPECT_EQ(server.requests().first().headers.value("user-agent"), "Mozilla/5.0 (Android; Mobile)");
    EXPECT_FALSE(updates->isDownloading());

    // Fewer than the six pieces sent, because several may arrive together and be reported once.
    ASSERT_GE(seen.size(), 3);
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].progress, seen[i - 1].progress);
    EXPECT_DOUBLE_EQ(seen.last().progress, 1.0);
    EXPECT_EQ(seen.last().received, body.size());
    EXPECT_EQ(seen.last().total, body.size());
}

TEST_F(UpdateServiceTest, WithoutALengthTheManifestSizeStands) {
    struct Case {
        qint64 manifestBytes;
        double lastProgress;
    };
    const QByteArray body(1200 * 1024, 'n');
    // Without a length from the server, the manifest's size is the total: 1228800 of 3000000 bytes
    // gives 0.4096. With a size of 0 there is nothing to divide by, and progress stays at 0.
    for (const Case c : {Case{3000000, static_cast<double>(1200 * 1024) / 3000000}, Case{0, 0.0}}) {
        SCOPED_TRACE(c.manifestBytes);
        LoopbackHttpServer server;
        ScriptedReply reply = answer(body);
        reply.sendLength = false;
        reply.chunkBytes = 300 * 1024;
        reply.chunkDelayMs = 10;
        server.route(kInstaller, reply);
        DownloadState last;
        auto connection = QObject::connect(updates.get(), &ChangeNotifier::changed, [&] {
            if (updates->isDownloading())
                last = updates->downloadState();
        });
        AppUpdateInfo info = installerInfo(server, body);
        info.apkSizeBytes = c.manifestBytes;
        EXPECT_EQ(test::await(updates->downloadAndInstall(info)).outcome, Outcome::Started);
        // The handler writes to `last`, which ends with this pass of the loop, while `updates`
        // lives on and would call it again.
        QObject::disconnect(connection);
        EXPECT_EQ(last.total, c.manifestBytes);
        EXPECT_EQ(last.received, body.size());
        EXPECT_NEAR(last.progress, c.lastProgress, 1e-9);
    }
}

TEST_F(UpdateServiceTest, RefusesWhatCannotBeVerified) {
    const QByteArray body(1100 * 1024, 'v');
    struct Case {
        const char *name;
        QByteArray served;
        std::function<void(AppUpdateInfo &)> change;
        Outcome outcome;
        bool fetched;
    };
    // Each row breaks one condition only. The small file comes with its own correct digest, so its
    // size alone refuses it, and the mismatched one is large enough to reach the digest check. The
    // last two are refused before any request is made.
    const std::vector<Case> cases = {
        {"too small", QByteArray(900000, 's'), [](AppUpdateInfo &i) { i.sha256 = sha256Of(QByteArray(900000, 's')); },
         Outcome::TooSmall, true},
        {"digest mismatch", body, [](AppUpdateInfo &i) { i.sha256 = sha256Of("another file"); },
         Outcome::DigestMismatch, true},
        {"no digest", body, [](AppUpdateInfo &i) { i.sha256.clear(); }, Outcome::Unverifiable, false},
        {"manifest over plain HTTP", body, [](AppUpdateInfo &i) { i.fromSecureHost = false; }, Outcome::Unverifiable,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.route(kInstaller, answer(c.served));
        AppUpdateInfo info = installerInfo(server, body);
        c.change(info);
        EXPECT_EQ(test::await(updates->downloadAndInstall(info)).outcome, c.outcome);
        // The count shows whether the refusal came before or after the download.
        EXPECT_EQ(server.count(kInstaller), c.fetched ? 1 : 0);
        EXPECT_TRUE(opener.started.isEmpty());
        EXPECT_FALSE(updates->isDownloading());
    }
}

TEST_F(UpdateServiceTest, ReportsAFailedStartAndAFailedAnswer) {
    const QByteArray body(1100 * 1024, 'f');
    LoopbackHttpServer server;
    server.route(kInstaller, answer(body));
    // The opener still records the attempt, so the failure lies in the start and not in the
    // download or its verification.
    opener.startSucceeds = false;
    const AppUpdateInfo info = installerInfo(server, body);
    EXPECT_EQ(test::await(updates->downloadAndInstall(info)).outcome, Outcome::StartFailed);
    EXPECT_EQ(opener.started.size(), 1);

    // An error page never empties the file already there.
    server.route(kInstaller, answer("missing", 404));
    const DownloadResult failed = test::await(updates->downloadAndInstall(info));
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_EQ(failed.error, QStringLiteral("HTTP Status 404"));
    // The path is given for a failed download as well, and it names the file the first call left
    // behind.
    QFile kept(failed.path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.size(), body.size());
}

TEST_F(UpdateServiceTest, CancelDropsTheConnectionAndStartsNothing) {
    const QByteArray body(4 * 1024 * 1024, 'c');
    LoopbackHttpServer server;
    ScriptedReply reply = answer(body);
    // 4 MiB in 64 KiB pieces is 64 pieces, 20 ms apart, so the transfer takes over a second and
    // the cancel lands well before its end.
    reply.chunkBytes = 64 * 1024;
    reply.chunkDelayMs = 20;
    server.route(kInstaller, reply);
    QObject::connect(updates.get(), &ChangeNotifier::changed, [&] {
        // Waiting for the first bytes makes this a cancel in the middle of a transfer. It is
        // called from inside the service's own notice and must take effect before it returns.
        // After that the condition is false, so a further notice does not cancel twice.
        if (updates->isDownloading() && updates->downloadState().received > 0) {
            updates->cancelDownload();
            EXPECT_FALSE(updates->isDownloading());
            EXPECT_TRUE(updates->downloadState().cancelled);
        }
    });
    const DownloadResult result = test::await(updates->downloadAndInstall(installerInfo(server, body)));
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_TRUE(opener.started.isEmpty());
    // Holds for a partial file and for none at all, since QFileInfo gives a missing file the size
    // 0.
    EXPECT_LT(QFileInfo(result.path).size(), body.size());
}

TEST_F(UpdateServiceTest, OneDownloadAtATime) {
    const QByteArray body(1100 * 1024, 'o');
    LoopbackHttpServer server;
    ScriptedReply reply = answer(body);
    // The delayed answer keeps the first download running while the second is tried.
    reply.delayMs = 200;
    server.route(kInstaller, reply);
    const AppUpdateInfo info = installerInfo(server, body);
    auto *first = new test::Outcome<DownloadResult>;
    // Starts the first download without waiting for it. Its outcome is on the heap and is freed
    // only after it is done.
    auto running = test::drive(updates->downloadAndInstall(info), first);
    EXPECT_EQ(test::await(updates->downloadAndInstall(info)).outcome, Outcome::Busy);
    ASSERT_TRUE(test::waitUntil([first] { return first->done; }));
    EXPECT_EQ(first->value->outcome, Outcome::Started);
    // The refused call must not have sent a request of its own.
    EXPECT_EQ(server.count(kInstaller), 1);
    delete first;
}

} // namespace
} // namespace qalbenta
