#include "windows/engine_loader.h"

#include <windows.h>

namespace qalbenta::host {

std::wstring ProgramFolder() {
    // Grown until the whole path fits: install folders may be long.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool LoadEngineLibrary(const std::wstring &path, EngineLibrary &library, std::string &error) {
    // Its own libraries are found beside it and beside the program, then in
    // the system's folder; never in the working folder or along PATH, where
    // another program's copy of one could be picked up.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                        LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        error = "cannot be loaded (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    const bool complete = library.resolve(
        [module](const char *symbol) { return reinterpret_cast<void *>(GetProcAddress(module, symbol)); }, error);
    if (!complete)
        FreeLibrary(module);
    // A loaded library stays for the life of the process.
    return complete;
}

} // namespace qalbenta::host
