/*
 * Checks the notification service against a scripted host and a scripted opener, and in one test
 * against a real program start. A test fills the channel's tables, awaits a service call, then
 * compares the methods sent, the result and the captured log lines. Calls from the host are played
 * by running the handler that init() installs on the channel. Failures are expected as a false
 * result or a log line, not as an exception reaching the caller.
 */
#include "core/services/notification_service.h"
#include "support/log_capture.h"
#include "support/no_opener.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>

#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <optional>

using namespace qalbenta;
using qalbenta::test::await;

namespace {

using test::LogCapture;

// The host's side of the channel: answers from a table; a method without an
// answer is "not implemented", as when the host has no handler.
class FakeChannel final : public MethodChannel {
public:
    // Keyed by method name. errors is looked at first, so a method in both tables fails.
    std::map<QString, QCborValue> replies;
    std::map<QString, QString> errors;
    // Filled together with arguments, one entry in each for every call, so equal indexes belong to
    // the same call.
    QStringList methods;
    std::vector<QCborValue> arguments;
    Handler handler;
    // When set, replies wait for it.
    std::optional<QFuture<void>> gate;

    [[nodiscard]] QString name() const override { return QString::fromLatin1(NotificationService::kChannelName); }

    QCoro::Task<QCborValue> invokeMethod(QString method, QCborValue args) override {
        // Recorded before the gate, so a test can see a call that is still waiting for its answer.
        methods.append(method);
        arguments.push_back(args);
        if (gate) {
            // A copy held by the coroutine, so the wait does not depend on gate staying unchanged
            // in the meantime.
            QFuture<void> wait = *gate;
            co_await wait;
        }
        if (const auto error = errors.find(method); error != errors.end())
            throw ChannelError(ChannelError::Kind::Platform, error->second.toStdString());
        const auto reply = replies.find(method);
        if (reply == replies.end())
            throw ChannelError(ChannelError::Kind::NotImplemented, "no handler for " + method.toStdString());
        co_return reply->second;
    }

    void setMethodCallHandler(Handler h) override { handler = std::move(h); }
};

class FakeOpener final : public UrlOpener {
public:
    // Read when a call is made: the answer is built before the wait, so a later change touches
    // only later calls.
    bool succeeds = true;
    QStringList opened;
    QStringList started;
    QCoro::Task<LaunchResult> openUrl(QString url) override {
        opened.append(url);
        const LaunchResult answer{succeeds, succeeds ? QString() : QStringLiteral("no handler took it")};
        co_return co_await test::answerLater(answer);
    }
    QCoro::Task<LaunchResult> startProgram(QString path) override {
        started.append(path);
        const LaunchResult answer{succeeds, succeeds ? QString() : QStringLiteral("not started")};
        co_return co_await test::answerLater(answer);
    }
};

class NotificationServiceTest : public ::testing::Test {
protected:
    // The channel and the opener are declared before the service because it is built from them;
    // members are destroyed in reverse order, so the service goes first.
    FakeChannel channel;
    FakeOpener opener;
    NotificationService service{channel, opener};
    LogCapture log;
};

const QString kHas = QStringLiteral("hasNotificationPermission");
const QString kRequest = QStringLiteral("requestNotificationPermission");

} // namespace

