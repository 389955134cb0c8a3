/*
 * Pins down how the database settings are written to JSON and read back, and where a value comes
 * from when the JSON lacks it. The fixture puts the deployment's host, port and password into the
 * environment before each test, because both defaults() and fromMap() fall back on them. Ports and
 * times are read leniently, while other fields of the wrong kind make the read throw.
 */
#include "models/postgres_config.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qalbenta {
namespace {

using nlohmann::ordered_json;

class PostgresConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("QALBENTA_DATABASE_HOST", "db.deploy.test");
        env.set("QALBENTA_DATABASE_PORT", "5432");
        env.set("QALBENTA_DATABASE_PASSWORD", "Deploy#Pw123");
    }
    test::ScopedEnv env;
};

TEST_F(PostgresConfigTest, WritesEveryKeyButThePasswordInFieldOrder) {
    PostgresConfig c = PostgresConfig::defaults();
    EXPECT_EQ(c.host, QStringLiteral("db.deploy.test"));
    EXPECT_EQ(c.password, QStringLiteral("Deploy#Pw123"));
    // ordered_json keeps the order of insertion, so comparing the dumped text checks the field
    // order as well as the values.
    EXPECT_EQ(c.toMap().dump(), R"({"host":"db.deploy.test","port":5432,"database":"db_quvelo","username":"qalbenta",)"
                                R"("schema":"sch_qalbenta","useSsl":false,"autoSync":true,"lastSyncTime":null})");

    c.lastSyncTime = QDateTime(QDate(2025, 3, 1), QTime(5, 7, 9, 250));
    const ordered_json map = c.toMap();
    EXPECT_EQ(map["lastSyncTime"], "2025-03-01T05:07:09.250");
    // The map has no password, so it is handed over separately for the round trip to give an equal
    // config.
    EXPECT_EQ(PostgresConfig::fromMap(map, QStringLiteral("Deploy#Pw123")), c);
}

TEST_F(PostgresConfigTest, ReadsPortsTimesAndDefaults) {
    struct Case {
        const char *json;
        int port;
        std::optional<QDateTime> last;
    };
    const QDateTime at(QDate(2025, 3, 1), QTime(5, 7, 9));
    // A port may also be a string of digits. One that cannot be read gives 5432, and an unreadable
    // time counts as never synced; neither fails the read.
    const std::vector<Case> cases = {
        {R"({})", 5432, std::nullopt},
        {R"({"port":6543})", 6543, std::nullopt},
        {R"({"port":"6543"})", 6543, std::nullopt},
        {R"({"port":"abc"})", 5432, std::nullopt},
        {R"({"port":null})", 5432, std::nullopt},
        {R"({"lastSyncTime":"2025-03-01T05:07:09"})", 5432, at},
        {R"({"lastSyncTime":"kemarin"})", 5432, std::nullopt},
        {R"({"lastSyncTime":null})", 5432, std::nullopt},
    };
    for (const Case &c : cases) {
        const PostgresConfig read = PostgresConfig::fromMap(ordered_json::parse(c.json), std::nullopt);
        EXPECT_EQ(read.port, c.port) << c.json;
        EXPECT_EQ(read.lastSyncTime, c.last) << c.json;
        EXPECT_EQ(read.host, QStringLiteral("db.deploy.test")) << c.json;
        EXPECT_TRUE(read.autoSync) << c.json;
    }
}

TEST_F(PostgresConfigTest, AValueOfTheWrongKindFailsTheWholeRead) {
    // No conversion is tried here: 1 is not taken for true, nor "yes" for a boolean. The last
    // entry is an array where an object is needed.
    for (const char *json : {R"({"host":5})", R"({"database":true})", R"({"username":[]})", R"({"password":1})",
                             R"({"schema":{}})", R"({"useSsl":"yes"})", R"({"autoSync":1})", R"([])"}) {
        EXPECT_THROW((void)PostgresConfig::fromMap(ordered_json::parse(json), std::nullopt), std::invalid_argument)
            << json;
    }
}

// A password still inside the JSON wins over the stored one, and the deployment's is used when
// neither is there.
TEST_F(PostgresConfigTest, ThePasswordComesFromTheOlderJsonThenTheStoreThenTheDeployment) {
    const ordered_json older = ordered_json::parse(R"({"password":"Older#Pw0001"})");
    EXPECT_EQ(PostgresConfig::fromMap(older, QStringLiteral("Stored#Pw002")).password, QStringLiteral("Older#Pw0001"));
    const ordered_json current = ordered_json::parse(R"({"host":"db.deploy.test"})");
    EXPECT_EQ(PostgresConfig::fromMap(current, QStringLiteral("Stored#Pw002")).password, QStringLiteral("Stored#Pw002"));
    EXPECT_EQ(PostgresConfig::fromMap(current, std::nullopt).password, QStringLiteral("Deploy#Pw123"));
}

TEST_F(PostgresConfigTest, ConfiguredNeedsHostDatabaseAndUser) {
    PostgresConfig c = PostgresConfig::defaults();
    EXPECT_TRUE(c.isConfigured());
    // One field is emptied at a time, on a fresh copy, so each of the three is shown to be
    // required by itself.
    for (QString PostgresConfig::*field : {&PostgresConfig::host, &PostgresConfig::database, &PostgresConfig::username}) {
        PostgresConfig missing = c;
        missing.*field = QString();
        EXPECT_FALSE(missing.isConfigured());
    }
    c.schema.clear();
    EXPECT_EQ(c.schemaOrDefault(), QStringLiteral("sch_qalbenta"));
}

} // namespace
} // namespace qalbenta
