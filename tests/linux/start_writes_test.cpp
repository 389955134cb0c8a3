// What a start does with the preferences file, as the kernel reports it: each
// lock, sync and replacement of the file is paid for before the first frame.
#include "main/qalbenta_app.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"
#include "providers/stats_provider.h"
#include "support/fresh_home.h"
#include "support/test_clock.h"
#include "support/test_engine.h"
#include "ui/type.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

namespace qalbenta {
namespace {

// The events of one folder, counted by file name.
class FolderEvents {
public:
    explicit FolderEvents(const QString &folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_OPEN | IN_MOVED_TO);
    }
    ~FolderEvents() {
        if (fd_ >= 0)
            close(fd_);
    }
    [[nodiscard]] bool usable() const { return fd_ >= 0; }

    // Name and mask of each event since the last call.
    std::multimap<std::string, uint32_t> take() {
        std::multimap<std::string, uint32_t> events;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0)
                    events.emplace(event->name, event->mask);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int fd_;
};

int count(const std::multimap<std::string, uint32_t> &events, const std::string &name, uint32_t mask) {
    int n = 0;
    for (auto [it, end] = events.equal_range(name); it != end; ++it)
        n += (it->second & mask) ? 1 : 0;
    return n;
}

TEST(StartWrites, AStartReadsThePreferencesOnceAndStoresWhatItSetsInOneWrite) {
    test::FreshHome home;
    test::TestClock clock{QDateTime(QDate(2028, 2, 29), QTime(23, 59, 45))};
    test::TestEngine engine;
    ui::loadFonts();
    const QString file = Paths::preferencesFile();
    {
        Preferences before(file);
        ASSERT_TRUE(before.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Medan")));
        ASSERT_TRUE(before.setBoolean(PrayerProvider::kManualCityKey, true));
    }
    FolderEvents events(QFileInfo(file).absolutePath());
    ASSERT_TRUE(events.usable());

    auto app = std::make_unique<QalbentaApp>(engine, &clock);
    const auto seen = events.take();
    EXPECT_EQ(count(seen, "preferences.json.lock", IN_CREATE), 1);
    EXPECT_EQ(count(seen, "preferences.json", IN_MOVED_TO), 1);
    // Once to start from, once more under the lock of the write.
    EXPECT_EQ(count(seen, "preferences.json", IN_OPEN), 2);

    // Each value the state objects set as they started is stored.
    const Preferences stored(file);
    EXPECT_EQ(stored.string(PrayerProvider::kSavedCityKey), QStringLiteral("Medan"));
    EXPECT_EQ(stored.boolean("auth_legacy_mock_purged_v2"), true);
    EXPECT_EQ(stored.integer(StatsProvider::kLastPingKey), clock.at.toMSecsSinceEpoch());
    EXPECT_TRUE(stored.string("postgres_config").has_value());
}

} // namespace
} // namespace qalbenta
