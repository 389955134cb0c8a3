#pragma once

namespace qalbenta::ui {

// Return and Enter press a focused button as Space does: on a desktop both
// are what a keyboard user tries first. Installed once for the application.
void pressButtonsOnReturn();

} // namespace qalbenta::ui
