// A keystroke in the city search, from the key to the repainted sheet.
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "providers/prayer_provider.h"
#include "ui/search_field.h"
#include "views/prayer/city_sheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace {

using namespace qalbenta;

// Times one key press sent to the search field, the posted events that follow and a repaint of the
// sheet. The manual city is stored before the provider is built from the preferences. The sheet is
// shown and its first events are handled outside the timed loop.
void BM_CitySearchKeystroke(benchmark::State &state) {
    QTemporaryDir dir;
    SystemClock clock;
    Preferences preferences(dir.filePath(QStringLiteral("preferences.json")));
    preferences.setBoolean(PrayerProvider::kManualCityKey, true);
    preferences.setString(PrayerProvider::kSavedCityKey, QStringLiteral("Bogor"));
    QNetworkAccessManager network;
    HttpClient http(&network);
    PrayerProvider prayer(nullptr, http, preferences, clock);
    CitySheet sheet(prayer, [] {});
    sheet.resize(640, 600);
    sheet.show();
    auto *field = sheet.findChild<ui::SearchField *>();
    if (!field) {
        state.SkipWithError("no search field");
        return;
    }
    QCoreApplication::processEvents();
    // Typing and erasing one letter in turn: the list filters each time.
    const char keys[] = {'k', '\b'};
    int i = 0;
    for (auto _ : state) {
        // With i at 0, 1, 2 the keys are k, Backspace, k, so the typed text does not pile up over
        // a long run.
        const bool erase = keys[i++ % 2] == '\b';
        QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_K, Qt::NoModifier,
                        erase ? QString() : QStringLiteral("k"));
        QApplication::sendEvent(field, &press);
        // sendEvent() returns once the key is handled, but work posted in response still waits in
        // the queue; delivering it here counts it in the same iteration.
        QCoreApplication::sendPostedEvents();
        sheet.repaint();
    }
}
BENCHMARK(BM_CitySearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
