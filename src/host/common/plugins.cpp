/*
 * Asks the engine for a registrar under each plug-in's name and passes it to that plug-in's own
 * registration function, so the engine must already exist.
 */
#include "common/plugins.h"

#include "plugins/audio/audio_plugin.h"
#include "plugins/location/location_plugin.h"

namespace qalbenta::host {

void RegisterNativePlugins(const EngineLibrary &library, QeEngine *engine) {
    QalbentaAudioPluginRegisterWithRegistrar(library.engineGetRegistrarForPlugin(engine, kAudioPluginName));
    QalbentaLocationPluginRegisterWithRegistrar(library.engineGetRegistrarForPlugin(engine, kLocationPluginName));
}

} // namespace qalbenta::host
