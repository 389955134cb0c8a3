#pragma once

#include <QString>

#include <vector>

namespace qalbenta {

// The texts of the sunnah fasting screen: the prayer for breaking the fast
// and the hadiths on the merits of these fasts.
struct BreakingFastPrayer {
    QString arabic;
    QString latin;
    QString translation;
    QString source;
};

struct FastingMerit {
    QString title;
    QString text;
};

[[nodiscard]] const BreakingFastPrayer &breakingFastPrayer();
[[nodiscard]] const std::vector<FastingMerit> &fastingMerits();

} // namespace qalbenta
