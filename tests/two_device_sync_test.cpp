// Two devices and two accounts through random edits, deletions and syncs
// against the real server, the direct connection cut at random points (the
// sync then goes through the stand-in web service's relay). Afterwards no
// saved note is lost and none has crossed to another account.
#include "core/services/postgres_sync_service.h"
#include "platform/tls_trust.h"
#include "standin.h"
#include "support/cutting_proxy.h"
#include "support/pg_test_server.h"
#include "support/sync_fixture.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include <map>
#include <random>

namespace qalbenta {
namespace {

using test::await;

// A device's own clock, a fixed step from the shared one, so the two
// devices never make the same id.
class OffsetClock final : public Clock {
public:
    // The base clock is held by reference, so it must outlive this one; each reading follows the
    // base as the test moves it.
    OffsetClock(const Clock &base, qint64 offsetMs) : base_(base), offsetMs_(offsetMs) {}
    [[nodiscard]] QDateTime now() const override { return base_.now().addMSecs(offsetMs_); }

private:
    const Clock &base_;
    qint64 offsetMs_;
};

// What the test expects of one note, kept in a map under the note's title. `home` is the index of
// the device that made the note, and only that device edits or deletes it later.
struct Token {
    QString email;
    int home = 0;
    int version = 1;
    bool deleted = false;
    // Edited while a sync ran on its device: an editor holding an id the
    // sync just renamed may save a second copy, so only the latest text is
    // checked, not that it is alone.
    bool raced = false;
    // The version is part of the text, so an outdated copy can be told from the latest: note "a-3"
    // at version 2 reads "a-3#v2".
    [[nodiscard]] QString content(const QString &name) const { return name + QStringLiteral("#v%1").arg(version); }
};

TEST(TwoDeviceSyncTest, RandomEditsSyncsAndCutsLoseNoNoteAndCrossNoAccount) {
    QALBENTA_PG_SERVER_OR_SKIP(pg);
    const unsigned seed = qEnvironmentVariableIsSet("QALBENTA_SEED") ? qEnvironmentVariableIntValue("QALBENTA_SEED")
                                                                      : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with QALBENTA_SEED)");
    std::mt19937 random(seed);
    auto chance = [&random](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    // Both ends of the distribution are included, hence n - 1. n must be at least 1, which is why
    // `edit` returns on an empty list before it picks.
    auto pick = [&random](int n) { return std::uniform_int_distribution<>(0, n - 1)(random); };

    const QString schema = test::freshSchemaName();
    test::PgSession session(pg);
    // The schema is dropped by a destructor because a failed ASSERT returns from the test at once.
    // Declared after `session`, it is destroyed first, while the session can still run the drop.
    struct Drop {
        test::PgSession &session;
        QString schema;
        ~Drop() { session.dropSchema(schema); }
    } dropAtEnd{session, schema};

    StandInOptions options;
    options.certificateFile = pg.caDir + QStringLiteral("/server.pem");
    options.keyFile = pg.caDir + QStringLiteral("/server.key");
    options.caFile = pg.caFile();
    options.database = {pg.host, pg.port, pg.database, pg.user, pg.password, pg.caFile()};
    options.schema = schema;
    StandIn service(options);
    ASSERT_TRUE(trustAuthorityFile(pg.caFile()));
    test::ScopedEnv env;
    for (const auto &[key, value] : service.deploymentVariables())
        env.set(key.constData(), value);

    test::CuttingProxy proxy(pg.host, static_cast<quint16>(pg.port));
    PostgresConfig config = PostgresConfig::defaults();
    config.host = QStringLiteral("127.0.0.1");
    config.port = proxy.port();
    config.database = pg.database;
    config.schema = schema;
    config.useSsl = true;

    test::TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(5, 0))};
    // The shared clock moves in steps of 10 ms and the second device runs 5 ms ahead, so its
    // readings fall halfway between the first device's and never equal one of them.
    const OffsetClock clocks[] = {{clock, 0}, {clock, 5}};
    test::SyncDevice devices[] = {test::SyncDevice(clocks[0]), test::SyncDevice(clocks[1])};
    QNetworkAccessManager network;
    HttpClient http(&network);
    PostgresSyncService engines[] = {{devices[0].db, http, clocks[0]}, {devices[1].db, http, clocks[1]}};
    const QString emails[] = {QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
    const QString stranger = QStringLiteral("c@example.com");

    // A third account owns some of the ids the devices will make, so that
    // uploads meet ids that are not theirs.
    auto sync = [&](int d, const QString &email) { return await(engines[d].performSync(config, email), 60000); };
    // The inserts below need the muslim_notes table, which the test does not create itself, so one
    // sync has to succeed first.
    ASSERT_TRUE(sync(0, emails[0]).success);
    const qint64 startMs = clock.now().toMSecsSinceEpoch();
    int strangerRows = 0;
    constexpr int kSteps = 150;
    for (int step = 0; step < kSteps; step += 3) {
        for (int d = 0; d < 2; ++d) {
            session.exec(QStringLiteral("INSERT INTO \"%1\".muslim_notes (id, title, content, user_email) VALUES "
                                        "($1, 'C', 'theirs', $2)")
                             .arg(schema),
                         {QStringLiteral("note_%1").arg(startMs + 10 * (step + 1) + 5 * d), stranger});
            ++strangerRows;
        }
    }

    std::map<QString, Token> tokens;
    int made = 0;
    // Looked up by title and not by id, since a sync may rename the id while the title stays the
    // same.
    auto rowOf = [&](int d, const QString &email, const QString &name) -> std::optional<NoteModel> {
        for (const NoteModel &n : await(devices[d].db.getAllActiveNotes(email))) {
            if (n.title == name)
                return n;
        }
        return std::nullopt;
    };
    auto liveOn = [&](int d, const QString &email) {
        std::vector<QString> names;
        for (const auto &[name, t] : tokens) {
            if (!t.deleted && t.home == d && t.email == email)
                names.push_back(name);
        }
        return names;
    };
    // Changes one random note and its token together. If the note is not on the device, the token
    // stays as it was, so the final checks still expect the note.
    auto edit = [&](int d, const QString &email, bool raced) {
        const auto names = liveOn(d, email);
        if (names.empty())
            return;
        const QString name = names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
        std::optional<NoteModel> row = rowOf(d, email, name);
        if (!row)
            return;
        Token &t = tokens[name];
        // One change in five is a deletion, the others are new versions.
        if (chance(0.2)) {
            await(devices[d].db.markNoteForDeletion(row->id));
            t.deleted = true;
        } else {
            // The version goes up before the text is built, so the saved row and the token name
            // the same version.
            ++t.version;
            row->content = t.content(name);
            row->updatedAt = clocks[d].now();
            await(devices[d].db.saveEditedNote(*row));
        }
        // Once raced, a note stays raced: a later quiet edit does not remove a second copy made
        // earlier.
        t.raced = t.raced || raced;
    };

    for (int step = 0; step < kSteps; ++step) {
        clock.set(clock.now().addMSecs(10));
        const int d = pick(2);
        const QString email = emails[pick(2)];
        // Of ten equally likely values, 0 to 3 make a note, 4 and 5 change one, and 6 to 9 run a
        // sync.
        const int action = pick(10);
        if (action < 4) {
            // The counter is shared by both accounts, so titles are unique over the whole run, as
            // the map's keys must be.
            const QString name = QStringLiteral("%1-%2").arg(email.left(1)).arg(++made);
            tokens[name] = Token{email, d};
            devices[d].add(email, name, tokens[name].content(name), clocks[d].now());
        } else if (action < 6) {
            edit(d, email, false);
        } else {
            // Half of the syncs get a cut after 100 to 30000 bytes; -1 means no cut.
            proxy.cutAfterBytes(chance(0.5) ? std::uniform_int_distribution<qint64>(100, 30000)(random) : -1);
            // The outcome lives on the heap and is deleted only once it is done. If the wait times
            // out, the test returns without freeing memory the sync may still write to.
            auto *outcome = new test::Outcome<SyncResult>;
            auto running = test::drive(engines[d].performSync(config, email), outcome);
            if (chance(0.3))
                edit(d, email, true);
            ASSERT_TRUE(test::waitUntil([outcome] { return outcome->done; }, 60000));
            // Only an error of the call itself fails here. A result without success is allowed
            // while connections are being cut; the closing rounds are the ones that demand
            // success.
            ASSERT_FALSE(outcome->error) << "step " << step;
            delete outcome;
        }
    }

    proxy.cutAfterBytes(-1);
    // Two rounds are needed because device 0 syncs first: what device 1 uploads in the first round
    // reaches device 0 only in the second.
    for (int round = 0; round < 2; ++round) {
        for (int d = 0; d < 2; ++d) {
            for (const QString &email : emails) {
                const SyncResult result = sync(d, email);
                ASSERT_TRUE(result.success) << result.message.toStdString();
            }
        }
    }

    // The server: each row with its own account, the stranger's untouched.
    const auto rows = session.query(QStringLiteral("SELECT title, content, user_email, deleted_at IS NULL FROM "
                                                   "\"%1\".muslim_notes")
                                        .arg(schema));
    int strangers = 0;
    std::map<QString, std::vector<QString>> liveContents;
    for (const QStringList &row : rows) {
        // No note made by the devices can have this title, since theirs look like "a-1".
        if (row[0] == QLatin1String("C")) {
            EXPECT_EQ(row[1], QStringLiteral("theirs"));
            EXPECT_EQ(row[2], stranger);
            ++strangers;
            continue;
        }
        // The check comes before the lookup because operator[] would add an empty token for an
        // unknown title.
        ASSERT_TRUE(tokens.count(row[0])) << row[0].toStdString();
        EXPECT_EQ(row[2], tokens[row[0]].email) << row[0].toStdString();
        // PostgreSQL writes a true boolean as "t". Deleted rows have had their account checked
        // above but do not count as live.
        if (row[3] == QLatin1String("t"))
            liveContents[row[0]].push_back(row[1]);
    }
    EXPECT_EQ(strangers, strangerRows);
    for (const auto &[name, t] : tokens) {
        SCOPED_TRACE(name.toStdString());
        // A title without a live row yields an empty list here, so a lost note fails the search
        // below.
        const auto &live = liveContents[name];
        if (t.deleted) {
            if (!t.raced) {
                EXPECT_TRUE(live.empty());
            }
            continue;
        }
        EXPECT_NE(std::find(live.begin(), live.end(), t.content(name)), live.end());
        if (!t.raced) {
            EXPECT_EQ(live.size(), 1u);
        }
    }

    // Both devices: nothing pending, nothing of another account, and every
    // saved note in its latest form.
    for (int d = 0; d < 2; ++d) {
        for (const QString &email : emails) {
            EXPECT_TRUE(await(devices[d].db.getPendingSyncNotes(email)).empty());
            std::map<QString, std::vector<QString>> shown;
            for (const NoteModel &n : await(devices[d].db.getAllActiveNotes(email))) {
                ASSERT_TRUE(tokens.count(n.title)) << n.title.toStdString();
                EXPECT_EQ(tokens[n.title].email, email);
                shown[n.title].push_back(n.content);
            }
            for (const auto &[name, t] : tokens) {
                // `home` is not compared: each device must show the account's notes from both
                // devices.
                if (t.email != email || t.deleted)
                    continue;
                SCOPED_TRACE(name.toStdString() + " on device " + std::to_string(d));
                const auto &contents = shown[name];
                EXPECT_NE(std::find(contents.begin(), contents.end(), t.content(name)), contents.end());
            }
        }
    }
    // Without at least one real cut the run would have proved nothing about broken connections.
    EXPECT_GT(proxy.cuts(), 0);
}

} // namespace
} // namespace qalbenta
