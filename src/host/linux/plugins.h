#pragma once

#include "linux/engine_library.h"

namespace qalbenta::host {

// Registers the audio and then the location plug-in with the engine.
void registerNativePlugins(const EngineLibrary &library, QeEngine *engine);

} // namespace qalbenta::host
