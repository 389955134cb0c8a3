/*
 * Tests SystemCredentialStore against the session bus, first with no Secret Service and then with
 * a real gnome-keyring-daemon that SecretService starts and stops. Secrets must come back through
 * the store while no file holds them in readable form. The last test freezes the daemon to show
 * that SyncProvider holds its first sync until the stored password has been read. The first test
 * needs the bus without the service, so stop() waits until the name is gone.
 */
#include "core/services/note_sync_engine.h"
#include "platform/preferences.h"
#include "platform/system_credential_store.h"
#include "providers/sync_provider.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace qalbenta {
namespace {

using test::await;
using test::waitUntil;

const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");

// Asks only whether the name has an owner now; the question does not start a service.
bool secretsOnBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kSecretsName).value();
}

// Files under the folder that hold the secret as it was given.
QStringList filesHolding(const QString &folder, const QByteArray &secret) {
    QStringList found;
    // Without the Hidden flag the search would not enter folders such as .local, where the
    // keyrings lie.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret))
            found << file.fileName();
    }
    return found;
}

// A real Secret Service on the tests' own session bus, its keyring in a
// folder of its own, unlocked with a password given on its input.
class SecretService {
public:
    ~SecretService() { stop(); }
    // Returns an empty string on success and otherwise the reason, which the tests print.
    QString start() {
        forgetEarlierSessions();
        if (!home_.isValid())
            return QStringLiteral("no temporary folder");
        QDir(home_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(home_.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess starter;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the daemon gets these folders; the test process keeps its own home, so the two can
        // be searched separately.
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("run")));
        starter.setProcessEnvironment(env);
        starter.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--replace"), QStringLiteral("--daemonize"),
                       QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
        if (!starter.waitForStarted(5000))
            return QStringLiteral("gnome-keyring-daemon is not installed");
        starter.write("keyring-unlock-word");
        // The daemon reads the password up to the end of its input, so the channel must be closed
        // for it to go on.
        starter.closeWriteChannel();
        // With --daemonize the started process exits while the daemon lives on, so its exit code
        // covers the launch alone and the bus name has to be awaited separately.
        if (!starter.waitForFinished(10000) || starter.exitCode() != 0)
            return QStringLiteral("gnome-keyring-daemon did not start: ") +
                   QString::fromLocal8Bit(starter.readAllStandardError());
        if (!waitUntil(secretsOnBus, 10000))
            return QStringLiteral("the Secret Service did not appear on the bus");
        // The process started above has ended by now, so the bus is asked for the pid of the
        // daemon that owns the name.
        pid_ = QDBusConnection::sessionBus().interface()->servicePid(kSecretsName).value();
        return {};
    }
    // A stopped daemon answers nothing until it goes on: a slow keyring.
    void pause() { ::kill(static_cast<pid_t>(pid_), SIGSTOP); }
    void resume() { ::kill(static_cast<pid_t>(pid_), SIGCONT); }
    void stop() {
        if (pid_ == 0)
            return;
        ::kill(static_cast<pid_t>(pid_), SIGTERM);
        // A paused process acts on SIGTERM only once it is continued. This must come before pid_
        // is cleared, since kill with pid 0 would signal the test's own process group.
        resume();
        pid_ = 0;
        // Waits for the name to go, so that the next start() does not take the old daemon for the
        // new one.
        waitUntil([] { return !secretsOnBus(); }, 10000);
    }
    [[nodiscard]] QString home() const { return home_.path(); }

private:
    // The Secret Service client keeps its session for the whole process; a
    // daemon started after an earlier one ended would not know it.
    static void forgetEarlierSessions() {
        // Opens version 0 of libsecret-1 by name; if the library or the function is not found,
        // there is no session to drop and the step is passed over.
        QLibrary client(QStringLiteral("secret-1"), 0);
        if (auto disconnect = reinterpret_cast<void (*)()>(client.resolve("secret_service_disconnect")))
            disconnect();
    }

    // Removed only after the destructor's body has stopped the daemon that writes into it.
    QTemporaryDir home_;
    uint pid_ = 0;
};

// Records the settings of every sync it is asked for.
class RecordingEngine final : public NoteSyncEngine {
public:
    QCoro::Task<SyncResult> performSync(PostgresConfig config, QString) override {
        // Kept in order of the calls, so front() is the first sync, the one that could have run
        // with the wrong settings.
        configs.push_back(config);
        co_return SyncResult{true, QStringLiteral("ok"), 0, 0, QDateTime(QDate(2026, 3, 1), QTime(5, 0, 1))};
    }
    QCoro::Task<bool> hasPendingNotes(QString) override { co_return false; }
    QCoro::Task<ConnectionTestResult> testConnectionDetailed(PostgresConfig, std::function<void(QString)>) override {
        co_return ConnectionTestResult{};
    }
    std::vector<PostgresConfig> configs;
};

