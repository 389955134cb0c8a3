#pragma once

class QWidget;

namespace qalbenta::ui {

// Moves the container and every widget in it that takes Tab to follow after
// in the window's focus chain, in the order of the tree: a widget made later
// than its neighbours on the screen joins the chain at its end otherwise.
// Gives the last one moved, or after where none takes Tab.
QWidget *followInTabOrder(QWidget *after, QWidget *container);

// Return and Enter press a focused button as Space does: on a desktop both
// are what a keyboard user tries first. Installed once for the application.
void pressButtonsOnReturn();

// PageUp, PageDown, Home, End, Up and Down scroll the page or long list that
// holds the focus, as a desktop reader does, unless the focused control uses
// those keys itself (a text field, a slider). With the focus outside any,
// as on a title bar, they scroll the largest one of the same layer. Space
// and Shift+Space page
// down and up when the page itself holds the focus; on a button Space still
// presses it. Installed once, by the first scrolling page or list.
void scrollPagesWithKeys();

} // namespace qalbenta::ui
