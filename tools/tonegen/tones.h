#pragma once

#include <string>
#include <vector>

namespace tonegen {

inline constexpr int kRate = 48000;

// The samples of one sound, in [-1, 1]; empty for an unknown name.
std::vector<float> render(const std::string &kind, int rate);

} // namespace tonegen
