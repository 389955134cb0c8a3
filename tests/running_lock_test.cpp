// The running copy's lock: one holder at a time, free again once its holder
// is gone, and a folder where no lock can be made is told apart.
#include "platform/running_lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace qalbenta {
namespace {

TEST(RunningLock, OneHolderAtATimeAndFreeOnceItIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("running.lock"));
    auto first = std::make_unique<RunningLock>(path);
    ASSERT_EQ(first->tryTake(), RunningLock::Result::Taken);
    EXPECT_EQ(first->tryTake(), RunningLock::Result::Taken);
    RunningLock second(path);
    EXPECT_EQ(second.tryTake(), RunningLock::Result::HeldElsewhere);
    first.reset();
    EXPECT_EQ(second.tryTake(), RunningLock::Result::Taken);
}

TEST(RunningLock, ALockFileLeftBehindIsTakenAndAMissingFolderIsUnusable) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("running.lock"));
    // What a copy that died, or an older version, left.
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("999999\n");
    left.close();
    EXPECT_EQ(RunningLock(path).tryTake(), RunningLock::Result::Taken);

    RunningLock nowhere(dir.filePath(QStringLiteral("missing/running.lock")));
    EXPECT_EQ(nowhere.tryTake(), RunningLock::Result::Unusable);
    EXPECT_FALSE(nowhere.error().isEmpty());
}

} // namespace
} // namespace qalbenta
