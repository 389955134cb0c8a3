// The notifier against a real notification server (dunst) on a private
// session bus, watched by a bus monitor: what went over the wire is what
// counts, and the server's own count shows that alarms replace each other.
#include "linux/desktop_notifier.h"

#include "notification_server.h"
#include "program_fixture.h"
#include "support/private_bus.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace qalbenta::host {
namespace {

using test::NotificationServer;
using test::SeenNotify;

TEST(DesktopNotifier, AlarmsReachARealNotificationServer) {
    for (const char *tool : NotificationServer::kTools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed: the notifier was not tried against a real server";

    test::PrivateBus bus;
    const QString noBus = bus.start();
    ASSERT_TRUE(noBus.isEmpty()) << noBus.toStdString();
    test::TestDisplay display;
    const QString noDisplay = display.start(QSize(800, 600));
    ASSERT_TRUE(noDisplay.isEmpty()) << noDisplay.toStdString();
    NotificationServer server;
    const QString failed = server.start(bus.address(), display.name());
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    {
        DesktopNotifier notifier(server.connection());
        int attention = 0;
        notifier.setAttentionRequest([&attention] { ++attention; });
        const auto answered = [&server](qsizetype count) {
            return test::waitUntil([&server, count] {
                const auto seen = server.notifies();
                return seen.size() == count && seen.last().answer.startsWith(u"uint32 ");
            });
        };

        notifier.showNotification("Waktunya Ibadah", "Mari tunaikan ibadah tepat waktu.");
        ASSERT_TRUE(answered(1));
        notifier.showNotification("Isya \xf0\x9f\x95\x8c", "Isya & <b>Subuh</b> > 5");
        ASSERT_TRUE(answered(2));

        const QList<SeenNotify> seen = server.notifies();
        EXPECT_EQ(seen[0].text(0), "Qalbenta");
        EXPECT_EQ(seen[0].argument(1), "uint32 0");
        EXPECT_EQ(seen[0].text(2), "qalbenta");
        EXPECT_EQ(seen[0].text(3), "Waktunya Ibadah");
        EXPECT_EQ(seen[0].text(4), "Mari tunaikan ibadah tepat waktu.");
        EXPECT_EQ(seen[0].argument(9), "int32 -1");
        for (const SeenNotify &n : seen) {
            EXPECT_TRUE(n.hints.contains(u"string \"urgency\" variant byte 2")) << n.hints.toStdString();
            EXPECT_TRUE(n.hints.contains(u"string \"desktop-entry\" variant string \"qalbenta\""))
                << n.hints.toStdString();
            EXPECT_TRUE(n.answer.startsWith(u"uint32 ")) << n.answer.toStdString();
        }
        // The second replaces the first, and this server reads markup.
        EXPECT_EQ(seen[1].argument(1), seen[0].answer.toStdString());
        EXPECT_EQ(seen[1].text(3), "Isya \xf0\x9f\x95\x8c");
        EXPECT_EQ(seen[1].text(4), "Isya &amp; &lt;b&gt;Subuh&lt;/b&gt; &gt; 5");
        EXPECT_EQ(server.dunstCount("displayedLength") + server.dunstCount("waitingLength"), 1u);
        EXPECT_EQ(attention, 2);

        // A server that shows text as it is gets the text as it is.
        const QString restarted = server.startDunst(QStringLiteral("no"));
        ASSERT_TRUE(restarted.isEmpty()) << restarted.toStdString();
        notifier.showNotification("Subuh", "Subuh & Dhuha");
        ASSERT_TRUE(answered(3));
        EXPECT_EQ(server.notifies()[2].text(4), "Subuh & Dhuha");
    }
}

} // namespace
} // namespace qalbenta::host
