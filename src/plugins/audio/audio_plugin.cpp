/*
 * Registers an audio service that remembers the asset folder and loads its back end at the first
 * createPlayer(). The folder is handed over when a player is made, so it has to be set before
 * that. The load is tried once; if it fails, this and later calls give null.
 */
#include "plugins/audio/audio_plugin.h"

#include "plugins/backend_module.h"
#include "plugins/publish.h"

#include <qalbenta/engine.h>

namespace qalbenta {
namespace {

class LazyAudioBackend final : public AudioBackend {
public:
    void setAssetFolder(const QString &folder) override { assetFolder_ = folder; }

    std::unique_ptr<AudioPlayer> createPlayer() override {
        auto create = module_.create<AudioBackendCreateFn>();
        return create ? std::unique_ptr<AudioPlayer>(create(&assetFolder_)) : nullptr;
    }

private:
    QString assetFolder_;
    plugins::BackendModule module_{"Audio", kAudioBackendModule, kAudioBackendCreateSymbol};
};

} // namespace
} // namespace qalbenta

extern "C" void QalbentaAudioPluginRegisterWithRegistrar(QeRegistrar *registrar) {
    // One service for the process; the engine never owns it.
    static qalbenta::LazyAudioBackend backend;
    qalbenta::AudioBackend *service = &backend;
    qalbenta::plugins::publishService(registrar, service);
}
