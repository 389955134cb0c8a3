#pragma once

namespace qalbenta::ui {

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
