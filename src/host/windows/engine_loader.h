#pragma once

#include "common/engine_library.h"

#include <string>

namespace qalbenta::host {

// The folder of the running program, without a trailing backslash.
std::wstring ProgramFolder();

// Loads the library at the absolute path, its own dependencies searched
// beside it, and resolves the table; on failure gives false and says why.
bool LoadEngineLibrary(const std::wstring &path, EngineLibrary &library, std::string &error);

} // namespace qalbenta::host
