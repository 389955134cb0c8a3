#pragma once

#include <string>
#include <vector>

namespace qalbenta::host {

// A wide text as UTF-8; null, or text that is not valid UTF-16, gives "".
std::string ConvertWideToUtf8(const wchar_t *wide);

// The arguments after the program name, each as UTF-8.
std::vector<std::string> CommandLineArgumentsUtf8();
// The same for a given command line.
std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t *commandLine);

} // namespace qalbenta::host
