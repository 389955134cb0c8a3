#pragma once

#include "ui/icons.h"

#include <QString>

namespace qalbenta::seasonal {

// The catalogue names an icon by its meaning; this picks the glyph.
[[nodiscard]] ui::Icon seasonalIcon(const QString &meaning);

} // namespace qalbenta::seasonal