TEST(CredentialStoreTest, WithoutASecretServiceNothingIsKeptAnywhere) {
    ASSERT_FALSE(secretsOnBus());
    const QByteArray secret = "no-store-Pw#4821";
    SystemCredentialStore store;
    EXPECT_FALSE(await(store.write(QStringLiteral("postgres_password"), QString::fromLatin1(secret))));
    EXPECT_EQ(await(store.read(QStringLiteral("postgres_password"))), std::nullopt);
    // Looks for a fallback copy: a store that cannot reach the service must report failure, not
    // leave the password in a file.
    EXPECT_EQ(filesHolding(QDir::homePath(), secret), QStringList());
}

TEST(CredentialStoreTest, ASecretServiceKeepsThePasswordAndNeverInTheClear) {
    SecretService service;
    const QString error = service.start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const QByteArray secret = "kept-Pw#9137xq";
    SystemCredentialStore store;
    // A running service without the entry gives nullopt, just as an absent service does.
    EXPECT_EQ(await(store.read(QStringLiteral("postgres_password"))), std::nullopt);
    ASSERT_TRUE(await(store.write(QStringLiteral("postgres_password"), QString::fromLatin1(secret))));
    EXPECT_EQ(await(store.read(QStringLiteral("postgres_password"))), QString::fromLatin1(secret));
    EXPECT_EQ(await(store.read(QStringLiteral("another_key"))), std::nullopt);

    // A later write replaces the entry, and a new store finds it.
    ASSERT_TRUE(await(store.write(QStringLiteral("postgres_password"), QStringLiteral("second-Pw#5512"))));
    SystemCredentialStore later;
    EXPECT_EQ(await(later.read(QStringLiteral("postgres_password"))), QStringLiteral("second-Pw#5512"));

    // The keyring is on disk, sealed.
    EXPECT_FALSE(QDir(service.home() + QStringLiteral("/.local/share/keyrings")).entryList(QDir::Files).isEmpty());
    // Both homes are searched, and for the replaced password as well as the new one. The check for
    // keyring files above keeps the search from passing merely because nothing was written.
    EXPECT_EQ(filesHolding(QDir::homePath(), secret), QStringList());
    EXPECT_EQ(filesHolding(service.home(), secret), QStringList());
    EXPECT_EQ(filesHolding(service.home(), "second-Pw#5512"), QStringList());
    service.stop();
}

TEST(CredentialStoreTest, ASlowKeyringHoldsTheFirstSyncUntilTheStoredSettingsAreIn) {
    SecretService service;
    const QString error = service.start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    SystemCredentialStore store;
    ASSERT_TRUE(await(store.write(QStringLiteral("postgres_password"), QStringLiteral("stored-Pw#6620"))));

    test::ScopedEnv env;
    // Host and password differ from the stored ones, so each value seen later tells where it came
    // from.
    env.set("QALBENTA_DATABASE_HOST", "db.deploy.test");
    env.set("QALBENTA_DATABASE_PASSWORD", "Deploy#Pw123");
    QTemporaryDir home;
    Preferences prefs(home.filePath(QStringLiteral("prefs.json")));
    // Holds only host and port; the password has to come from the keyring.
    prefs.setString("postgres_config", QStringLiteral(R"({"host":"db.stored.test","port":6543})"));
    RecordingEngine engine;
    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(5, 0))};

    // A start while the keyring is slow: the saved account is handed over.
    service.pause();
    SyncProvider sync(prefs, store, engine, clock);
    sync.updateAuthAndNotes(true, {}, QStringLiteral("hamba@mail.com"));
    // A few rounds of the event loop give a premature sync the chance to show itself.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The message is evaluated only when the check fails, that is when configs has an entry for
    // front() to return.
    EXPECT_TRUE(engine.configs.empty()) << "synced with " << engine.configs.front().host.toStdString();
    EXPECT_EQ(sync.config().host.toStdString(), "db.deploy.test");

    service.resume();
    // The sync must now start by itself, with host and port from the preferences and the password
    // from the keyring, and nothing left from the environment.
    ASSERT_TRUE(waitUntil([&] { return !engine.configs.empty(); }));
    EXPECT_EQ(engine.configs.front().host.toStdString(), "db.stored.test");
    EXPECT_EQ(engine.configs.front().port, 6543);
    EXPECT_EQ(engine.configs.front().password.toStdString(), "stored-Pw#6620");
    service.stop();
}

} // namespace
} // namespace qalbenta
