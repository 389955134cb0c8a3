#pragma once

#include "models/sholat_model.h"
#include "providers/audio_provider.h"
#include "ui/surface.h"

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

namespace qalbenta {

class ShareHelper;

namespace ui {
class SearchField;
class SwipePages;
class TabBar;
} // namespace ui

// The salat guide: one search over three tabs of cards, movements and
// recitations, the obligatory prayers and the voluntary ones. Each card has
// its own recitation control on the shared player and opens the record in
// full. Every opening starts on the first tab with an empty search.
class SholatScreen : public ui::Surface {
    Q_OBJECT
public:
    SholatScreen(AudioProvider &audio, ShareHelper &share, QWidget *parent = nullptr);

    void selectTab(int index);

private:
    QWidget *buildTitleBar();
    QWidget *buildSholatListView(SholatCategory category);
    QWidget *buildSholatCard(const SholatModel &record);
    void setSearchQuery(const QString &fieldText);
    void applyFilter();

    AudioProvider &audio_;
    ShareHelper &share_;
    const std::vector<SholatModel> allSholatList_;
    QString searchQuery_;
    ui::SearchField *search_ = nullptr;
    ui::TabBar *tabBar_ = nullptr;
    ui::SwipePages *pages_ = nullptr;
    std::vector<std::pair<const SholatModel *, QWidget *>> cards_;
    std::array<QWidget *, 3> emptyStates_{};
};

// Pushes the guide over the layer stack that holds the widget.
void openSholatScreen(QWidget *from, AudioProvider &audio, ShareHelper &share);

} // namespace qalbenta
