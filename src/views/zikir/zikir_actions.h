#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

namespace qalbenta {

// Runs a dhikr operation that nobody waits for. When a count could not be
// stored, the snack bar over the view that asked says so, once for a run of
// failures; the provider has already put the stored count back on screen.
QCoro::Task<void> runZikirStore(QPointer<QWidget> from, QCoro::Task<void> task);

// As runZikirStore, and on success shows the given confirmation: it is said
// only of what was stored.
QCoro::Task<void> runZikirStore(QPointer<QWidget> from, QCoro::Task<void> task, QString done);

} // namespace qalbenta
