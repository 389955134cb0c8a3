#pragma once

#include <QString>

#include <chrono>

namespace qalbenta {

// One doa in full, with its recitation bar.
class DoaDetailScreen {
public:
    // Two-digit minutes and seconds; whole hours are dropped, fractions cut.
    [[nodiscard]] static QString formatDuration(std::chrono::milliseconds duration);
};

} // namespace qalbenta
