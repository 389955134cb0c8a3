#pragma once

#include <qalbenta/engine.h>

#include <string>
#include <vector>

namespace qalbenta::host {

// What the engine is created from; the paths are relative to the program.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string aotLibraryPath;
    std::vector<std::string> arguments; // after the program name, UTF-8
};

// The project for the application in the given folder beside the program.
EngineProject MakeEngineProject(const std::string &folder);

// A view of project for the engine's C interface; valid while both live.
class ProjectView {
public:
    explicit ProjectView(const EngineProject &project);
    [[nodiscard]] const QeProject *get() const { return &raw_; }

private:
    std::vector<const char *> argv_;
    QeProject raw_{};
};

} // namespace qalbenta::host
