#include "latin.h"

namespace assetgen {

std::string transliterateVerse(const std::string &, int, int) { return {}; }

} // namespace assetgen
