#pragma once

#include <QWidget>

namespace qalbenta {

class StatsProvider;

namespace ui {
class Chip;
class Text;
} // namespace ui

// The community's visit figures; a tap opens the detail sheet.
class StatsCard : public QWidget {
    Q_OBJECT
public:
    explicit StatsCard(StatsProvider &stats, QWidget *parent = nullptr);

private:
    StatsProvider &stats_;
    ui::Chip *online_ = nullptr;
    ui::Text *today_ = nullptr;
    ui::Text *visits_ = nullptr;
    ui::Text *visitors_ = nullptr;
};

// "Statistik Komunitas Qalbenta" over the widget's layer stack, on the
// figures of the moment it opens; its refresh fetches new ones for the card
// and the next opening.
void showStatsDetailSheet(QWidget *from, StatsProvider &stats);

} // namespace qalbenta
