#pragma once

#include <QColor>

namespace qalbenta::ui {

// A colour that content brings of its own (a month's, from the catalogue)
// turned into what is painted, from the palette in force, so that text keeps
// 4.5:1 in both themes.
[[nodiscard]] QColor accentFill(QColor accent); // a fill that carries white text
[[nodiscard]] QColor accentText(QColor accent); // text on the card
[[nodiscard]] QColor readableOn(QColor colour, QColor background, double ratio = 4.5);
[[nodiscard]] QColor goldOn(QColor fill); // gold large text on a fill

} // namespace qalbenta::ui
