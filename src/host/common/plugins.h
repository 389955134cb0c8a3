#pragma once

#include "common/engine_library.h"

namespace qalbenta::host {

inline constexpr const char *kAudioPluginName = "QalbentaAudioPlugin";
inline constexpr const char *kLocationPluginName = "QalbentaLocationPlugin";

// Registers the audio and then the location plug-in with the engine. Built
// into each program beside the plug-in libraries, not into the common
// library, so that the hosts' tests need no plug-in.
void RegisterNativePlugins(const EngineLibrary &library, QeEngine *engine);

} // namespace qalbenta::host
