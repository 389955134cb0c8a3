// Benchmarks run on the offscreen platform, with the program's own fonts.
#include "ui/type.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qalbenta::ui::loadFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
