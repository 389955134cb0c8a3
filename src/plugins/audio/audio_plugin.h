#pragma once

#include "platform/audio_player.h"

#include <QString>

#if defined(_WIN32)
#  define QALBENTA_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define QALBENTA_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

typedef struct QeRegistrar QeRegistrar;

// Publishes the audio service. The service loads the back-end module, which
// brings in the multimedia stack, only when the first player is created.
extern "C" QALBENTA_PLUGIN_EXPORT void QalbentaAudioPluginRegisterWithRegistrar(QeRegistrar *registrar);

namespace qalbenta {

// The back-end module's one export: a new player that finds shipped assets
// below "<assetFolder>/assets/". The caller owns the player.
using AudioBackendCreateFn = AudioPlayer *(*)(const QString *assetFolder);
inline constexpr const char *kAudioBackendCreateSymbol = "qalbenta_audio_backend_create";
inline constexpr const char *kAudioBackendModule = "qalbenta_audio_backend";

} // namespace qalbenta
