#pragma once

#include "core/services/update_service.h"

#include <qcoro/qcorotask.h>

#include <QWidget>

namespace qalbenta {

// What the user sees of the update service. Each operation shows nothing more
// once its page has been closed.

// After the home's first frame: the update sheet, only when a newer release
// is offered; the day's throttle and every failure stay silent.
QCoro::Task<void> checkUpdateOnLaunch(QWidget *page, UpdateService &service);
// The About check: a snack bar at once, then the update sheet, the up-to-date
// dialog, or word that no server could be reached.
QCoro::Task<void> promptUpdateCheck(QWidget *page, UpdateService &service);
// The bottom sheet offering the release.
void showUpdateDialog(QWidget *page, UpdateService &service, const AppUpdateInfo &info);
// The download with its progress dialog, then the installer's start.
QCoro::Task<void> startDownloadAndInstall(QWidget *page, UpdateService &service, AppUpdateInfo info);

} // namespace qalbenta
