#include "data/zikir_data.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <benchmark/benchmark.h>

namespace {

// Building both lists from the compiled-in catalogue, as at every start.
void BM_DhikrCatalogue(benchmark::State &state) {
    for (auto _ : state) {
        auto morning = qalbenta::ZikirData::getMorningZikirList();
        auto evening = qalbenta::ZikirData::getEveningZikirList();
        benchmark::DoNotOptimize(morning.size() + evening.size());
    }
}
BENCHMARK(BM_DhikrCatalogue);

// Measuring the Arabic of the longest card for a new width.
void BM_ArabicHeightForWidth(benchmark::State &state) {
    const auto morning = qalbenta::ZikirData::getMorningZikirList();
    qalbenta::ui::Text text(morning.front()->arabic());
    text.setArabicStyle(qalbenta::ui::AppThemes::arabicStyle(24));
    int width = 600;
    for (auto _ : state) {
        width = width == 600 ? 601 : 600;
        benchmark::DoNotOptimize(text.heightForWidth(width));
    }
}
BENCHMARK(BM_ArabicHeightForWidth);

} // namespace
