#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace qalbenta {
namespace {

QString userDataRoot() {
#ifdef Q_OS_WIN
    // The roaming known folder, so the data follows the account; Qt's generic
    // folder is the local one. Windows gives every process its path as
    // APPDATA, which a process may point elsewhere for the programs it starts.
    const QString given = qEnvironmentVariable("APPDATA");
    if (!given.isEmpty())
        return QDir::fromNativeSeparators(given);
    PWSTR roaming = nullptr;
    const bool found = SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming));
    const QString folder = found ? QString::fromWCharArray(roaming) : QString();
    CoTaskMemFree(roaming);
    if (!folder.isEmpty())
        return QDir::fromNativeSeparators(folder);
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace

QString Paths::dataDir() {
    const QString dir = userDataRoot() + QStringLiteral("/q4tz/Qalbenta");
    QDir().mkpath(dir);
    return dir;
}

QString Paths::databasesDir() { return dataDir() + QStringLiteral("/databases"); }

QString Paths::preferencesFile() { return dataDir() + QStringLiteral("/preferences.json"); }

QString Paths::documentsDir() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString Paths::tempDir() { return QDir::tempPath(); }

} // namespace qalbenta
