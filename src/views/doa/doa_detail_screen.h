#pragma once

#include "models/doa_model.h"
#include "ui/surface.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

namespace qalbenta {

class AudioProvider;
class DoaProvider;
class ShareHelper;

// One doa in full: its texts, the favourite and copy actions, and the
// recitation bar at the foot.
class DoaDetailScreen : public ui::Surface {
    Q_OBJECT
public:
    DoaDetailScreen(std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio, ShareHelper &share,
                    QWidget *parent = nullptr);

    // The record shown: the provider's own, so its favourite mark follows.
    [[nodiscard]] const std::shared_ptr<DoaModel> &doa() const { return doa_; }

    // Two-digit minutes and seconds; whole hours are dropped, fractions cut.
    [[nodiscard]] static QString formatDuration(std::chrono::milliseconds duration);

private:
    QWidget *buildTitleBar();
    QWidget *buildBody();
    QWidget *buildAudioPlayerBar();
    void copyToClipboard();

    std::shared_ptr<DoaModel> doa_;
    DoaProvider &doas_;
    AudioProvider &audio_;
    ShareHelper &share_;
};

// Pushes the detail page over the layer stack that holds the widget.
void openDoaDetailScreen(QWidget *from, std::shared_ptr<DoaModel> doa, DoaProvider &doas, AudioProvider &audio,
                         ShareHelper &share);

// Plays, pauses or resumes the record on the shared player.
void playDoaAudio(AudioProvider &audio, const DoaModel &doa);
// Downloads the record's recording; the outcome shows over `from` only while
// it is still on screen.
void downloadDoaAudio(QWidget *from, AudioProvider &audio, const DoaModel &doa);

} // namespace qalbenta
