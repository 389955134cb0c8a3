#pragma once

#include "core/services/notification_service.h"
#include "core/services/update_service.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "support/loopback_http_server.h"
#include "support/no_opener.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta::test {

// A host that answers every call on the notifications channel with nothing.
class NoChannel final : public MethodChannel {
public:
    [[nodiscard]] QString name() const override { return QString::fromLatin1(NotificationService::kChannelName); }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(); }
    void setMethodCallHandler(Handler) override {}
};

// Records the programs it is asked to start.
class RecordingOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{false, QStringLiteral("no handler")}; }
    QCoro::Task<LaunchResult> startProgram(QString path) override {
        started.append(path);
        const LaunchResult answer{startSucceeds, startSucceeds ? QString() : QStringLiteral("not started")};
        co_return co_await answerLater(answer);
    }
    QStringList started;
    bool startSucceeds = true;
};

inline ScriptedReply answer(QByteArray body, int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

inline QString sha256Of(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A port nothing listens on.
inline quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The release 1.2.22, its installer these bytes at that address, as a
// manifest from a secure host names it.
inline AppUpdateInfo installerInfo(const QString &url, const QByteArray &body) {
    AppUpdateInfo info;
    info.version = QStringLiteral("1.2.22");
    info.apkUrl = url;
    info.apkSizeBytes = body.size();
    info.sha256 = sha256Of(body);
    info.fromSecureHost = true;
    return info;
}

// The update service on a temporary folder, over a notifications bridge
// that records what it would start. The test points the roles with `env`.
class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.json")));
        updates = std::make_unique<UpdateService>(*prefs, http, notifications, clock, dir.filePath(QStringLiteral("tmp")));
    }

    QTemporaryDir dir;
    ScopedEnv env;
    TestClock clock{QDateTime(QDate(2026, 12, 29), QTime(20, 0))};
    QNetworkAccessManager network;
    HttpClient http{&network};
    NoChannel channel;
    RecordingOpener opener;
    NotificationService notifications{channel, opener};
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<UpdateService> updates;
};

} // namespace qalbenta::test
