/*
 * Loads the audio module from the build's back-end folder and creates players through the function
 * it exports. If loading or the symbol lookup fails, create_ stays null, so loaded() is false and
 * createPlayer() gives null.
 */
#pragma once

#include "platform/audio_player.h"
#include "plugins/audio/audio_plugin.h"

#include <QLibrary>

namespace qalbenta::test {

// The real audio back-end module of this build, loaded as the plug-in loads it.
class ModuleBackend final : public AudioBackend {
public:
    ModuleBackend() : library_(QStringLiteral(QALBENTA_BACKEND_DIR "/") + QLatin1String(kAudioBackendModule)) {
        if (library_.load())
            create_ = reinterpret_cast<AudioBackendCreateFn>(library_.resolve(kAudioBackendCreateSymbol));
    }
    void setAssetFolder(const QString &folder) override { folder_ = folder; }
    std::unique_ptr<AudioPlayer> createPlayer() override {
        // The module receives the address of folder_, which lives as long as this object.
        return create_ ? std::unique_ptr<AudioPlayer>(create_(&folder_)) : nullptr;
    }
    [[nodiscard]] bool loaded() const { return create_ != nullptr; }
    [[nodiscard]] QString error() const { return library_.errorString(); }

private:
    // Destroying a QLibrary does not unload the module.
    QLibrary library_;
    AudioBackendCreateFn create_ = nullptr;
    QString folder_;
};

} // namespace qalbenta::test
