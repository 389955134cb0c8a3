#include "views/doa/doa_detail_screen.h"

namespace qalbenta {

QString DoaDetailScreen::formatDuration(std::chrono::milliseconds duration) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace qalbenta
