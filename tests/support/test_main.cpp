// Every test process runs with its own empty home, so nothing a test stores
// can touch the user's files or another run's.
#if !defined(_WIN32)
#include "support/private_bus.h"
#endif

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#if defined(_WIN32)
#include <QSslSocket>
#include <QThreadPool>

#include <windows.h>
#endif

int main(int argc, char **argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    qputenv("APPDATA", (home.path() + QStringLiteral("/AppData/Roaming")).toUtf8());
    // No test reaches past this machine: the services the program calls on
    // its own point at a closed port on loopback unless a test serves them.
    // Audio is fetched only when a test plays, and those tests serve it.
    for (const char *key : {"QALBENTA_IP_LOCATION_HOST", "QALBENTA_HOLIDAY_HOST"}) {
        if (qEnvironmentVariableIsEmpty(key))
            qputenv(key, "http://127.0.0.1:9");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, on every system.
    QApplication::setStyle(QStringLiteral("Fusion"));
#if defined(_WIN32)
    // The tests serve TLS themselves, in this process; the system's Schannel
    // under Wine cannot serve it, so both ends take the OpenSSL back end.
    if (QSslSocket::availableBackends().contains(QStringLiteral("openssl")))
        QSslSocket::setActiveBackend(QStringLiteral("openssl"));
#endif
#if !defined(_WIN32)
    // Nothing a test does may reach the user's desktop: its own session bus.
    qalbenta::test::PrivateBus bus;
    const QString busError = bus.start(true);
    if (busError.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(_WIN32)
    // A worker may still be loading the system's root certificates. Under
    // Wine the first process of a session imports them under a semaphore
    // that the others wait on: ended in the middle, it left every later test
    // that used TLS waiting for ever.
    QThreadPool::globalInstance()->waitForDone();
    // The libraries' own ends at the process's exit run after the system has
    // stopped their threads; under Wine the PostgreSQL tests' processes then
    // hung, after the last test had passed, in most runs. The outcome is
    // printed: end with it, as the program does.
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
#endif
    return result;
}
