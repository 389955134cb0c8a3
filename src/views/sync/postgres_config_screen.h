#pragma once

#include "ui/surface.h"

#include <QWidget>

namespace qalbenta {

class NotesProvider;
class SyncProvider;

// The sync status page: pending notes, the last sync, the sync and test
// buttons, the automatic-sync switch and the log. The connection settings
// themselves are not edited here.
class PostgresConfigScreen : public ui::Surface {
    Q_OBJECT
public:
    PostgresConfigScreen(SyncProvider &sync, NotesProvider &notes, QWidget *parent = nullptr);

protected:

private:
    QWidget *buildStatusCard();
    QWidget *buildSyncButton();
    QWidget *buildTestButton();
    QWidget *buildAutoSyncRow();
    QWidget *buildLog();

    SyncProvider &sync_;
    NotesProvider &notes_;
};

// Pushes the page over the layer stack that holds the widget.
void openPostgresConfigScreen(QWidget *from, SyncProvider &sync, NotesProvider &notes);

} // namespace qalbenta
