#include "linux/private_desktop.h"
#include "platform/url_opener.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace qalbenta {
namespace {

using test::PrivateDesktop;
using test::waitUntil;

LaunchResult handOff(UrlOpener &opener, const QString &url) {
    return test::await(opener.openUrl(url));
}

const QString kScheme = QStringLiteral("x-qalbenta-uji");

TEST(DesktopUrlOpener, TheHandlerGetsTheUrlUnchangedAndAMissingOneIsReported) {
    const struct {
        const char *name;
        QString url;
        QString then; // what the handler does after recording
        bool handedOver;
    } cases[] = {
        {"handled",
         kScheme + QStringLiteral("://masuk/jalan?session=mob_1&port=8080&next=%2Fhome+x#bagian-é-ذكر"),
         {},
         true},
        {"no handler", QStringLiteral("x-qalbenta-tanpa:apa?x=1"), {}, false},
        {"handler fails", kScheme + QStringLiteral(":gagal"), QStringLiteral("exit 1"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PrivateDesktop desktop;
        desktop.addHandler(kScheme, c.then);
        DesktopUrlOpener opener;
        const LaunchResult result = handOff(opener, c.url);
        EXPECT_EQ(result.ok, c.handedOver) << result.error.toStdString();
        // Why, for the log, and never the URL: it may carry a sign-in's secrets.
        EXPECT_EQ(result.error.isEmpty(), c.handedOver);
        EXPECT_FALSE(result.error.contains(QStringLiteral("x=1")) || result.error.contains(QStringLiteral("gagal")));
        if (c.url.startsWith(kScheme)) {
            EXPECT_EQ(PrivateDesktop::read(desktop.received(kScheme)), c.url);
        }
    }
}

// The helper may take a while; its answer is its exit status, and the loop
// goes on meanwhile.
TEST(DesktopUrlOpener, WaitsForTheHelpersAnswerWithoutHoldingTheLoop) {
    PrivateDesktop desktop;
    desktop.addHandler(kScheme, QStringLiteral("sleep 1\nexit 1"));
    DesktopUrlOpener opener;
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(50);
    EXPECT_FALSE(handOff(opener, kScheme + QStringLiteral(":lambat")).ok);
    EXPECT_GE(ticks, 5);
}

// A handler that keeps running (xdg-open waits for it on a desktop without a
// tool of its own) has the URL: the user sees it open.
TEST(DesktopUrlOpener, AHelperStillRunningAfterTheBoundHasHandedOver) {
    PrivateDesktop desktop;
    const QString release = desktop.path(QStringLiteral("release"));
    const QString ended = desktop.path(QStringLiteral("ended"));
    desktop.addHandler(kScheme,
                       QStringLiteral("i=0\nwhile [ ! -e '%1' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                                      "touch '%2'")
                           .arg(release, ended));
    DesktopUrlOpener opener;
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(handOff(opener, kScheme + QStringLiteral(":terbuka")).ok);
    // A timer this long may fire up to 5% early.
    EXPECT_GE(waited.elapsed(), DesktopUrlOpener::kHandOffBoundMs * 9 / 10);
    EXPECT_FALSE(QFileInfo::exists(ended));
    // Not ended by us: it goes on until it ends by itself.
    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(ended); }, 10000));
}

TEST(DesktopUrlOpener, ADesktopWithoutTheHelperIsReported) {
    PrivateDesktop desktop;
    test::ScopedEnv env;
    env.set("PATH", desktop.path(QStringLiteral("no-bin")).toUtf8());
    DesktopUrlOpener opener;
    const LaunchResult result = handOff(opener, QStringLiteral("https://contoh.test/"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("xdg-open"))) << result.error.toStdString();
}

} // namespace
} // namespace qalbenta
