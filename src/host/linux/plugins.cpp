/*
 * Fetches each plug-in's registrar by a name written out here; the two strings equal the constants
 * in common/plugins.h and must stay so.
 */
#include "linux/plugins.h"

#include "plugins/audio/audio_plugin.h"
#include "plugins/location/location_plugin.h"

namespace qalbenta::host {

void registerNativePlugins(const EngineLibrary &library, QeEngine *engine) {
    QalbentaAudioPluginRegisterWithRegistrar(library.engineGetRegistrarForPlugin(engine, "QalbentaAudioPlugin"));
    QalbentaLocationPluginRegisterWithRegistrar(library.engineGetRegistrarForPlugin(engine, "QalbentaLocationPlugin"));
}

} // namespace qalbenta::host
