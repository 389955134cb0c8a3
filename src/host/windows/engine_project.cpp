/*
 * Builds the engine's data paths inside one folder and lends them to the C interface as raw
 * pointers into the project's strings.
 */
#include "windows/engine_project.h"

namespace qalbenta::host {

EngineProject MakeEngineProject(const std::string &folder) {
    return EngineProject{folder + "\\app_assets", folder + "\\icudtl.dat", folder + "\\app.so", {}};
}

ProjectView::ProjectView(const EngineProject &project) {
    for (const std::string &argument : project.arguments)
        argv_.push_back(argument.c_str());
    raw_.assets_path = project.assetsPath.c_str();
    raw_.icu_data_path = project.icuDataPath.c_str();
    raw_.aot_library_path = project.aotLibraryPath.c_str();
    // Taken after the loop, since a growing argv_ would move its array.
    raw_.entrypoint_argc = static_cast<int>(argv_.size());
    raw_.entrypoint_argv = argv_.empty() ? nullptr : argv_.data();
}

} // namespace qalbenta::host
