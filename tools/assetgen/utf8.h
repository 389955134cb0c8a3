#pragma once

#include <string>

namespace assetgen {

// The packages' texts are UTF-8; the rules work on code points.
std::u32string decodeUtf8(const std::string &s);
void appendUtf8(std::string &out, char32_t c);

} // namespace assetgen
