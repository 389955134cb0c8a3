// A worship alarm from the clock to the desktop: the built program starts
// with one alarm set to the current minute, and a real notification server on
// the program's session bus must receive it from the program, as an urgent
// notification, before the program is closed as a user closes it.
#include "notification_server.h"
#include "program_fixture.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

namespace qalbenta::host {
namespace {

using test::NotificationServer;
using test::SeenNotify;
using test::TopLevel;

// The preference file as the program would have left it: the night prayer
// alarm on at the given minute, silent so that nothing plays, and every
// other alarm off so that no prayer time or default minute rings beside it.
// The fasting reminder is off too: on the eve of a fast (every Sunday and
// Wednesday evening) it would reach the desktop first.
QByteArray preferencesWithAlarmAt(const QString &hhmm) {
    QJsonArray alarms;
    for (const char *id : {"alarm-sahur", "alarm-buka-puasa", "alarm-puasa-sunnah", "alarm-subuh", "alarm-dzuhur",
                           "alarm-ashar", "alarm-maghrib", "alarm-isya"})
        alarms.append(QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("isEnabled"), 0}});
    alarms.append(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("alarm-tahajjud")},
        {QStringLiteral("type"), QStringLiteral("tahajjud")},
        {QStringLiteral("title"), QStringLiteral("Qiyamul Lail / Sholat Tahajjud")},
        {QStringLiteral("category"), QStringLiteral("Sholat Sunnah")},
        {QStringLiteral("description"),
         QStringLiteral("Bangun di sepertiga malam terakhir untuk bermunajat kepada-Nya.")},
        {QStringLiteral("isEnabled"), 1},
        {QStringLiteral("offsetMinutes"), 0},
        {QStringLiteral("sound"), QStringLiteral("vibrateOnly")},
        {QStringLiteral("defaultTime"), hhmm},
    });
    for (const char *id : {"alarm-dhuha", "alarm-zikir-pagi", "alarm-zikir-petang"})
        alarms.append(QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("isEnabled"), 0}});
    // The list is kept as one text value inside the flat object.
    const QJsonObject preferences{
        {QStringLiteral("saved_alarms_config"),
         QString::fromUtf8(QJsonDocument(alarms).toJson(QJsonDocument::Compact))},
        {QStringLiteral("puasa_sunnah_reminder_h1"), false},
    };
    return QJsonDocument(preferences).toJson();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

class AlarmNotificationTest : public test::ProgramTest {};

TEST_F(AlarmNotificationTest, AnAlarmDueAtStartReachesTheDesktopAsAnUrgentNotification) {
    for (const char *tool : NotificationServer::kTools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed: no alarm was followed to a real notification server";

    // Late in a minute the program might not start in time: then the next
    // minute, and a wait for it.
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime due(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (now.time().second() > 50)
        due = due.addSecs(60);
    const QString hhmm = due.toString(QStringLiteral("HH:mm"));
    ASSERT_TRUE(writeFile(home_.filePath(QStringLiteral(".local/share/q4tz/Qalbenta/preferences.json")),
                          preferencesWithAlarmAt(hhmm)));

    NotificationServer server;
    const QString failed = server.start(bus_.address(), display_.name());
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    start(QStringLiteral(QALBENTA_BUILD_DIR "/Qalbenta"), workDir_.path());

    const int wait = static_cast<int>(std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(due))) + 20000;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const QList<SeenNotify> seen = server.notifies();
            return (!seen.isEmpty() && seen.first().answer.startsWith(u"uint32 ")) ||
                   program_.state() == QProcess::NotRunning;
        },
        wait))
        << "no notification reached the server for the alarm at " << hhmm.toStdString();
    ASSERT_EQ(program_.state(), QProcess::Running) << program_.readAllStandardError().toStdString();

    const QList<SeenNotify> seen = server.notifies();
    ASSERT_EQ(seen.size(), 1);
    const SeenNotify &n = seen.first();
    const QDBusReply<uint> caller = server.connection().interface()->servicePid(n.sender);
    EXPECT_EQ(caller.value(), static_cast<uint>(program_.processId())) << "the notification came from elsewhere";
    EXPECT_EQ(n.text(0), "Qalbenta");
    EXPECT_EQ(n.text(3), "\xf0\x9f\x95\x8c Waktunya Qiyamul Lail / Sholat Tahajjud (" + hhmm.toStdString() + ')');
    EXPECT_EQ(n.text(4),
              "Bangun di sepertiga malam terakhir untuk bermunajat kepada-Nya. \xe2\x80\xa2 Nada: Getar Saja");
    EXPECT_TRUE(n.hints.contains(u"string \"urgency\" variant byte 2")) << n.hints.toStdString();

    const std::vector<TopLevel> shown = waitForWindows();
    ASSERT_EQ(shown.size(), 1u);
    x_->requestClose(shown[0].id);
    ASSERT_TRUE(finished()) << "the program did not quit when its window was closed";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
}

} // namespace
} // namespace qalbenta::host
