#pragma once

#include "models/sholat_model.h"
#include "providers/audio_provider.h"
#include "ui/controls.h"

#include <QWidget>

namespace qalbenta {

// How the shared player stands towards one record.
struct RecitationLook {
    bool downloaded = false;
    bool current = false;
    bool playing = false;
    bool downloading = false;
    bool operator==(const RecitationLook &) const = default;
};

[[nodiscard]] RecitationLook recitationLook(const AudioProvider &audio, const QString &id);

// Plays, pauses or resumes the record's recitation on the shared player.
void toggleRecitation(AudioProvider &audio, const SholatModel &record);

// Fetches the record's recitation into the offline cache and, while `from`
// is still shown, says how it went.
void downloadRecitation(QWidget *from, AudioProvider &audio, const SholatModel &record);

// A card's audio control: a spinner while its recitation downloads, play or
// pause once it is offline, else a small download label.
class RecitationControl : public QWidget {
    Q_OBJECT
public:
    RecitationControl(const SholatModel &record, AudioProvider &audio, QWidget *parent = nullptr);

private:
    void refresh();

    const SholatModel &record_;
    AudioProvider &audio_;
    RecitationLook look_;
    bool shownOnce_ = false;
    ui::Spinner *spinner_;
    ui::IconButton *play_;
    ui::Button *download_;
};

} // namespace qalbenta