TEST(NotificationServiceInit, AsksForPermissionOnlyWhenNotGranted) {
    // Only a true answer spares the request: false and null both lead to it. The number 1 is no
    // truth value, so it is logged and nothing is requested. The reply to the request is not
    // judged, as the text "aneh" passes without a log line.
    const struct {
        const char *name;
        std::optional<QCborValue> granted; // none: the host has no handler
        std::optional<QCborValue> requestReply;
        QStringList expected;
        qsizetype logLines;
    } cases[] = {
        {"granted", QCborValue(true), QCborValue(), {kHas}, 0},
        {"refused", QCborValue(false), QCborValue(true), {kHas, kRequest}, 0},
        {"none", QCborValue(nullptr), QCborValue(QStringLiteral("aneh")), {kHas, kRequest}, 0},
        {"request unanswered", QCborValue(false), std::nullopt, {kHas, kRequest}, 1},
        {"not a truth value", QCborValue(1), QCborValue(), {kHas}, 1},
        {"no handler", std::nullopt, QCborValue(), {kHas}, 1},
    };
    for (const auto &c : cases) {
        FakeChannel channel;
        FakeOpener opener;
        if (c.granted)
            channel.replies[kHas] = *c.granted;
        if (c.requestReply)
            channel.replies[kRequest] = *c.requestReply;
        NotificationService service(channel, opener);
        LogCapture log;

        await(service.init());
        // The second call must send nothing, also after a first one that failed, so each expected
        // list holds a single pass.
        await(service.init());

        EXPECT_EQ(channel.methods, c.expected) << c.name;
        ASSERT_EQ(LogCapture::lines().size(), c.logLines) << c.name;
        if (c.logLines) {
            EXPECT_TRUE(LogCapture::lines()[0].startsWith(QStringLiteral("Error initializing notification permission: ")))
                << c.name;
        }
        // The handler is there in every case, so deep links do not depend on the permission.
        EXPECT_TRUE(bool(channel.handler)) << c.name;
    }
}

TEST_F(NotificationServiceTest, SecondInitDuringTheFirstsWaitSendsNothing) {
    channel.replies[kHas] = false;
    channel.replies[kRequest] = QCborValue();
    QPromise<void> host;
    // A promise has to be started before it can finish; until then the gate holds the first
    // question back.
    host.start();
    channel.gate = host.future();

    auto first = service.init();
    await(service.init());
    // The first call is still waiting, yet the second has ended without repeating the question.
    EXPECT_EQ(channel.methods, QStringList({kHas}));

    // A finished gate lets later calls straight through, so the request that follows does not
    // wait.
    host.finish();
    await(std::move(first));
    EXPECT_EQ(channel.methods, QStringList({kHas, kRequest}));
}

TEST_F(NotificationServiceTest, ShowNotificationIsTrueWheneverTheHostAnswers) {
    const QString show = QStringLiteral("showNotification");
    for (const QCborValue &reply : {QCborValue(true), QCborValue(false), QCborValue(nullptr)}) {
        channel.replies[show] = reply;
        EXPECT_TRUE(await(service.showNotification(3, QStringLiteral("Subuh"), QStringLiteral("Waktunya"),
                                                   QStringLiteral("adzan_makkah"))));
    }
    // The arguments of the last of the three calls. QCborMap keeps the order of insertion, so the
    // comparison below covers the order of the keys too.
    const QCborMap sent = channel.arguments.back().toMap();
    QStringList keys;
    for (const QCborValue &key : sent.keys())
        keys.append(key.toString());
    EXPECT_EQ(keys, QStringList({"id", "title", "message", "soundType", "playNativeSound"}));
    EXPECT_EQ(sent.value(QStringLiteral("id")).toInteger(), 3);
    EXPECT_EQ(sent.value(QStringLiteral("soundType")).toString(), QStringLiteral("adzan_makkah"));
    EXPECT_TRUE(sent.value(QStringLiteral("playNativeSound")).isFalse());
    EXPECT_TRUE(LogCapture::lines().isEmpty());

    // The first round leaves both tables without an entry, so the channel reports "not
    // implemented"; the second makes the host fail with a text of its own, which must appear
    // unchanged after the prefix.
    for (const bool notImplemented : {true, false}) {
        channel.replies.clear();
        if (!notImplemented)
            channel.errors[show] = QStringLiteral("PlatformException(error, gagal)");
        EXPECT_FALSE(await(service.showNotification(1, QString(), QString(), QString())));
    }
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines()[0].startsWith(QStringLiteral("Error displaying notification: ")));
    EXPECT_EQ(LogCapture::lines()[1], QStringLiteral("Error displaying notification: PlatformException(error, gagal)"));
}

TEST_F(NotificationServiceTest, StopAlarmSoundCompletesWhenTheHostFails) {
    // The table is empty, so the host has no such method. That await returns at all is the check;
    // an exception would fail the test.
    await(service.stopAlarmSound());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].startsWith(QStringLiteral("Error stopping native alarm sound: ")));
}

