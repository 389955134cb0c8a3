/*
 * Checks that ColorScheme takes its first value from the desktop portal and then follows its
 * change signal without being rebuilt. A fake portal is registered on the session bus before
 * ColorScheme is constructed, because the first check does not wait. A signal sent over the same
 * bus then turns dark into light.
 */
#include "main/color_scheme.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

namespace qalbenta {
namespace {

// The desktop portal's settings, as a desktop serves them.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 1;

public slots:
    QDBusVariant Read(const QString &ns, const QString &key) {
        if (ns != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant());
        // The portal's Read wraps its value in a second variant, so the fake does the same.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

TEST(ColorScheme, FollowsTheDesktopLive) {
    // A theme left in the environment must not stand in for the portal's answer.
    qunsetenv("QALBENTA_THEME");
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "the tests' own session bus did not start";
    FakePortal portal;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    ColorScheme scheme;
    EXPECT_TRUE(scheme.isDark());

    QSignalSpy changed(&scheme, &ColorScheme::changed);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    // The fake's own scheme stays 1, so the light value 2 can only come from the signal.
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
           << QVariant::fromValue(QDBusVariant(uint(2)));
    bus.send(signal);
    EXPECT_TRUE(test::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_FALSE(scheme.isDark());

    // The connection is shared by the whole process, and the name would otherwise outlive this
    // test.
    bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
}

} // namespace
} // namespace qalbenta

#include "color_scheme_portal_test.moc"
