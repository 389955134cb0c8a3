#include "plugins/location/location_plugin.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLibrary>

#include <memory>

namespace qalbenta {
namespace {

// Whatever this machine has as a position source, a request ends soon after
// its time-out with either a position or an error.
TEST(LocationBackendTest, CurrentPositionAnswersSoonAfterItsTimeOut) {
    QLibrary library(QStringLiteral(QALBENTA_BACKEND_DIR "/") + QLatin1String(kLocationBackendModule));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto create = reinterpret_cast<LocationBackendCreateFn>(library.resolve(kLocationBackendCreateSymbol));
    ASSERT_NE(create, nullptr);
    const std::unique_ptr<LocationService> service(create());

    int answers = 0;
    bool consistent = false;
    QString why;
    QElapsedTimer clock;
    clock.start();
    service->currentPosition(500, [&](std::optional<GeoPosition> position, const QString &error) {
        ++answers;
        consistent = position.has_value() == error.isEmpty();
        why = error;
    });
    ASSERT_TRUE(test::waitUntil([&answers] { return answers > 0; }, 5000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(consistent) << why.toStdString();
    EXPECT_EQ(answers, 1);
}

} // namespace
} // namespace qalbenta
