#pragma once

#include <QString>

namespace qalbenta {

// The UTF-8 bytes of every character other than ASCII letters, digits and
// - _ . ! ~ * ' ( ) as %XX in upper-case hex, the way a browser encodes a
// URI component.
[[nodiscard]] QString encodeUriComponent(const QString &text);

// "mailto:" with no recipient, the title as subject and the text as body.
[[nodiscard]] QString mailLink(const QString &title, const QString &text);

// The messaging service's web share page with the text as its only query.
[[nodiscard]] QString whatsAppShareUrl(const QString &text);

} // namespace qalbenta
