/*
 * Runs the built program against its own temporary folders, a bus and an X display, and watches
 * its windows from outside through XCB. SetUp starts the bus, then the display, and connects the X
 * client last because it needs the display's name. The start methods then launch a program whose
 * environment points at all of these, and waitForWindows and finished poll it. TearDown closes the
 * X connection before it stops the program.
 */
#include "program_fixture.h"

#include "support/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace qalbenta::test {

// Asks politely first and kills only after three seconds, so a stubborn process can hold the
// caller for about six. A process that was never started is left alone.
void stopProcess(QProcess &process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

bool readLine(QProcess &process, QString &line) {
    // The ten seconds apply to each wait for more data, not to the whole line. A process that ends
    // without a newline makes this fail.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            return false;
    line = QString::fromUtf8(process.readLine()).trimmed();
    return !line.isEmpty();
}

// Give both paths without a trailing slash: from /b/lib, the file /b/lib/x/y.so lands at to plus
// /x/y.so. Empty folders are not created, and a target that already exists makes the copy fail,
// since QFile::copy does not overwrite.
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

QString TestDisplay::start(QSize screen) {
    // A display that is already set is used as it is, and the requested screen size then has no
    // effect.
    name_ = qEnvironmentVariable("DISPLAY");
    if (!name_.isEmpty())
        return {};
    // Xvfb picks a free display itself and prints its number.
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
    QString number;
    if (!readLine(xvfb_, number))
        return QStringLiteral("no DISPLAY, and Xvfb did not start: ") +
               QString::fromLocal8Bit(xvfb_.readAllStandardError());
    // A printed 99 becomes the display name :99.
    name_ = u':' + number;
    return {};
}

XClient::XClient(const QString &display) {
    int screen = 0;
    // xcb_connect returns an object even when it fails, so errors are asked for separately and the
    // destructor can disconnect in either case. It also fills in the screen number: :5.1 gives 1.
    connection_ = xcb_connect(display.toLocal8Bit().constData(), &screen);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (; it.rem && screen > 0; --screen)
        xcb_screen_next(&it);
    if (it.rem)
        root_ = it.data->root;
}

XClient::~XClient() {
    xcb_disconnect(connection_);
}

// Looks only at direct children of the root, which is where top-level windows are while no window
// manager puts them into frames.
std::vector<TopLevel> XClient::shownBy(qint64 pid) {
    std::vector<TopLevel> shown;
    auto *tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (!tree)
        return shown;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t w = children[i];
        const QByteArray owner = property(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        // A window without the property gives an empty value, so the size has to be checked before
        // the four bytes are read as a number.
        if (owner.size() != 4 || *reinterpret_cast<const quint32 *>(owner.constData()) != quint32(pid))
            continue;
        auto *attributes =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w), nullptr);
        // A window can vanish between the tree query and this request. The reply is then null, and
        // the window counts as not shown.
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

// Sends the message a window manager sends when the user clicks the close button, so the program
// can run its own closing logic or decline.
void XClient::requestClose(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // XCB buffers requests, so without a flush the event could stay in this process.
    xcb_flush(connection_);
}

// A new window is placed at the top of the stack, so it covers what lies beneath. It belongs to
// this connection and disappears with it. The id is chosen on the client's side and is returned
// even if the server refuses the window.
xcb_window_t XClient::mapCover(QRect geometry) {
    const xcb_window_t w = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, root_, int16_t(geometry.x()), int16_t(geometry.y()),
                      uint16_t(geometry.width()), uint16_t(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, w);
    xcb_flush(connection_);
    return w;
}

xcb_window_t XClient::topmost() {
    xcb_window_t top = 0;
    auto *tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (!tree)
        return top;
    // Children come from the bottom of the stack to its top.
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        auto *attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, children[i]), nullptr);
        // Each viewable child replaces the one before, so the last one wins. With none the result
        // is 0.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            top = children[i];
        std::free(attributes);
    }
    std::free(tree);
    return top;
}

