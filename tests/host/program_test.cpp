// The built program, started as a user starts it, on a real X display with
// the test's own session bus and an empty home. The X server is asked
// directly what the program shows, and the window is closed the way a window
// manager closes it.
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace qalbenta::host {
namespace {

const QString kTitle = QStringLiteral("Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah");
const QString kBuildDir = QStringLiteral(QALBENTA_BUILD_DIR);

void stop(QProcess &process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

bool readLine(QProcess &process, QString &line) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            return false;
    line = QString::fromUtf8(process.readLine()).trimmed();
    return !line.isEmpty();
}

// Copies a folder's files, keeping their permissions.
bool copyTree(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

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
    explicit XClient(const QString &display) {
        int screen = 0;
        connection_ = xcb_connect(display.toLocal8Bit().constData(), &screen);
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (; it.rem && screen > 0; --screen)
            xcb_screen_next(&it);
        if (it.rem)
            root_ = it.data->root;
    }
    ~XClient() { xcb_disconnect(connection_); }
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    [[nodiscard]] bool connected() const { return root_ != 0; }

    // The children of the root that the process created and mapped.
    std::vector<TopLevel> shownBy(qint64 pid) {
        std::vector<TopLevel> shown;
        auto *tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree)
            return shown;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t w = children[i];
            const QByteArray owner = property(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            if (owner.size() != 4 || *reinterpret_cast<const quint32 *>(owner.constData()) != quint32(pid))
                continue;
            auto *attributes =
                xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!viewable)
                continue;
            TopLevel top{w, QString::fromUtf8(property(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"))), {}, true};
            if (auto *g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w), nullptr)) {
                top.geometry = QRect(g->x, g->y, g->width, g->height);
                std::free(g);
            }
            shown.push_back(top);
        }
        std::free(tree);
        return shown;
    }

    // What a window manager sends when the user closes a window.
    void requestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char *name) {
        auto *reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    QByteArray property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
        auto *reply =
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, w, name, type, 0, 1024), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid() && workDir_.isValid() && runtime_.isValid() && copy_.isValid());
        display_ = qEnvironmentVariable("DISPLAY");
        if (display_.isEmpty()) {
            // Xvfb picks a free display itself and prints its number.
            xvfb_.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1600x1000x24")});
            QString number;
            ASSERT_TRUE(readLine(xvfb_, number)) << "Xvfb did not start";
            display_ = u':' + number;
        }
        x_ = std::make_unique<XClient>(display_);
        ASSERT_TRUE(x_->connected()) << "cannot reach display " << display_.toStdString();
    }

    void TearDown() override {
        x_.reset();
        for (QProcess *p : {&program_, &xvfb_})
            stop(*p);
    }

    void start(const QString &program, const QString &workingDir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home_.filePath(QStringLiteral("Documents")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("DISPLAY"), display_);
        // The test process itself runs offscreen; the program gets the real display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QALBENTA_THEME"), QStringLiteral("light"));
        program_.setProcessEnvironment(env);
        program_.setWorkingDirectory(workingDir);
        program_.start(program, {});
        ASSERT_TRUE(program_.waitForStarted(5000)) << program_.errorString().toStdString();
    }

    // The program's folder, copied with or without its application library.
    QString copyProgram(bool withData) {
        const QString dir = copy_.path();
        if (!QFile::copy(kBuildDir + QStringLiteral("/Qalbenta"), dir + QStringLiteral("/Qalbenta")) ||
            !copyTree(kBuildDir + QStringLiteral("/lib"), dir + QStringLiteral("/lib")) ||
            (withData && !copyTree(kBuildDir + QStringLiteral("/data"), dir + QStringLiteral("/data"))))
            return {};
        return dir + QStringLiteral("/Qalbenta");
    }

    bool finished(int timeoutMs = 10000) {
        return test::waitUntil([this] { return program_.state() == QProcess::NotRunning; }, timeoutMs);
    }

    QTemporaryDir home_, workDir_, runtime_, copy_;
    QString display_;
    QProcess xvfb_, program_;
    std::unique_ptr<XClient> x_;
};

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

    std::vector<TopLevel> shown;
    ASSERT_TRUE(test::waitUntil([&] {
        shown = x_->shownBy(program_.processId());
        return !shown.empty() || program_.state() == QProcess::NotRunning;
    })) << "no window appeared";
    ASSERT_EQ(program_.state(), QProcess::Running) << program_.readAllStandardError().toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kTitle);
    EXPECT_EQ(shown[0].geometry.size(), QSize(1280, 720));

    x_->requestClose(shown[0].id);
    ASSERT_TRUE(finished()) << "the program did not quit when its window was closed";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
}

} // namespace
} // namespace qalbenta::host
