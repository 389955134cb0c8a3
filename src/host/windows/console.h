#pragma once

namespace qalbenta::host {

// Opens a console of the program's own and points stdout and stderr at it;
// true when it did. The engine's streams follow once it is loaded.
bool AttachDebugConsole();

} // namespace qalbenta::host
