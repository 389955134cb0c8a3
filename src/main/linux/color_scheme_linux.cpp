// The desktop portal's colour-scheme setting: 1 prefers dark.
#include "main/color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace qalbenta {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The portal nests the value in one or two variants.
uint unwrap(QVariant v) {
    // Peels one layer each turn. A value that is not a number ends as 0, which counts as not dark.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v.toUInt();
}

} // namespace

class ColorSchemeListener : public QObject {
    Q_OBJECT
public:
    // The scheme is also the parent, so the listener is deleted with it and scheme_ stays valid.
    explicit ColorSchemeListener(ColorScheme *scheme) : QObject(scheme), scheme_(scheme) {}

public slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value) {
        // The signal also reports other settings, so both names must match. Anything but 1 gives
        // light.
        if (ns == kNamespace && key == kKey)
            scheme_->set(unwrap(value.variant()) == 1);
    }

private:
    ColorScheme *scheme_;
};

void ColorScheme::follow() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    // Waits 500 milliseconds at most; without an answer dark_ keeps its default, false.
    const QDBusMessage reply = bus.call(read, QDBus::Block, 500);
    // Written directly, without changed(), because this runs inside the constructor, before anyone
    // can connect.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        dark_ = unwrap(reply.arguments().constFirst()) == 1;
    // Set up even when the read failed, so a later change still gets through.
    auto *listener = new ColorSchemeListener(this);
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), listener,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

} // namespace qalbenta

#include "color_scheme_linux.moc"
