#pragma once

#include "data/doa_data.h"
#include "ui/surface.h"

#include <QWidget>

#include <functional>

namespace qalbenta {

class AudioProvider;
class DoaProvider;
class ShareHelper;

namespace ui {
class ChipStrip;
class ChoiceChip;
class IconView;
class Text;
class VirtualList;
} // namespace ui

// The doa catalogue: search, the way to the doa-by-mood page, category
// chips, a favourites-only switch in the title bar, and one card per doa.
class DoaScreen : public ui::Surface {
    Q_OBJECT
public:
    // Opens the doa-by-mood page over the given widget.
    using OpenPage = std::function<void(QWidget *from)>;

    DoaScreen(DoaProvider &doas, AudioProvider &audio, ShareHelper &share, OpenPage openMoodPage = {},
              QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTitleBar();
    QWidget *buildHeader();
    QWidget *buildMoodBanner();
    QWidget *buildCategoryChips();
    QWidget *buildEmptyState();
    QWidget *buildCard(int index);
    // Coalesced to the next turn of the loop: a card's own button may be the
    // one whose press removes the card.
    void scheduleRefresh();
    void refreshBody();

    DoaProvider &doas_;
    AudioProvider &audio_;
    ShareHelper &share_;
    OpenPage openMoodPage_;
    DoaList shown_;
    bool listed_ = false;
    bool refreshPending_ = false;
    ui::VirtualList *list_ = nullptr;
    QWidget *empty_ = nullptr;
    ui::IconView *emptyIcon_ = nullptr;
    ui::Text *emptyTitle_ = nullptr;
    ui::ChipStrip *chipStrip_ = nullptr;
    std::vector<ui::ChoiceChip *> chips_;
};

// Pushes the list page over the layer stack that holds the widget.
void openDoaScreen(QWidget *from, DoaProvider &doas, AudioProvider &audio, ShareHelper &share,
                   DoaScreen::OpenPage openMoodPage = {});

} // namespace qalbenta
