/*
 * Builds the short texts that audio controls show for playlist place and time.
 */
#include "views/common/audio_texts.h"

namespace qalbenta::AudioTexts {

QString playerSubtitle(const QString &idleSubtitle, bool playlistMode, int playlistIndex, int playlistLength) {
    if (!playlistMode)
        return idleSubtitle;
    // The index counts from zero, so index 0 of 5 gives "(1/5)".
    return QStringLiteral("Mode Play All Urut (%1/%2)").arg(playlistIndex + 1).arg(playlistLength);
}

QString clockTime(std::chrono::milliseconds duration) {
    // For example 3,725,900 ms becomes 3725 s, then 62 minutes reduced to 2, giving "02:05".
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString playbackTime(std::chrono::milliseconds position, std::chrono::milliseconds duration) {
    return clockTime(position) + QStringLiteral(" / ") + clockTime(duration);
}

} // namespace qalbenta::AudioTexts
