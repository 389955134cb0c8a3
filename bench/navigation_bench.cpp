// Moving about the real root: a tab switch from the tap on the bottom bar to
// the end of the paint pass that shows the new tab, and the memory that
// opening and closing every screen of the dashboard leaves behind.
#include "app_fixture.h"
#include "main/main_navigation_shell.h"
#include "ui/layers.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QEventLoop>
#include <QFile>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <array>
#include <cstdio>

namespace {

using namespace qalbenta;
using namespace qalbenta::bench;

const std::array<const char *, 6> kTabs = {"Beranda", "Zikir", "Sholat", "Kiblat", "Kalender", "Catatan"};

// Ends the loop at the first paint of a widget inside the watched one; the
// loop returns once that paint pass is over.
class FirstPaint : public QObject {
public:
    QWidget *watched = nullptr;
    QEventLoop *loop = nullptr;
    bool done = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() && watched && !done) {
            auto *w = static_cast<QWidget *>(object);
            if (w == watched || watched->isAncestorOf(w)) {
                done = true;
                if (loop)
                    loop->quit();
            }
        }
        return false;
    }
};

bool allTabsBuilt(QStackedWidget *stack) {
    for (int i = 0; i < stack->count(); ++i)
        if (qstrcmp(stack->widget(i)->metaObject()->className(), "QWidget") == 0)
            return false;
    return stack->count() == 6;
}

void BM_TabSwitch(benchmark::State &state) {
    BenchApp root;
    auto *shell = root.app->findChild<MainNavigationShell *>();
    auto *stack = shell ? shell->findChild<QStackedWidget *>() : nullptr;
    if (!stack || !waitFor([&] { return allTabsBuilt(stack); })) {
        state.SkipWithError("the tabs were not built");
        return;
    }
    FirstPaint watch;
    qApp->installEventFilter(&watch);
    std::vector<double> firstShows, samples;
    size_t next = 1;
    for (auto _ : state) {
        auto *item = findNamed<QAbstractButton>(root.app.get(), QString::fromUtf8(kTabs[next]));
        if (!item) {
            state.SkipWithError("a tab's button was not found");
            break;
        }
        QEventLoop loop;
        watch.loop = &loop;
        watch.done = false;
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(item, Qt::LeftButton);
        watch.watched = stack->currentWidget();
        const int failed = watch.done ? 0 : loop.exec();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        watch.loop = nullptr;
        if (failed) {
            state.SkipWithError("the tab was not painted within 5 s");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        // The first time each tab is shown at this size it is also laid out.
        if (firstShows.size() < kTabs.size()) {
            firstShows.push_back(ms);
            std::fprintf(stderr, "# first show of %s: %.1f ms\n", kTabs[next], ms);
        } else {
            samples.push_back(ms);
        }
        next = (next + 1) % kTabs.size();
        // Whatever the switch left queued runs before the next one.
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&watch);
    if (samples.empty())
        return;
    state.counters["first_show_max_ms"] = percentile(firstShows, 100);
    state.counters["p50_ms"] = percentile(samples, 50);
    state.counters["p99_ms"] = percentile(samples, 99);
    state.counters["max_ms"] = percentile(samples, 100);
}
BENCHMARK(BM_TabSwitch)->UseManualTime()->Iterations(306)->Unit(benchmark::kMillisecond);

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double heapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// What the dashboard opens: its fifteen tiles, each a screen of its own.
const std::array<const char *, 15> kScreens = {
    "Zikir Sunnah",      "Jadwal Sholat",   "Arah Kiblat",    "Tata Sholat Nabi", "Juz 'Amma",
    "Doa Pendek",        "Doa Suasana Hati", "Mutaba'ah Sunnah", "Kalender Hijri",   "Puasa Sunnah",
    "Lentera 12 Bulan",  "Alarm & Sahur",   "Catatan Ibadah", "Tentang & Donasi", "Sinkron Cloud"};

void BM_OpenAndCloseEveryScreen(benchmark::State &state) {
    constexpr int kRounds = 50;
    BenchApp root;
    auto *stack = root.app->findChild<ui::LayerStack *>();
    if (!stack) {
        state.SkipWithError("no layer stack");
        return;
    }
    // Every deletion that closing asked for has run.
    auto drain = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    auto round = [&]() -> bool {
        for (const char *name : kScreens) {
            // The tiles stand below the dashboard's first screen, which is
            // built after the first frame.
            QAbstractButton *tile = nullptr;
            if (!waitFor([&] { return (tile = findNamed<QAbstractButton>(root.app.get(), QString::fromUtf8(name))); }))
                return false;
            tile->click();
            if (!waitFor([&] { return stack->depth() == 1; }))
                return false;
            // Shown and painted, with whatever it loads on opening.
            QCoreApplication::processEvents();
            stack->pop();
            if (!waitFor([&] { return stack->depth() == 0; }))
                return false;
            drain();
        }
        return true;
    };
    // The second round meets each screen as a return visit does, with what
    // the first left (the place a list was read to, a counted dhikr), and
    // surfaces of sizes the first did not show keep their pictures in the
    // toolkit's bounded cache then. What the rounds after it add is the
    // figure.
    constexpr int kWarmRounds = 2;
    for (auto _ : state) {
        for (int i = 0; i < kWarmRounds; ++i)
            if (!round()) {
                state.SkipWithError("a screen did not open or close");
                return;
            }
        malloc_trim(0);
        const double rssWarm = residentMiB(), heapWarm = heapMiB();
        for (int i = kWarmRounds; i < kRounds; ++i)
            if (!round()) {
                state.SkipWithError("a screen did not open or close");
                return;
            }
        malloc_trim(0);
        state.counters["rss_after_2_MiB"] = rssWarm;
        state.counters["rss_after_50_MiB"] = residentMiB();
        state.counters["heap_after_2_MiB"] = heapWarm;
        state.counters["heap_after_50_MiB"] = heapMiB();
        std::fprintf(stderr, "# heap in use after round %d: %.2f MiB, after round %d: %.2f MiB\n", kWarmRounds,
                     heapWarm, kRounds, heapMiB());
    }
}
BENCHMARK(BM_OpenAndCloseEveryScreen)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
