/*
 * Composes the messages of the doa screens and works out where a record stands on the shared
 * player, without touching a widget. The state comes back as a plain value that can be compared.
 */
#include "views/doa/doa_texts.h"

#include "providers/audio_provider.h"
#include "views/common/audio_texts.h"

namespace qalbenta {

// The labels are fixed, so an empty field leaves its label standing; an empty source, for example,
// ends the virtue with " ()".
QString DoaTexts::copyText(const DoaModel &doa) {
    return doa.title() + QStringLiteral("\n\n") + doa.arabic() + QStringLiteral("\n\nArtinya:\n\"") +
           doa.translation() + QStringLiteral("\"\n\nFaedah & Riwayat:\n") + doa.virtue() + QStringLiteral(" (") +
           doa.source() + QStringLiteral(")\n\nDibagikan melalui aplikasi Qalbenta\n");
}

QString DoaTexts::copiedMessage() {
    return QStringLiteral("Doa dan terjemahan berhasil disalin ke papan klip");
}

QString DoaTexts::downloadedMessage(const QString &title) {
    return QStringLiteral("Audio \"%1\" berhasil diunduh.").arg(title);
}

QString DoaTexts::downloadFailedMessage() {
    return QStringLiteral("Gagal mengunduh audio. Memeriksa koneksi internet...");
}

QString DoaTexts::playbackTime(std::chrono::milliseconds position, std::chrono::milliseconds duration) {
    return AudioTexts::playbackTime(position, duration);
}

DoaAudioState doaAudioState(const AudioProvider &audio, const DoaModel &doa) {
    DoaAudioState s;
    s.available = audio.isDownloaded(doa.id(), doa.defaultDownloaded());
    s.current = audio.currentAudioId() == doa.id();
    // Playing implies current; a paused record is current but not playing.
    s.playing = s.current && audio.playerState() == AudioProvider::PlayerState::Playing;
    // The id is compared as well, since the provider may be downloading another record.
    s.downloading = audio.isDownloading() && audio.downloadingId() == doa.id();
    return s;
}

} // namespace qalbenta
