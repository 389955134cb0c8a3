#include "linux/engine_library.h"

#include <dlfcn.h>

namespace qalbenta::host {

bool loadEngineLibrary(const std::string &path, EngineLibrary &library, std::string &error) {
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char *why = dlerror();
        error = why ? why : "cannot be opened";
        return false;
    }
    const bool complete = library.resolve([handle](const char *symbol) { return dlsym(handle, symbol); }, error);
    if (!complete)
        dlclose(handle);
    // An opened library stays loaded for the life of the process.
    return complete;
}

} // namespace qalbenta::host
