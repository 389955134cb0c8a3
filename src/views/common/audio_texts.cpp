#include "views/common/audio_texts.h"

namespace qalbenta::AudioTexts {

QString playerSubtitle(const QString &idleSubtitle, bool playlistMode, int playlistIndex, int playlistLength) {
    if (!playlistMode)
        return idleSubtitle;
    return QStringLiteral("Mode Play All Urut (%1/%2)").arg(playlistIndex + 1).arg(playlistLength);
}

} // namespace qalbenta::AudioTexts
