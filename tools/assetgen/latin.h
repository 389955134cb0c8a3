#pragma once

#include <string>

namespace assetgen {

// The Latin reading of one verse in the Indonesian convention, made by rule
// from the package's vowelled text (before the font's mark mapping). The
// reading follows from the text alone; surah and verse are not consulted.
std::string transliterateVerse(const std::string &packageArabic, int surah, int verse);

} // namespace assetgen
