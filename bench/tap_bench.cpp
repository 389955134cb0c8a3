// From a tap on a card's count button to the repaint that shows the new count,
// with the real root, its database and its list. Each tap is timed from the
// mouse press until the paint pass in which the button shows the new count
// has run, the database write included. Counters also say how many widgets
// each tap repainted, against how many the list holds.
#include "app_fixture.h"
#include "ui/virtual_list.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace qalbenta;
using namespace qalbenta::bench;

// Every widget's paint events, and the name the watched button bore when it
// was last painted.
class PaintWatch : public QObject {
public:
    QSet<QWidget *> painted;
    QRegion region; // in the window's coordinates
    QWidget *button = nullptr;
    QString expected;
    bool done = false;
    QEventLoop *loop = nullptr;

    void clear() {
        painted.clear();
        region = {};
        done = false;
    }
    // The widgets painted since the last clear, and the region's bounds.
    [[nodiscard]] QString describe() const {
        QStringList names;
        for (QWidget *w : painted)
            names << QStringLiteral("%1 \"%2\"")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName().left(24));
        const QRect r = region.boundingRect();
        return QStringLiteral("%1 widgets in %2x%3 px at %4,%5: %6")
            .arg(painted.size())
            .arg(r.width())
            .arg(r.height())
            .arg(r.x())
            .arg(r.y())
            .arg(names.join(QStringLiteral(", ")));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            painted.insert(w);
            region += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(w->window(), QPoint()));
            // The loop ends once this paint pass is over.
            if (w == button && w->accessibleName() == expected) {
                done = true;
                if (loop)
                    loop->quit();
            }
        }
        return false;
    }
};

double area(const QRegion &region) {
    double sum = 0;
    for (const QRect &r : region)
        sum += static_cast<double>(r.width()) * r.height();
    return sum;
}

QString countName(int count, int target) {
    return QStringLiteral("Hitung (%1/%2)").arg(count).arg(target);
}

void BM_TapToRepaint(benchmark::State &state) {
    BenchApp root;
    QalbentaApp *app = root.app.get();
    auto *tab = find<QAbstractButton>(app, [](QAbstractButton *b) { return b->accessibleName() == u"Zikir"; });
    if (!tab) {
        state.SkipWithError("no Zikir tab");
        return;
    }
    tab->click();

    // The first card with a target of 100, brought into view. Rows are built
    // anew while the counts load, so each look starts from the list.
    constexpr int kTarget = 100;
    // The dhikr tab's list: the one shown now that the tab is open.
    ui::VirtualList *list = nullptr;
    waitFor([&] {
        for (ui::VirtualList *candidate : app->findChildren<ui::VirtualList *>())
            if (candidate->isVisible())
                list = candidate;
        return list != nullptr;
    });
    QWidget *card = nullptr;
    QAbstractButton *count = nullptr;
    QAbstractButton *reset = nullptr;
    const bool inView = list && waitFor([&] {
                            card = nullptr;
                            for (int i = 0; i < list->count() && !card; ++i) {
                                QWidget *row = list->rowWidget(i);
                                if (row && row->accessibleName().contains(u"Tasbih & Tahmid"))
                                    card = row;
                            }
                            // Rows are built near the view: walk down until it is.
                            if (!card) {
                                list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() +
                                                                    list->viewport()->height() / 2);
                                return false;
                            }
                            count = find<QAbstractButton>(
                                card, [](QAbstractButton *b) { return b->accessibleName() == countName(0, kTarget); });
                            reset = find<QAbstractButton>(
                                card, [](QAbstractButton *b) { return b->accessibleName() == u"Ulangi hitungan"; });
                            if (!count || !reset)
                                return false;
                            // The button, not just the card, must be in view to be painted.
                            const QRect shown(count->mapTo(list->viewport(), QPoint()), count->size());
                            if (list->viewport()->rect().contains(shown))
                                return true;
                            QScrollBar *bar = list->verticalScrollBar();
                            bar->setValue(bar->value() + shown.center().y() - list->viewport()->height() / 2);
                            return false;
                        });
    if (!inView) {
        state.SkipWithError("the 100x card's count button was not found in view");
        return;
    }

    PaintWatch watch;
    watch.button = count;
    qApp->installEventFilter(&watch);
    // Until a tenth of a second passes without a paint: animations are over.
    auto settle = [&] {
        QElapsedTimer slice;
        do {
            watch.clear();
            slice.start();
            while (slice.elapsed() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (!watch.painted.isEmpty());
    };
    settle();

    std::vector<double> samples, widgets, pixels;
    QString typical;
    int current = 0;
    for (auto _ : state) {
        // Just short of the target, the card starts again, untimed.
        if (current == kTarget - 1) {
            reset->click();
            if (!waitFor([&] { return count->accessibleName() == countName(0, kTarget); })) {
                state.SkipWithError("the reset did not arrive");
                break;
            }
            current = 0;
            settle();
        }
        watch.clear();
        watch.expected = countName(current + 1, kTarget);
        QEventLoop loop;
        watch.loop = &loop;
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });

        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(count, Qt::LeftButton);
        const int failed = watch.done ? 0 : loop.exec();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        watch.loop = nullptr;
        if (failed) {
            state.SkipWithError("the new count was not painted within 5 s");
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
        ++current;

        // What else this tap repaints, untimed.
        QCoreApplication::processEvents();
        widgets.push_back(static_cast<double>(watch.painted.size()));
        pixels.push_back(area(watch.region));
        if (samples.size() == 10)
            typical = watch.describe();
    }
    qApp->removeEventFilter(&watch);
    if (samples.empty())
        return;
    std::fprintf(stderr, "# the 10th tap repainted %s\n", qPrintable(typical));
    state.counters["p50_ms"] = percentile(samples, 50);
    state.counters["p99_ms"] = percentile(samples, 99);
    state.counters["max_ms"] = percentile(samples, 100);
    state.counters["widgets_per_tap"] = percentile(widgets, 50);
    state.counters["widgets_in_list"] = static_cast<double>(list->findChildren<QWidget *>().size());
    state.counters["px_per_tap"] = percentile(pixels, 50);
    state.counters["px_card"] = card->width() * card->height();
    state.counters["px_list"] = list->viewport()->width() * list->viewport()->height();
}
BENCHMARK(BM_TapToRepaint)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

} // namespace
