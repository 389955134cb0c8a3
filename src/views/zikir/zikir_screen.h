#pragma once

#include "providers/audio_provider.h"
#include "providers/zikir_provider.h"
#include "ui/controls.h"
#include "ui/surface.h"
#include "ui/text.h"
#include "ui/virtual_list.h"

#include <QWidget>

#include <optional>

namespace qalbenta {

class PeriodToggle;

// The morning and evening dhikr: period toggle, play-all banner, progress,
// the cards, and the player bar while audio is current.
class ZikirScreen : public ui::Surface {
    Q_OBJECT
public:
    ZikirScreen(ZikirProvider &zikir, AudioProvider &audio, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTitleBar();
    QWidget *buildPlayAllBanner();
    QWidget *buildProgressRow();
    void rebuildList();
    void refreshCards();
    void followAudio();
    void startPlayAllZikir();
    void scrollToZikirCard(const QString &id);
    void confirmResetAll();
    void showSettingsBottomSheet();

    ZikirProvider &zikir_;
    AudioProvider &audio_;
    ui::VirtualList *list_;
    std::optional<ZikirTime> listTime_;
    std::optional<QString> lastFollowedAudioId_;
};

} // namespace qalbenta
