// A month turn in the calendar, from the tap to the repainted screen.
#include "core/services/indonesian_holidays.h"
#include "core/services/notification_service.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/url_opener.h"
#include "providers/calendar_provider.h"
#include "providers/sunnah_fasting_reminder.h"
#include "ui/layers.h"
#include "views/calendar/calendar_screen.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace {

using namespace qalbenta;

// Times a click on the next-month button together with the repaint of the whole layer stack. The
// clock, channel and opener classes give constant answers, so neither the date nor the host varies
// between runs. The provider, reminder and screen are built on top of them and shown before timing
// starts. Nothing undoes a click, so clicks add up over the iterations.
class FixedClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime(QDate(2026, 3, 12), QTime(9, 0)); }
};

// The host side is not measured: every call is answered with true.
class QuietChannel final : public MethodChannel {
public:
    [[nodiscard]] QString name() const override { return QString::fromLatin1(NotificationService::kChannelName); }
    QCoro::Task<QCborValue> invokeMethod(QString, QCborValue) override { co_return QCborValue(true); }
    void setMethodCallHandler(Handler) override {}
};

class NoOpener final : public UrlOpener {
public:
    QCoro::Task<LaunchResult> openUrl(QString) override { co_return LaunchResult{false, QStringLiteral("no handler")}; }
    QCoro::Task<LaunchResult> startProgram(QString) override {
        co_return LaunchResult{false, QStringLiteral("no handler")};
    }
};

void BM_CalendarMonthTurn(benchmark::State &state) {
    // Locals are destroyed in reverse order, so this folder is removed last, after the preferences
    // that were given a path in it.
    QTemporaryDir dir;
    FixedClock clock;
    Preferences preferences(dir.filePath(QStringLiteral("preferences.json")));
    QNetworkAccessManager network;
    HttpClient http(&network);
    // A closed port on this machine: the fetch fails at once and nothing
    // leaves it.
    IndonesianHolidays holidays(clock, preferences, http, QStringLiteral("http://127.0.0.1:9"));
    CalendarProvider calendar(clock, holidays);
    QuietChannel channel;
    NoOpener opener;
    NotificationService notifications(channel, opener);
    SunnahFastingReminder reminder(clock, preferences, notifications);
    auto *screen = new CalendarScreen(calendar, reminder, clock, {});
    ui::LayerStack stack(screen);
    stack.resize(1280, 720);
    stack.show();
    QAbstractButton *next = nullptr;
    // The loop does not stop at a match: if several buttons carried this name, the last one found
    // would be clicked.
    for (auto *b : stack.findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == QStringLiteral("Bulan Berikutnya"))
            next = b;
    }
    if (!next) {
        state.SkipWithError("no next-month button");
        return;
    }
    // Handles the events queued by show() now, so that the first timed click does not pay for
    // them.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        next->click();
        // repaint() paints before it returns; update() would only queue a paint event, and this
        // loop never runs the queue.
        stack.repaint();
    }
}
BENCHMARK(BM_CalendarMonthTurn)->Unit(benchmark::kMillisecond);

} // namespace
