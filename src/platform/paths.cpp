#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace qalbenta {
namespace {

QString userDataRoot() {
#ifdef Q_OS_WIN
    // Roaming, so the data follows the account; Qt's generic folder is the local one.
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming);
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
