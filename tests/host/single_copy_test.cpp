// Two starts of the real program as a user makes them: on the same home the
// second hands over to the running copy and ends; on another home both run.
#include "program_fixture.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qalbenta::host {
namespace {

using test::ProgramTest;
using test::TopLevel;

const QString kProgram = QStringLiteral(QALBENTA_BUILD_DIR "/Qalbenta");

class SingleCopyTest : public ProgramTest {
protected:
    void TearDown() override {
        test::stopProcess(second_);
        ProgramTest::TearDown();
    }

    // Waits for the second start to end; whether it ever showed a window.
    bool secondShowedAWindow(bool &ended) {
        bool showed = false;
        ended = test::waitUntil(
            [&] {
                showed = showed || !x_->shownBy(second_.processId()).empty();
                return second_.state() == QProcess::NotRunning;
            },
            20000);
        return showed;
    }

    QProcess second_;
    QTemporaryDir otherWorkDir_;
};

TEST_F(SingleCopyTest, ASecondStartOnTheSameHomeBringsTheRunningCopyForwardAndEnds) {
    start(kProgram, workDir_.path());
    const std::vector<TopLevel> shown = waitForWindows(20000);
    ASSERT_EQ(shown.size(), 1u);
    // Another program's window over it, as when the user has gone elsewhere.
    const xcb_window_t cover = x_->mapCover(shown[0].geometry);
    ASSERT_TRUE(test::waitUntil([&] { return x_->topmost() == cover; }));

    // Started from another folder: the guard follows the home, not the
    // working folder.
    start(second_, kProgram, otherWorkDir_.path());
    bool ended = false;
    EXPECT_FALSE(secondShowedAWindow(ended));
    ASSERT_TRUE(ended) << "the second copy kept running";
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0) << second_.readAllStandardError().toStdString();

    EXPECT_TRUE(test::waitUntil([&] { return x_->topmost() == shown[0].id; }))
        << "the running copy's window stayed behind";
    EXPECT_EQ(program_.state(), QProcess::Running);

    // The running copy still answers a third start, and a window manager's
    // close still ends it cleanly.
    start(second_, kProgram, otherWorkDir_.path());
    EXPECT_FALSE(secondShowedAWindow(ended));
    EXPECT_TRUE(ended);
    x_->requestClose(shown[0].id);
    ASSERT_TRUE(finished());
    EXPECT_EQ(program_.exitCode(), 0);
}

TEST_F(SingleCopyTest, AnotherHomeGetsACopyOfItsOwn) {
    start(kProgram, workDir_.path());
    ASSERT_EQ(waitForWindows(20000).size(), 1u);

    QTemporaryDir otherHome;
    QProcessEnvironment other;
    other.insert(QStringLiteral("HOME"), otherHome.path());
    other.insert(QStringLiteral("XDG_DATA_HOME"), otherHome.filePath(QStringLiteral(".local/share")));
    other.insert(QStringLiteral("XDG_CONFIG_HOME"), otherHome.filePath(QStringLiteral(".config")));
    other.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), otherHome.filePath(QStringLiteral("Documents")));
    start(second_, kProgram, otherWorkDir_.path(), other);
    EXPECT_TRUE(test::waitUntil([&] { return !x_->shownBy(second_.processId()).empty(); }, 20000))
        << "a copy on another home was turned away";
    EXPECT_EQ(program_.state(), QProcess::Running);
}

} // namespace
} // namespace qalbenta::host
