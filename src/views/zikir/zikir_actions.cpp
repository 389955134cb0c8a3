/*
 * Runs a storage task to its end and turns a std::exception from it into a log line, so a caller
 * may drop the returned task.
 */
#include "views/zikir/zikir_actions.h"

#include "providers/zikir_provider.h"
#include "ui/sheets.h"
#include "views/zikir/zikir_texts.h"

#include <QDebug>

namespace qalbenta {

QCoro::Task<void> runZikirStore(QPointer<QWidget> from, QCoro::Task<void> task, QString done) {
    try {
        co_await std::move(task);
    } catch (const ZikirStoreError &e) {
        qWarning().noquote() << "Error storing dhikr count:" << e.what();
        // The view can be gone by the time the await ends; the QPointer is then null and nothing
        // is shown.
        if (e.tell() && from)
            ui::showSnackBar(from, ZikirTexts::storeFailed(), 4000, ui::LayerStack::SnackBarTone::Error);
        co_return;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Uncaught error:" << e.what();
        co_return;
    }
    if (!done.isEmpty() && from)
        ui::showSnackBar(from, done, 4000);
}

QCoro::Task<void> runZikirStore(QPointer<QWidget> from, QCoro::Task<void> task) {
    return runZikirStore(std::move(from), std::move(task), QString());
}

} // namespace qalbenta
