// The built program, started as a user starts it, on a real X display with
// the test's own session bus and an empty home. The X server is asked
// directly what the program shows, and the window is closed the way a window
// manager closes it.
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>
#include <ostream>

namespace qalbenta::host {
namespace {

using test::ProgramTest;
using test::TopLevel;

const QString kTitle = QStringLiteral("Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah");
const QString kBuildDir = QStringLiteral(QALBENTA_BUILD_DIR);

struct BrokenLibrary {
    const char *name;
    // Puts something at data/app.so inside the copied folder, or nothing.
    std::function<bool(const QString &dataDir)> place;
};

void PrintTo(const BrokenLibrary &broken, std::ostream *out) {
    *out << broken.name;
}

class BrokenLibraryTest : public ProgramTest, public ::testing::WithParamInterface<BrokenLibrary> {};

TEST_P(BrokenLibraryTest, ExitsWithOneLineThatNamesTheLibrary) {
    const QString program = copyProgram(false);
    ASSERT_FALSE(program.isEmpty());
    const QString dataDir = copy_.filePath(QStringLiteral("data"));
    ASSERT_TRUE(GetParam().place(dataDir));
    start(program, workDir_.path());
    ASSERT_TRUE(finished());

    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(program_.readAllStandardError());
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith(u'\n')) << err.toStdString();
    EXPECT_TRUE(err.contains(dataDir + QStringLiteral("/app.so"))) << err.toStdString();
    EXPECT_TRUE(program_.readAllStandardOutput().isEmpty());
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

INSTANTIATE_TEST_SUITE_P(
    Program, BrokenLibraryTest,
    ::testing::Values(BrokenLibrary{"Missing", [](const QString &) { return true; }},
                      BrokenLibrary{"Garbage",
                                    [](const QString &dir) {
                                        QByteArray bytes(4096, '\0');
                                        for (int i = 0; i < bytes.size(); ++i)
                                            bytes[i] = static_cast<char>((i * 131 + 7) % 251);
                                        return writeFile(dir + QStringLiteral("/app.so"), bytes);
                                    }},
                      // A real shared library that is not the application.
                      BrokenLibrary{"NotTheApplication",
                                    [](const QString &dir) {
                                        return QDir().mkpath(dir) &&
                                               QFile::copy(kBuildDir +
                                                               QStringLiteral("/lib/libqalbenta_plugin_audio.so"),
                                                           dir + QStringLiteral("/app.so"));
                                    }}),
    [](const ::testing::TestParamInfo<BrokenLibrary> &param) { return std::string(param.param.name); });

// A copy of the program's folder, started from an unrelated working folder,
// still finds its library and assets beside itself.
TEST_F(ProgramTest, ShowsOneWindowAndExitsCleanlyWhenClosed) {
    const QString program = copyProgram(true);
    ASSERT_FALSE(program.isEmpty());
    start(program, workDir_.path());

    const std::vector<TopLevel> shown = waitForWindows();
    ASSERT_EQ(program_.state(), QProcess::Running) << program_.readAllStandardError().toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kTitle);
    EXPECT_EQ(shown[0].geometry.size(), QSize(1280, 720));
    // The icon comes just after the first frame; a taskbar then finds every
    // size the program draws.
    std::vector<QSize> icon;
    for (int waited = 0; icon.empty() && waited < 5000; waited += 50) {
        QTest::qWait(50);
        icon = x_->iconSizes(shown[0].id);
    }
    const std::vector<QSize> drawn{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon, drawn);

    x_->requestClose(shown[0].id);
    ASSERT_TRUE(finished()) << "the program did not quit when its window was closed";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
}

// The TLS library holds some megabytes once loaded; the start's own requests
// go to plain hosts here, so nothing should load it.
TEST_F(ProgramTest, AStartThatAsksNothingOverTlsDoesNotLoadIt) {
    start(QStringLiteral(QALBENTA_BUILD_DIR) + QStringLiteral("/Qalbenta"), workDir_.path());
    const std::vector<TopLevel> shown = waitForWindows();
    ASSERT_EQ(shown.size(), 1u) << program_.readAllStandardError().toStdString();
    // Past the start's requests, which fail at once on the closed port.
    QTest::qWait(1500);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program_.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("/libssl.so")) << "libssl is loaded";
    EXPECT_FALSE(mapped.contains("/libcrypto.so")) << "libcrypto is loaded";

    x_->requestClose(shown[0].id);
    ASSERT_TRUE(finished());
    EXPECT_EQ(program_.exitCode(), 0);
}

} // namespace
} // namespace qalbenta::host
