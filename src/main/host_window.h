#pragma once

class QWidget;

namespace qalbenta {

// Brings the host's top-level window, the one around this widget, to the
// front, restored when it was minimised.
void bringToFront(QWidget *inside);

// Ends the program through the host's own loop, as closing its window does.
void endProgram();

} // namespace qalbenta
