#pragma once

#include "common/engine_library.h"

#include <string>

namespace qalbenta::host {

// Opens the library at path and resolves the table; on failure gives false
// and says why.
bool loadEngineLibrary(const std::string &path, EngineLibrary &library, std::string &error);

} // namespace qalbenta::host
