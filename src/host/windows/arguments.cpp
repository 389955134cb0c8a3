/*
 * Turns the process's wide command line into UTF-8 arguments, using the shell's splitting rules
 * and the common strict conversion.
 */
#include "windows/arguments.h"

#include "common/notifications.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace qalbenta::host {

// The unit-by-unit copy below loses nothing only while both types have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::string ConvertWideToUtf8(const wchar_t *wide) {
    if (!wide)
        return {};
    const std::size_t length = std::wcslen(wide);
    std::u16string units(length, u'\0');
    for (std::size_t i = 0; i < length; ++i)
        units[i] = static_cast<char16_t>(wide[i]);
    return ConvertWideToUtf8(std::u16string_view(units));
}

std::vector<std::string> CommandLineArgumentsUtf8() { return CommandLineArgumentsUtf8(GetCommandLineW()); }

std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t *commandLine) {
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // Index 0 is the program name: app.exe "a b" c gives "a b" and "c". Ill-formed text becomes an
    // empty argument and keeps its place.
    for (int i = 1; i < count; ++i)
        result.push_back(ConvertWideToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

} // namespace qalbenta::host
