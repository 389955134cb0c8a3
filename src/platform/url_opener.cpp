#include "platform/url_opener.h"

#include <QProcess>

namespace qalbenta {

// An argument list, not a command line: no shell ever sees the URL.
bool DesktopUrlOpener::openUrl(const QString &url) {
    return !url.isEmpty() && QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

bool DesktopUrlOpener::startProgram(const QString &path) {
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

} // namespace qalbenta
