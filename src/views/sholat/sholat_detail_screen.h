#pragma once

#include "models/sholat_model.h"
#include "providers/audio_provider.h"
#include "ui/surface.h"

#include <QWidget>

namespace qalbenta {

class ShareHelper;

namespace ui {
class Text;
} // namespace ui

// One salat guide record in full: its recitation with an adjustable Arabic
// size, how it is done with its key points, the citation, a share action
// and the recitation bar at the foot.
class SholatDetailScreen : public ui::Surface {
    Q_OBJECT
public:
    SholatDetailScreen(SholatModel sholat, AudioProvider &audio, ShareHelper &share, QWidget *parent = nullptr);

    [[nodiscard]] const SholatModel &sholat() const { return sholat_; }
    [[nodiscard]] double arabicFontSize() const { return arabicFontSize_; }

private:
    QWidget *buildTitleBar();
    QWidget *buildCategoryRow();
    QWidget *buildRecitationCard();
    QWidget *buildHowToCard();
    QWidget *buildEvidenceBox();
    QWidget *buildAudioPlayerBar();
    void setArabicFontSize(double size);

    const SholatModel sholat_;
    AudioProvider &audio_;
    ShareHelper &share_;
    double arabicFontSize_;
    ui::Text *arabic_ = nullptr;
    ui::Text *sizeLabel_ = nullptr;
};

// Pushes the record's page over the layer stack that holds the widget.
void openSholatDetailScreen(QWidget *from, const SholatModel &sholat, AudioProvider &audio, ShareHelper &share);

} // namespace qalbenta