TEST_F(NotificationServiceTest, AuthDeepLinkReachesTheHandlerAsTexts) {
    channel.replies[kHas] = true;
    await(service.init());
    ASSERT_TRUE(bool(channel.handler));

    QCborMap link;
    // One entry for each conversion: a text stays, null becomes an empty text, the number key 7
    // and its value 42 become "7" and "42", and true becomes "true".
    link.insert(QStringLiteral("email"), QStringLiteral("ahmad@contoh.test"));
    link.insert(QStringLiteral("name"), QCborValue(nullptr));
    link.insert(7, 42);
    link.insert(QStringLiteral("verified"), true);

    // Answered with none whether or not anyone listens.
    EXPECT_TRUE(channel.handler(QStringLiteral("onAuthDeepLink"), link).isNull());

    std::vector<NotificationService::AuthDeepLink> received;
    // The sign-in ends inside its own handler, as a real one does.
    service.setAuthDeepLinkHandler([&](const NotificationService::AuthDeepLink &got) {
        received.push_back(got);
        // Replaces the handler while it is running, so the service must not rely on its stored
        // function during the call.
        service.setAuthDeepLinkHandler({});
    });
    EXPECT_TRUE(channel.handler(QStringLiteral("onAuthDeepLink"), QCborValue(QStringLiteral("bukan map"))).isNull());
    EXPECT_TRUE(channel.handler(QStringLiteral("somethingElse"), link).isNull());
    // Neither the wrong calls nor the link sent before anyone listened reach the handler; an early
    // link is not kept for later.
    EXPECT_TRUE(received.empty());

    EXPECT_TRUE(channel.handler(QStringLiteral("onAuthDeepLink"), link).isNull());
    EXPECT_TRUE(channel.handler(QStringLiteral("onAuthDeepLink"), link).isNull());
    // Two links were sent, but the handler had removed itself after the first.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (NotificationService::AuthDeepLink{{"email", "ahmad@contoh.test"},
                                                               {"name", ""},
                                                               {"7", "42"},
                                                               {"verified", "true"}}));
}

TEST_F(NotificationServiceTest, OpenBrowserUrlPassesTheTextUntouched) {
    // The escaped letter %41, the plus sign and the bare space would each change if the address
    // were parsed and written out again.
    const QString url = QStringLiteral("https://masuk.contoh.test/bridge?state=a%41b&next=%2Fhome&x=1+2&q=a b");
    EXPECT_TRUE(await(service.openBrowserUrl(url)));
    EXPECT_EQ(opener.opened, QStringList({url}));

    opener.succeeds = false;
    EXPECT_FALSE(await(service.openBrowserUrl(url)));
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].startsWith(QStringLiteral("Error launching url on Windows: ")));
    EXPECT_FALSE(LogCapture::lines()[0].contains(QStringLiteral("state="))) << "a sign-in link stays out of the log";
}

TEST_F(NotificationServiceTest, InstallApkStartsARealProgramOrReportsWhyNot) {
    // The real opener takes the place of the fake one here, while the channel is still the
    // fixture's.
    DesktopUrlOpener desktop;
    NotificationService real(channel, desktop);
    // Any program that ends at once stands in for an installer.
#if defined(_WIN32)
    const QString program = QStandardPaths::findExecutable(QStringLiteral("hostname"));
#else
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
#endif
    ASSERT_FALSE(program.isEmpty());
    // The update's download bears the name it is given, whatever it holds.
    QTemporaryDir dir;
    const QString download = dir.filePath(QStringLiteral("Qalbenta_v1_2_22.apk"));
    ASSERT_TRUE(QFile::copy(program, download));
    // The copy needs the right to execute, or a POSIX system would refuse to start it.
    ASSERT_TRUE(QFile::setPermissions(download, QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_TRUE(await(real.installApk(program)));
    EXPECT_TRUE(await(real.installApk(download)));
    EXPECT_FALSE(await(real.installApk(QDir::tempPath() + QStringLiteral("/tidak-ada/setup.exe"))));
    // Only the missing path is logged; the two starts that worked leave no line.
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].startsWith(QStringLiteral("Error launching Windows installer: ")));
}
