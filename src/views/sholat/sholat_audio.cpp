/*
 * Connects a record's recitation to the shared audio player and shows its state. One function
 * condenses the player's state into a small comparable value, and the control redraws itself from
 * that value whenever the provider reports a change. Clicks go to the play and download functions,
 * which launch asynchronous work, and the control learns the outcome through the provider, not
 * from the call.
 */
#include "views/sholat/sholat_audio.h"

#include "core/utils/launch.h"
#include "ui/binding.h"
#include "ui/sheets.h"
#include "views/sholat/sholat_texts.h"

#include <QBoxLayout>
#include <QPointer>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kSnackBarMs = 2000;

// The strings are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle by then. The provider is a plain pointer and must outlive the download.
QCoro::Task<void> fetchAndTell(QPointer<QWidget> from, AudioProvider *audio, QString id, QString title, QString url) {
    const std::optional<QString> address = url;
    auto download = audio->downloadAudio(id, address);
    const bool ok = co_await std::move(download);
    // The widget may have been destroyed or hidden during the wait. QPointer turns null on
    // destruction, so the result is then dropped without a message.
    if (!from || !from->isVisible())
        co_return;
    showSnackBar(from, ok ? SholatTexts::downloadSucceeded(title) : SholatTexts::downloadFailed(), kSnackBarMs);
}

} // namespace

RecitationLook recitationLook(const AudioProvider &audio, const QString &id) {
    RecitationLook look;
    look.downloaded = audio.isDownloaded(id);
    look.current = audio.currentAudioId() == id;
    // The player is shared, so its state counts for this record only while this record is the
    // current one. The same holds for the download below, which is matched by id.
    look.playing = look.current && audio.playerState() == AudioProvider::PlayerState::Playing;
    look.downloading = audio.isDownloading() && audio.downloadingId() == id;
    return look;
}

void toggleRecitation(AudioProvider &audio, const SholatModel &record) {
    launch(audio.playAudio(record.id(), record.title(), record.audioUrl()), "Error playing audio:");
}

void downloadRecitation(QWidget *from, AudioProvider &audio, const SholatModel &record) {
    launch(fetchAndTell(from, &audio, record.id(), record.title(), record.audioUrl()), "Error downloading audio:");
}

// Keeps references to the record and the provider, so both must outlive the control.
RecitationControl::RecitationControl(const SholatModel &record, AudioProvider &audio, QWidget *parent)
    : QWidget(parent), record_(record), audio_(audio) {
    spinner_ = new Spinner(22);
    play_ = new IconButton(Icon::Play, QStringLiteral("Putar Audio (Laki-laki)"));
    play_->setTone({&Palette::tint, &Palette::primaryText});
    play_->setDiameter(36);
    download_ = new Button(QStringLiteral("Unduh Audio"), Icon::Download, Button::Style::Tonal);
    download_->setCompact(true);
    // Only one of the three shows at a time.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spinner_, 0, Qt::AlignCenter);
    layout->addWidget(play_);
    layout->addWidget(download_);

    connect(play_, &QAbstractButton::clicked, this, [this] { toggleRecitation(audio_, record_); });
    connect(download_, &QAbstractButton::clicked, this, [this] { downloadRecitation(this, audio_, record_); });
    refresh();
    onChange(this, &audio_, [](RecitationControl *c) { c->refresh(); });
}

void RecitationControl::refresh() {
    const RecitationLook look = recitationLook(audio_, record_.id());
    // A default look equals that of a record that is neither downloaded nor active. Without
    // shownOnce_ the first call would return early for it and leave all three children showing.
    if (shownOnce_ && look == look_)
        return;
    shownOnce_ = true;
    look_ = look;
    // Downloading takes precedence: a record that is both downloaded and downloading again shows
    // the spinner alone.
    spinner_->setVisible(look.downloading);
    play_->setVisible(!look.downloading && look.downloaded);
    download_->setVisible(!look.downloading && !look.downloaded);
    play_->setIcon(look.playing ? Icon::Pause : Icon::Play);
    play_->setTooltipText(look.playing ? QStringLiteral("Jeda Audio (Laki-laki)")
                                       : QStringLiteral("Putar Audio (Laki-laki)"));
}

} // namespace qalbenta
