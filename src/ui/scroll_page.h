#pragma once

#include "ui/type.h"

#include <QScrollArea>

namespace qalbenta::ui {

// A page body that scrolls vertically under a fixed title bar, on the
// page's own background, with the theme's thin scroll bar. The content
// stands in a centred column of at most maxWidth. Built on box layouts, so
// that a change of height inside reaches the scroll area.
[[nodiscard]] QScrollArea *scrollPage(QWidget *content, int maxWidth = kContentMaxWidth);

} // namespace qalbenta::ui
