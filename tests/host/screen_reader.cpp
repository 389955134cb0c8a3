/*
 * Drives another process's user interface over the accessibility bus with blocking D-Bus calls.
 * Starting it runs the bus launcher against a given session bus, asks that bus for the
 * accessibility bus's address and opens a second connection there, which must succeed before
 * anything is queried. Objects are then plain pairs of service and path, and each query asks the
 * application afresh, so nothing is cached. The searches share one recursive walk built on the
 * children, state and name queries. Below the start, a failed call turns into an empty or false
 * result, so callers poll or check validity.
 */
#include "screen_reader.h"

#include "program_fixture.h"
#include "support/wait.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QStandardPaths>

namespace qalbenta::test {
namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

// Unpacks an array of (service, path) structures, the form in which GetChildren returns its
// objects. The reads must follow the wire order, with each begin matched by its end.
std::vector<Accessible> readReferences(const QVariant &value) {
    std::vector<Accessible> out;
    const auto arg = value.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString service;
        QDBusObjectPath path;
        arg.beginStructure();
        arg >> service >> path;
        arg.endStructure();
        out.push_back({service, path.path()});
    }
    arg.endArray();
    return out;
}

} // namespace

// Dropping the pointers only releases the handles; Qt keeps a named connection open until
// disconnectFromBus is called with the same name. Both are closed before the launcher, and so the
// bus behind them, is stopped.
ScreenReader::~ScreenReader() {
    bus_.reset();
    session_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("reader-bus"));
    QDBusConnection::disconnectFromBus(QStringLiteral("reader-session"));
    // The launcher takes its bus and the registry down with it.
    stopProcess(launcher_);
}

// The fixed folders come first because such helper folders are usually not on PATH. Empty when
// neither they nor PATH have it.
QString ScreenReader::launcher() {
    for (const char *dir : {"/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"}) {
        const QString path = QString::fromLatin1(dir) + QStringLiteral("/at-spi-bus-launcher");
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QStandardPaths::findExecutable(QStringLiteral("at-spi-bus-launcher"));
}

QString ScreenReader::start(const QString &sessionBus, const QString &display) {
    const QString program = launcher();
    if (program.isEmpty())
        return QStringLiteral("at-spi-bus-launcher is not installed");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    env.insert(QStringLiteral("DISPLAY"), display);
    // Its settings come from memory, not from the user's desktop.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    launcher_.setProcessEnvironment(env);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.start(program, {QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1")});
    if (!launcher_.waitForStarted(5000))
        return QStringLiteral("at-spi-bus-launcher did not start");

    // A named connection of its own, apart from the one Qt shares as the process's session bus.
    // The destructor closes it by this name, so the two must agree.
    session_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(sessionBus, QStringLiteral("reader-session")));
    if (!session_->isConnected())
        return QStringLiteral("cannot reach the session bus: ") + session_->lastError().message();
    // A started process does not yet own its bus name, and asking for the address before that
    // could fail.
    if (!waitUntil([this] { return session_->interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")); }))
        return QStringLiteral("the accessibility bus did not register on the session bus");
    const QDBusReply<QString> address = session_->call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid())
        return QStringLiteral("no address for the accessibility bus: ") + address.error().message();
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address.value(), QStringLiteral("reader-bus")));
    if (!bus_->isConnected())
        return QStringLiteral("cannot reach the accessibility bus: ") + bus_->lastError().message();
    return {};
}

// Blocks for at most five seconds. A failure comes back as an error message, not a reply, which is
// why callers look at the type before they read arguments.
QDBusMessage ScreenReader::call(const Accessible &a, const char *interface, const char *method,
                                const QVariantList &args) {
    QDBusMessage m = QDBusMessage::createMethodCall(a.service, a.path, QString::fromLatin1(interface),
                                                    QString::fromLatin1(method));
    m.setArguments(args);
    return bus_->call(m, QDBus::Block, 5000);
}

