/*
 * Moves an unusable file or folder out of the way under a timestamped name.
 */
#include "platform/set_aside.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace qalbenta {

QString setAside(const QString &path) {
    const QString base =
        path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // exists() follows links and is false for a dangling one, hence the second check.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    // QDir renames folders as well as files.
    return QDir().rename(path, name) ? name : QString();
}

} // namespace qalbenta
