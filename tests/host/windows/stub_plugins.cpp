// The program as tested: the plug-ins' registrars are asked for, as the real
// registration does, without the plug-in libraries.
#include "common/plugins.h"

namespace qalbenta::host {

void RegisterNativePlugins(const EngineLibrary &library, QeEngine *engine) {
    library.engineGetRegistrarForPlugin(engine, kAudioPluginName);
    library.engineGetRegistrarForPlugin(engine, kLocationPluginName);
}

} // namespace qalbenta::host
