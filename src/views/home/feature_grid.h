#pragma once

#include "ui/icons.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta {

// One entry of the home's grid: it opens its feature as a page over the
// calling screen.
struct FeatureTile {
    QString title;
    QString subtitle;
    ui::Icon icon;
    ui::ColorRole accent;
    std::function<void(QWidget *from)> open;
};

// What each of the home's fifteen tiles opens, as a page over `from`; the
// root fills them in. Features that are also tabs open a page of their own
// (see pushTabScreenAsPage) and never switch the tab.
struct FeatureRoutes {
    std::function<void(QWidget *from)> zikir;        // 1 Zikir Sunnah
    std::function<void(QWidget *from)> prayerTimes;  // 2 Jadwal Sholat
    std::function<void(QWidget *from)> qibla;        // 3 Arah Kiblat
    std::function<void(QWidget *from)> sholatGuide;  // 4 Tata Sholat Nabi
    std::function<void(QWidget *from)> quran;        // 5 Juz 'Amma
    std::function<void(QWidget *from)> doa;          // 6 Doa Pendek
    std::function<void(QWidget *from)> moodDoa;      // 7 Doa Suasana Hati
    std::function<void(QWidget *from)> mutabaah;     // 8 Mutaba'ah Sunnah
    std::function<void(QWidget *from)> calendar;     // 9 Kalender Hijri
    std::function<void(QWidget *from)> puasaSunnah;  // 10 Puasa Sunnah
    std::function<void(QWidget *from)> islamicMonth; // 11 Lentera 12 Bulan: the current month, first tab
    std::function<void(QWidget *from)> alarm;        // 12 Alarm & Sahur
    std::function<void(QWidget *from)> notes;        // 13 Catatan Ibadah
    std::function<void(QWidget *from)> about;        // 14 Tentang & Donasi
    std::function<void(QWidget *from)> cloudSync;    // 15 Sinkron Cloud
};

// The fifteen tiles of the home, in their order, with their texts, icons
// and accents; a route left empty makes its tile do nothing.
[[nodiscard]] std::vector<FeatureTile> homeFeatureTiles(FeatureRoutes routes);

// Pushes a screen that is otherwise a tab of the shell as a page of its own,
// under a bar with the title and a back button, over the layer stack that
// holds `from`. Without a stack the screen is deleted.
void pushTabScreenAsPage(QWidget *from, QWidget *screen, const QString &title);

// Three columns of tiles, each taller than wide; as tall as its rows, so the
// page around it scrolls.
class FeatureGrid : public QWidget {
    Q_OBJECT
public:
    explicit FeatureGrid(std::vector<FeatureTile> tiles, QWidget *parent = nullptr);
    // The widest the grid grows; beyond it the tiles would be mostly empty card.
    [[nodiscard]] static int widestWidth();
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<QAbstractButton *> buttons_;
};

} // namespace qalbenta
