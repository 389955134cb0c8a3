#pragma once

// What the host tests share to run real programs beside the test: an X
// display, a plain X client that reads the windows on it, and a fixture that
// starts the built program with an empty home on a session bus of its own.

#include "support/private_bus.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace qalbenta::test {

// Asks it to end, then makes it.
void stopProcess(QProcess &process);

// False when nothing came within ten seconds or the line is empty.
bool readLine(QProcess &process, QString &line);

// Copies a folder's files, keeping their permissions.
bool copyTree(const QString &from, const QString &to);

// The test's DISPLAY, or an Xvfb of its own when there is none.
class TestDisplay {
public:
    TestDisplay() = default;
    ~TestDisplay() { stopProcess(xvfb_); }
    TestDisplay(const TestDisplay &) = delete;
    TestDisplay &operator=(const TestDisplay &) = delete;

    // Empty when there is a display; otherwise why not.
    QString start(QSize screen = QSize(1600, 1000));
    [[nodiscard]] const QString &name() const { return name_; }

private:
    QProcess xvfb_;
    QString name_;
};

// A top-level window as the X server reports it.
struct TopLevel {
    xcb_window_t id = 0;
    QString title;
    QRect geometry;
    bool viewable = false;
};

// A plain X client beside the program: it sees the windows without a window
// manager in between.
class XClient {
public:
    explicit XClient(const QString &display);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    [[nodiscard]] bool connected() const { return root_ != 0; }

    // The children of the root that the process created and mapped.
    std::vector<TopLevel> shownBy(qint64 pid);

    // What a window manager sends when the user closes a window.
    void requestClose(xcb_window_t window);

    // Maps a plain window of this client's own, on top of all others.
    xcb_window_t mapCover(QRect geometry);
    // The mapped child of the root that stands on top.
    xcb_window_t topmost();

    // The sizes of the pictures in a window's icon, as a taskbar reads them.
    std::vector<QSize> iconSizes(xcb_window_t window);

private:
    xcb_atom_t atom(const char *name);
    // At most longs 32-bit units of the property's value.
    QByteArray property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, quint32 longs = 1024);

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with the fixture's home, display and bus; extra
    // variables go on top.
    void start(const QString &program, const QString &workingDir,
               const QProcessEnvironment &extra = QProcessEnvironment());
    // The same for another process, such as a second copy.
    void start(QProcess &process, const QString &program, const QString &workingDir,
               const QProcessEnvironment &extra = QProcessEnvironment());

    // The program's folder, copied with or without its application library.
    QString copyProgram(bool withData);

    // The windows the program shows, once it shows any; none when nothing
    // appeared in time or the program ended first.
    std::vector<TopLevel> waitForWindows(int timeoutMs = 10000);

    bool finished(int timeoutMs = 10000);

    QTemporaryDir home_, workDir_, runtime_, copy_;
    PrivateBus bus_;
    TestDisplay display_;
    QProcess program_;
    std::unique_ptr<XClient> x_;
};

} // namespace qalbenta::test
