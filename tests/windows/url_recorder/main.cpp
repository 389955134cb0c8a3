// The handler of the tests' own URL scheme: writes the URL it was given, as
// UTF-8, into the file named before it. Registered as
//   "qalbenta_url_recorder.exe" "<file>" "%1"
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t **argv) {
    if (argc != 3)
        return 2;
    const std::wstring url = argv[2];
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), bytes.data(), size, nullptr, nullptr);

    // Written aside and moved into place, so that the test reads it whole.
    const std::wstring target = argv[1];
    const std::wstring part = target + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok && MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
