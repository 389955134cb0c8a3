// The application's entry, run by the engine once the host is ready.
#include "core/services/notification_service.h"
#include "data/start_catalogues.h"
#include "main/engine_services.h"
#include "main/host_window.h"
#include "main/qalbenta_app.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "ui/type.h"

#include <sqlite3.h>

#include <QDebug>
#include <QLocale>

#include <cstdio>

namespace qalbenta {
namespace {

// Fails loudly when the SQLite library cannot open a database at all.
void checkSqlite() {
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open(":memory:", &db);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQLite cannot open a database");
}

QCoro::Task<void> start(EngineServices *engine) {
    // Before anything is read: a second copy on the same data would write
    // over the first one's counts, checklist and alarms.
    auto *guard = new SingleInstance(Paths::dataDir());
    if (!guard->claim()) {
        if (!guard->askRunningCopyToShow())
            std::fprintf(stderr, "Qalbenta: another copy holds this data folder and did not answer\n");
        delete guard;
        endProgram();
        co_return;
    }
    // Both on workers, while the root makes its state objects: the fonts
    // first, since filling the font database takes longest.
    ui::registerFontsAside();
    readStartCataloguesAside();
    // The toolkit's own texts are US English; every text of ours is Indonesian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    checkSqlite();
    auto *app = new QalbentaApp(*engine);
    guard->setParent(app);
    QObject::connect(guard, &SingleInstance::showRequested, app, [app] { bringToFront(app); });
    co_await app->initNotifications();
    engine->setRootWidget(app);
}

} // namespace

void runApplication(EngineServices &engine) { start(&engine); }

} // namespace qalbenta
