/*
 * Turns text into links for sharing. The text is taken as UTF-8, its bytes are escaped one by one,
 * and the result is put after a mailto: prefix or the share host's address. Both link builders do
 * the escaping themselves, so callers pass plain text: a "%20" handed in would come out as
 * "%2520".
 */
#include "core/utils/share_text.h"

#include "platform/deployment.h"

#include <string_view>

namespace qalbenta {
namespace {

bool keptAsIs(char c) {
    static constexpr std::string_view marks = "-_.!~*'()";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           marks.find(c) != std::string_view::npos;
}

} // namespace

QString encodeUriComponent(const QString &text) {
    // Written out by hand: QUrl::toPercentEncoding also encodes ! * ' ( ).
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (keptAsIs(c)) {
            out += QLatin1Char(c);
        } else {
            // A plain char may be negative from 0x80 up, and its shift would then index before the
            // table. The two bytes of é, C3 and A9, become %C3%A9.
            const auto b = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0xF]);
        }
    }
    return out;
}

QString mailLink(const QString &title, const QString &text) {
    return QStringLiteral("mailto:?subject=") + encodeUriComponent(title) + QStringLiteral("&body=") +
           encodeUriComponent(text);
}

QString whatsAppShareUrl(const QString &text) {
    return Deployment::origin(DeploymentKey::ShareHost) + QStringLiteral("/send?text=") + encodeUriComponent(text);
}

} // namespace qalbenta
