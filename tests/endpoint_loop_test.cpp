/*
 * Checks how the list of servers is put together and how a loop tries them one after another. The
 * first test sets environment variables and reads back the roles and addresses. The table of cases
 * then runs one scripted attempt per endpoint through tryEndpoints and notes which were tried,
 * which failed and what came back. The attempt and the failure rule write these notes by
 * reference, so the loop is awaited to its end before they are compared.
 */
#include "core/utils/endpoint_loop.h"
#include "platform/deployment.h"
#include "support/scoped_env.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qalbenta {
namespace {

// One turn of the event loop, as a request takes.
// One turn of the event loop. (A timer's timeout is a private signal, which
// a coroutine must not await.)
QCoro::Task<void> nextTurn() {
    // The timer's callback holds its own share of the promise, so it can still finish it if the
    // coroutine is destroyed first.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // A zero timeout fires only once control is back in the event loop, so the co_await below
    // really suspends.
    QTimer::singleShot(0, [promise] { promise->finish(); });
    QFuture<void> future = promise->future();
    co_await future;
}

TEST(DeploymentEndpoints, SkipUnsetRolesAndKeepTheGivenOrder) {
    test::ScopedEnv env;
    // An empty value counts as unset: four roles are asked for below and three come back.
    env.set("QALBENTA_PRIMARY_WEB_HOST", "");
    env.set("QALBENTA_SECOND_WEB_HOST", "second.test");
    env.set("QALBENTA_DEV_SERVER", "127.0.0.1:8080");
    env.set("QALBENTA_RELAY_HOST", "http://relay.test");

    const QList<Endpoint> list = Deployment::endpoints({
        {DeploymentKey::RelayHost, "/r"},
        {DeploymentKey::PrimaryWebHost, "/p"},
        {DeploymentKey::DevServer, "/d"},
        {DeploymentKey::SecondWebHost, "/s"},
    });
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].role, DeploymentKey::RelayHost);
    EXPECT_EQ(list[1].role, DeploymentKey::DevServer);
    EXPECT_EQ(list[2].role, DeploymentKey::SecondWebHost);
    // A bare host gets https and the dev server http, while an address that already names its
    // scheme keeps it.
    EXPECT_EQ(urlsOf(list),
              QStringList({QStringLiteral("http://relay.test/r"), QStringLiteral("http://127.0.0.1:8080/d"),
                           QStringLiteral("https://second.test/s")}));

    env.set("QALBENTA_SECOND_WEB_HOST", "");
    EXPECT_TRUE(
        Deployment::endpoints({{DeploymentKey::PrimaryWebHost, "/p"}, {DeploymentKey::SecondWebHost, "/s"}}).isEmpty());
}

// What each endpoint's attempt does: n gives nothing, v gives a value,
// x fails and the rule moves on, s fails and the rule stops the loop,
// g gives nothing after its owner has gone.
struct LoopCase {
    const char *name;
    std::string script;
    // Endpoint indexes in the order their attempts ran; each index is also the place of its letter
    // in the script.
    std::vector<int> tried;
    std::vector<int> failed;
    std::optional<int> result;
    bool stopped = false;
};

// GoogleTest finds this by its name and argument types; without it a failing case would be printed
// as raw bytes.
void PrintTo(const LoopCase &c, std::ostream *os) {
    *os << c.name;
}

class EndpointLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(EndpointLoop, TriesInOrderUntilOneSettles) {
    const LoopCase &c = GetParam();
    // Held by pointer so that the script can end the owner in the middle of an attempt.
    auto owner = std::make_unique<Lifetime>();
    bool stopped = false;
    std::vector<int> tried;
    std::vector<int> failed;
    std::vector<int> endpoints;
    for (int i = 0; i < static_cast<int>(c.script.size()); ++i)
        endpoints.push_back(i);

    auto loop = tryEndpoints(
        std::move(endpoints),
        [&](const int &endpoint) -> QCoro::Task<std::optional<int>> {
            // Each attempt gives up control first, so the loop is tested with answers that come
            // later, not during the call.
            co_await nextTurn();
            tried.push_back(endpoint);
            switch (c.script[static_cast<size_t>(endpoint)]) {
            case 'v':
                // The value tells who answered: 102 can only come from endpoint 2.
                co_return 100 + endpoint;
            case 'x':
                throw std::runtime_error("move on");
            case 's':
                throw std::runtime_error("stop");
            case 'g':
                // The attempt itself still ends normally, but the loop must not go on: "ngv" tries
                // 0 and 1 and never reaches the v.
                owner.reset();
                break;
            default:
                break;
            }
            co_return std::nullopt;
        },
        [&](const int &endpoint, const std::exception &e) {
            failed.push_back(endpoint);
            // Returning true ends the loop. In "nsv" endpoint 1 fails with "stop", so endpoint 2
            // is not tried and there is no result.
            stopped = std::string(e.what()) == "stop";
            return stopped;
        },
        owner->token());

    const std::optional<int> result = test::await(std::move(loop));
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stopped, c.stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndpointLoop,
                         ::testing::Values(LoopCase{"NoEndpoints", "", {}, {}, std::nullopt},
                                           LoopCase{"FirstAnswers", "vv", {0}, {}, 100},
                                           LoopCase{"NothingMovesOn", "nnv", {0, 1, 2}, {}, 102},
                                           LoopCase{"FailureMovesOn", "xnv", {0, 1, 2}, {0}, 102},
                                           LoopCase{"AllFail", "xx", {0, 1}, {0, 1}, std::nullopt},
                                           LoopCase{"RuleStops", "nsv", {0, 1}, {1}, std::nullopt, true},
                                           LoopCase{"OwnerGone", "ngv", {0, 1}, {}, std::nullopt}),
                         [](const ::testing::TestParamInfo<LoopCase> &c) { return std::string(c.param.name); });

} // namespace
} // namespace qalbenta