// The 0 in the request lets the server create an unknown name, so XCB_ATOM_NONE comes back only
// when there is no reply.
xcb_atom_t XClient::atom(const char *name) {
    auto *reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

std::vector<QSize> XClient::iconSizes(xcb_window_t window) {
    // Width, height and that many pixels, for each picture in turn.
    const QByteArray value = property(window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 1u << 20);
    const auto *at = reinterpret_cast<const quint32 *>(value.constData());
    const auto *end = at + value.size() / 4;
    std::vector<QSize> sizes;
    while (end - at >= 2) {
        const QSize size(static_cast<int>(at[0]), static_cast<int>(at[1]));
        // Computed in 64 bits because the sizes come from another program: 65536 by 65536 would
        // overflow an int.
        const qint64 pixels = qint64(size.width()) * size.height();
        // An empty or negative size, or a picture cut short, ends the list and keeps the sizes
        // found so far.
        if (size.isEmpty() || end - at - 2 < pixels)
            break;
        sizes.push_back(size);
        // A 16 by 16 picture takes 2 + 256 values, so the next one starts 258 further on.
        at += 2 + pixels;
    }
    return sizes;
}

// The limit counts units of four bytes. A missing property, one of another type and a failed
// request all give an empty value.
QByteArray XClient::property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, quint32 longs) {
    auto *reply =
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, w, name, type, 0, longs), nullptr);
    QByteArray value;
    if (reply)
        value =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

// A failed check here skips the test body, but GoogleTest still runs TearDown, which copes with a
// client that was never made and a program that never ran.
void ProgramTest::SetUp() {
    ASSERT_TRUE(home_.isValid() && workDir_.isValid() && runtime_.isValid() && copy_.isValid());
    const QString noBus = bus_.start();
    ASSERT_TRUE(noBus.isEmpty()) << noBus.toStdString();
    const QString noDisplay = display_.start();
    ASSERT_TRUE(noDisplay.isEmpty()) << noDisplay.toStdString();
    x_ = std::make_unique<XClient>(display_.name());
    ASSERT_TRUE(x_->connected()) << "cannot reach display " << display_.name().toStdString();
}

void ProgramTest::TearDown() {
    x_.reset();
    stopProcess(program_);
}

void ProgramTest::start(const QString &program, const QString &workingDir, const QProcessEnvironment &extra) {
    start(program_, program, workingDir, extra);
}

void ProgramTest::start(QProcess &process, const QString &program, const QString &workingDir,
                        const QProcessEnvironment &extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home_.filePath(QStringLiteral("Documents")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("DISPLAY"), display_.name());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The test process itself runs offscreen; the program gets the real display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QALBENTA_THEME"), QStringLiteral("light"));
    // Nothing the program looks up on its own leaves the machine.
    env.insert(QStringLiteral("QALBENTA_IP_LOCATION_HOST"), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("QALBENTA_HOLIDAY_HOST"), QStringLiteral("http://127.0.0.1:9"));
    // Inserted last so that a test can override any setting above.
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(program, {});
    // A fatal failure here returns only from this method; the calling test goes on unless it
    // checks for it.
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
}

// Leaving out the data lets a test see how the program behaves without it. An empty result means
// that a copy failed, which a second call in the same test would also cause because the files
// already exist.
QString ProgramTest::copyProgram(bool withData) {
    const QString build = QStringLiteral(QALBENTA_BUILD_DIR);
    const QString dir = copy_.path();
    if (!QFile::copy(build + QStringLiteral("/Qalbenta"), dir + QStringLiteral("/Qalbenta")) ||
        !copyTree(build + QStringLiteral("/lib"), dir + QStringLiteral("/lib")) ||
        (withData && !copyTree(build + QStringLiteral("/data"), dir + QStringLiteral("/data"))))
        return {};
    return dir + QStringLiteral("/Qalbenta");
}

std::vector<TopLevel> ProgramTest::waitForWindows(int timeoutMs) {
    std::vector<TopLevel> shown;
    waitUntil(
        [&] {
            shown = x_->shownBy(program_.processId());
            // Stops early when the program has ended, so an empty list means either that or a
            // timeout.
            return !shown.empty() || program_.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return shown;
}

// Also true at once for a program that was never started.
bool ProgramTest::finished(int timeoutMs) {
    return waitUntil([this] { return program_.state() == QProcess::NotRunning; }, timeoutMs);
}

} // namespace qalbenta::test
