// The whole root as it starts: what waits until after its first frame.
#include "main/qalbenta_app.h"
#include "platform/location_service.h"
#include "support/find.h"
#include "support/fresh_home.h"
#include "support/scoped_env.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "support/wait.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEvent>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace qalbenta {
namespace {

using test::findByName;
using test::waitUntil;

// A position source that notes whether the root had painted when it was
// first asked.
class WatchedLocation final : public LocationService {
public:
    const bool *painted = nullptr;
    int checks = 0;
    bool paintedAtFirstCheck = false;

    bool isServiceEnabled() override {
        if (checks++ == 0)
            paintedAtFirstCheck = *painted;
        return true;
    }
    Permission checkPermission() override { return Permission::WhileInUse; }
    Permission requestPermission() override { return Permission::WhileInUse; }
    void lastKnownPosition(PositionCallback done) override { answer(std::move(done)); }
    void currentPosition(int, PositionCallback done) override { answer(std::move(done)); }

private:
    static void answer(PositionCallback done) {
        // Surabaya.
        QTimer::singleShot(0, [done] { done(GeoPosition{-7.2575, 112.7521}, QString()); });
    }
};

class PaintWatch final : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

TEST(AppStart, ThePlaceIsLookedForOnlyAfterTheFirstFrame) {
    test::FreshHome home;
    test::ScopedEnv env;
    env.set("QALBENTA_IP_LOCATION_HOST", "http://127.0.0.1:9");
    test::TestClock clock{QDateTime(QDate(2026, 11, 3), QTime(9, 10))};
    test::TestEngine engine;
    PaintWatch watch;
    WatchedLocation location;
    location.painted = &watch.painted;
    engine.publish(kLocationPluginName, static_cast<LocationService *>(&location));
    ui::loadFonts();

    auto app = std::make_unique<QalbentaApp>(engine, &clock);
    EXPECT_EQ(location.checks, 0);
    app->installEventFilter(&watch);
    app->resize(420, 860);
    app->show();
    // The detection still runs, and the card shows the city it found.
    ASSERT_TRUE(waitUntil([&] { return findByName(app.get(), QStringLiteral("Surabaya, Jawa Timur")) != nullptr; }));
    EXPECT_EQ(location.checks, 1);
    EXPECT_TRUE(location.paintedAtFirstCheck);
    app.reset();
}

// The first request sets up the network stack, so the holidays are asked for
// only once the first frame is up; but they are asked for.
TEST(AppStart, TheHolidaysAreAskedForAfterTheFirstFrame) {
    test::FreshHome home;
    test::ScopedEnv env;
    QTcpServer holidayHost;
    ASSERT_TRUE(holidayHost.listen(QHostAddress::LocalHost));
    env.set("QALBENTA_HOLIDAY_HOST", QStringLiteral("http://127.0.0.1:%1").arg(holidayHost.serverPort()).toUtf8());
    env.set("QALBENTA_IP_LOCATION_HOST", "http://127.0.0.1:9");
    test::TestClock clock{QDateTime(QDate(2028, 2, 29), QTime(23, 59, 45))};
    test::TestEngine engine;
    PaintWatch watch;
    ui::loadFonts();

    auto app = std::make_unique<QalbentaApp>(engine, &clock);
    app->installEventFilter(&watch);
    app->resize(1280, 720);
    app->show();
    ASSERT_TRUE(waitUntil([&] { return watch.painted && holidayHost.hasPendingConnections(); }));
    app.reset();
}

} // namespace
} // namespace qalbenta
