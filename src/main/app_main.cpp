// The application's entry, run by the engine once the host is ready.
#include "core/services/notification_service.h"
#include "main/engine_services.h"
#include "main/qalbenta_app.h"
#include "ui/type.h"

#include <sqlite3.h>

#include <QDebug>
#include <QLocale>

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
    // The toolkit's own texts are US English; every text of ours is Indonesian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    checkSqlite();
    ui::loadFonts();
    auto *app = new QalbentaApp(*engine);
    co_await app->initNotifications();
    engine->setRootWidget(app);
}

} // namespace

void runApplication(EngineServices &engine) { start(&engine); }

} // namespace qalbenta
