/*
 * Fills the table of shell calls with the real Windows functions.
 */
#include "windows/tray.h"

namespace qalbenta::host {

ShellApi SystemShell() { return ShellApi{&Shell_NotifyIconW, &FlashWindowEx}; }

} // namespace qalbenta::host
