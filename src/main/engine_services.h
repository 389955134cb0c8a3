#pragma once

#include "platform/method_channel.h"

#include <QString>

class QWidget;

namespace qalbenta {

// What the application receives from the engine that runs it.
class EngineServices {
public:
    virtual ~EngineServices() = default;
    // The channel of that name to the host; it lives as long as the engine.
    virtual MethodChannel &channel(const QString &name) = 0;
    // The service a native plug-in published under its name, or null.
    [[nodiscard]] virtual void *pluginService(const char *pluginName) const = 0;
    // The folder that holds the shipped assets ("assets/..." paths).
    [[nodiscard]] virtual QString assetFolder() const = 0;
    // Puts the application's root into the view; the host is shown at the
    // frame that follows.
    virtual void setRootWidget(QWidget *root) = 0;
};

// The application's entry, run by the engine on the event loop.
void runApplication(EngineServices &engine);

} // namespace qalbenta