// Asks the registry for its applications and the bus daemon for the process behind each one, so
// the match does not depend on a title. An error reply counts as not there yet and is tried again
// until the time is up.
Accessible ScreenReader::application(qint64 pid, int timeoutMs) {
    Accessible found;
    waitUntil(
        [&] {
            const QDBusMessage reply = call({kRegistry, kRoot}, "org.a11y.atspi.Accessible", "GetChildren");
            if (reply.type() != QDBusMessage::ReplyMessage)
                return false;
            for (const Accessible &app : readReferences(reply.arguments().value(0))) {
                if (bus_->interface()->servicePid(app.service).value() == static_cast<uint>(pid)) {
                    found = app;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// A failed call and an object without children look the same here: both give an empty list.
std::vector<Accessible> ScreenReader::children(const Accessible &a) {
    const QDBusMessage reply = call(a, "org.a11y.atspi.Accessible", "GetChildren");
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return readReferences(reply.arguments().value(0));
}

QString ScreenReader::name(const Accessible &a) {
    const QDBusMessage reply = call(a, "org.freedesktop.DBus.Properties", "Get",
                                    {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // Properties.Get wraps its result in a D-Bus variant, which has to be opened before the string
    // can be read.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString ScreenReader::role(const Accessible &a) {
    const QDBusReply<QString> reply = call(a, "org.a11y.atspi.Accessible", "GetRoleName");
    return reply.isValid() ? reply.value() : QString();
}

bool ScreenReader::has(const Accessible &a, State s) {
    const QDBusMessage reply = call(a, "org.a11y.atspi.Accessible", "GetState");
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    // The states arrive as a bit set in 32-bit words, lowest first. Checkable, 41, is bit 9 of
    // word 1; Visible, 30, is bit 30 of word 0. The size check makes a state beyond a short reply
    // read as unset.
    const auto words = qdbus_cast<QList<uint>>(reply.arguments().value(0));
    const int bit = static_cast<int>(s);
    return words.size() > bit / 32 && (words[bit / 32] >> (bit % 32)) & 1u;
}

// Keeps the names in the order of the reply, since a name's position is the index that DoAction
// takes.
QStringList ScreenReader::actions(const Accessible &a) {
    const QDBusMessage reply = call(a, "org.a11y.atspi.Action", "GetActions");
    QStringList names;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return names;
    const auto arg = reply.arguments().value(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString name, description, keys;
        arg.beginStructure();
        // All three strings must be read to get past the structure, though only the name is kept.
        arg >> name >> description >> keys;
        arg.endStructure();
        names << name;
    }
    arg.endArray();
    return names;
}

// Looks the index up anew on each call; with a repeated name the first one is used. False also
// when the application itself reports that the action did not happen.
bool ScreenReader::act(const Accessible &a, const QString &action) {
    const qsizetype index = actions(a).indexOf(action);
    if (index < 0)
        return false;
    const QDBusReply<bool> reply = call(a, "org.a11y.atspi.Action", "DoAction", {static_cast<int>(index)});
    return reply.isValid() && reply.value();
}

namespace {

// Depth first, parents before their children; stops at the first when asked.
void walk(ScreenReader &reader, const Accessible &node, const std::function<bool(const Accessible &)> &accept,
          bool firstOnly, std::vector<Accessible> &found) {
    for (const Accessible &child : reader.children(node)) {
        // Checked before each child, so a match found deep in one branch also ends the loops of
        // the levels above it.
        if (firstOnly && !found.empty())
            return;
        // Skipping before the descent drops the whole subtree and spares its calls. The node the
        // walk starts from is not tested itself.
        if (!reader.has(child, State::Visible))
            continue;
        if (accept(child))
            found.push_back(child);
        walk(reader, child, accept, firstOnly, found);
    }
}

} // namespace

// An accepted object's descendants are still searched, so a match nested in another is listed too,
// after it.
std::vector<Accessible> ScreenReader::findAll(const Accessible &root,
                                              const std::function<bool(const Accessible &)> &accept) {
    std::vector<Accessible> found;
    walk(*this, root, accept, false, found);
    return found;
}

Accessible ScreenReader::find(const Accessible &root, const QString &name, const QString &role) {
    std::vector<Accessible> found;
    // The name is compared first, so the role costs a further call only where the name fits. An
    // empty role accepts any.
    walk(
        *this, root,
        [&](const Accessible &a) { return this->name(a) == name && (role.isEmpty() || this->role(a) == role); }, true,
        found);
    return found.empty() ? Accessible{} : found.front();
}

Accessible ScreenReader::waitFor(const Accessible &root, const QString &name, const QString &role, int timeoutMs) {
    Accessible found;
    // Each try overwrites the last result, so after a timeout what is returned is the invalid
    // object of the last failed search.
    waitUntil([&] { return (found = find(root, name, role)).valid(); }, timeoutMs);
    return found;
}

} // namespace qalbenta::test
