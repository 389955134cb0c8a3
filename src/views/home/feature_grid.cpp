/*
 * Lays out the home's numbered feature tiles in three columns and opens a feature when its tile is
 * clicked. homeFeatureTiles joins fixed texts, icons and accents with the routes it is given, and
 * FeatureGrid turns each entry into a Tile whose click calls that route with the grid as the
 * starting widget. Sizes come from tileWidthFor in both heightForWidth and resizeEvent, so the
 * height asked for and the rows placed agree. pushTabScreenAsPage wraps a screen and puts it on
 * the layer stack, for routes that need a page.
 */
#include "views/home/feature_grid.h"

#include "ui/card_button.h"
#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/surface.h"
#include "ui/tag.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>

#include <algorithm>
#include <utility>

namespace qalbenta {

using namespace ui;

namespace {

constexpr int kColumns = 3;
constexpr int kGap = 10;
// Below 1, so a tile is taller than wide: 170 wide gives 200 high.
constexpr double kWidthToHeight = 0.85;
// Beyond this a tile is mostly empty card; the grid then centres itself.
constexpr double kMaxTileWidth = 200;

// Takes the two gaps off before dividing by three. A width of 600 gives 580 / 3, about 193.3; a
// width of 800 would give 260 and is held at 200.
double tileWidthFor(int width) {
    return std::min((width - (kColumns - 1) * kGap) / static_cast<double>(kColumns), kMaxTileWidth);
}

// A tile: its number in the accent at the top left, the icon on a disc of
// the accent, the title and the subtitle centred under it.
class Tile : public CardButton {
public:
    // The content is built in the call to the base constructor, before this object is complete,
    // which is why content is static and works from the entry alone.
    Tile(int number, const FeatureTile &tile)
        : CardButton(content(tile), QMargins(space::s, space::l, space::s, space::m)) {
        setAccessibleName(tile.title);
        setToolTip(tile.subtitle);
        // Over the laid-out content, in the top left corner.
        (new Tag(QString::number(number), {&Palette::tint, tile.accent}, this))->move(space::s, space::s);
    }

private:
    // The flexible space at both ends keeps the group centred vertically when the tile is higher
    // than its content needs.
    static QWidget *content(const FeatureTile &tile) {
        auto *badge = new IconBadge(tile.icon, 48, {&Palette::tint, tile.accent});
        auto *title = ui::text(tile.title, Type::BodyStrong, &Palette::text, 1);
        title->setAlignment(Qt::AlignHCenter);
        auto *subtitle = ui::text(tile.subtitle, Type::Caption, &Palette::textMuted, 1);
        subtitle->setAlignment(Qt::AlignHCenter);
        QWidget *column = Column{flex(), aligned(badge, Qt::AlignHCenter), gap(space::s), title, subtitle, flex()}
                              .spacing(space::xs)
                              .widget();
        // Lets presses on the icon and texts reach the button beneath; otherwise these child
        // widgets would be in the way of the click.
        column->setAttribute(Qt::WA_TransparentForMouseEvents);
        return column;
    }
};

// A tab's screen standing alone over the shell, under its own bar.
class TabPage : public Surface {
public:
    // The layout makes the page the parent of the screen, so the screen is deleted along with it.
    // The title serves only as the accessible name here.
    TabPage(QWidget *screen, const QString &title) {
        setAccessibleName(title);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The tab screens carry their own title bar, with a back button
        // that shows on a page.
        layout->addWidget(screen, 1);
    }

};

} // namespace

std::vector<FeatureTile> homeFeatureTiles(FeatureRoutes r) {
    // Takes the route by reference and moves it out, so each member of r may be used for one tile
    // only; a second use would find a moved-from function. As r is a copy, the caller's routes are
    // not touched.
    auto tile = [](const char *title, const char *subtitle, Icon icon, ColorRole accent,
                   std::function<void(QWidget *)> &open) {
        return FeatureTile{QString::fromUtf8(title), QString::fromUtf8(subtitle), icon, accent, std::move(open)};
    };
    // Neighbours in a row and in a column differ in accent.
    return {
        tile("Zikir Sunnah", "Pagi & Petang", Icon::BookOpen, &Palette::primaryText, r.zikir),
        tile("Jadwal Sholat", "Waktu & Imsak", Icon::Mosque, &Palette::goldText, r.prayerTimes),
        tile("Arah Kiblat", "Kompas Ka'bah", Icon::Compass, &Palette::eventGreen, r.qibla),
        tile("Tata Sholat Nabi", "Fardhu & Sunnah Shahih", Icon::Walk, &Palette::leaveText, r.sholatGuide),
        tile("Juz 'Amma", "Surah Pendek & Pilihan", Icon::BookOpenPageVariant, &Palette::primaryText, r.quran),
        tile("Doa Pendek", "Doa Harian & Jenazah", Icon::HandsPray, &Palette::goldText, r.doa),
        tile("Doa Suasana Hati", "Cemas, Sakit, Rezeki", Icon::Meditation, &Palette::roseRed, r.moodDoa),
        tile("Mutaba'ah Sunnah", "Tracker Ibadah Harian", Icon::FormatListChecks, &Palette::eventGreen, r.mutabaah),
        tile("Kalender Hijri", "Masehi & Sunnah", Icon::CalendarMonth, &Palette::primaryText, r.calendar),
        tile("Puasa Sunnah", "Jadwal & Pengingat H-1", Icon::CalendarStar, &Palette::roseRed, r.puasaSunnah),
        tile("Lentera 12 Bulan", "Khazanah & Imsakiyah", Icon::MoonWaxingCrescent, &Palette::goldText,
             r.islamicMonth),
        tile("Alarm & Sahur", "Pengingat Ibadah", Icon::Alarm, &Palette::warningText, r.alarm),
        tile("Catatan Ibadah", "Kajian & Muhasabah", Icon::NotebookEdit, &Palette::primaryText, r.notes),
        tile("Tentang & Donasi", "Kreator q4tz & kfo • Donasi", Icon::Heart, &Palette::roseRed, r.about),
        tile("Sinkron Cloud", "Status & Riwayat", Icon::CloudSync, &Palette::eventGreen, r.cloudSync),
    };
}

// Takes ownership of the screen in either case, so the caller must not use it after a call that
// found no stack.
void pushTabScreenAsPage(QWidget *from, QWidget *screen, const QString &title) {
    LayerStack *stack = LayerStack::of(from);
    if (!stack) {
        delete screen;
        return;
    }
    stack->push(new TabPage(screen, title), LayerStack::Kind::Page);
}

// The position in the vector decides both the printed number, counted from 1, and the cell in the
// grid.
FeatureGrid::FeatureGrid(std::vector<FeatureTile> tiles, QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    int number = 1;
    for (FeatureTile &tile : tiles) {
        auto *button = new Tile(number++, tile);
        // The route is moved out only after the Tile has read the other fields of the entry.
        connect(button, &QAbstractButton::clicked, this, [this, open = std::move(tile.open)] {
            if (open)
                open(this);
        });
        // Parenting during construction, before the grid is shown, lets the tiles appear together
        // with it.
        button->setParent(this);
        buttons_.push_back(button);
    }
}

// Three tiles of 200 and two gaps of 10 make 620.
int FeatureGrid::widestWidth() { return static_cast<int>(kColumns * kMaxTileWidth) + (kColumns - 1) * kGap; }

// Rounds the row count up: 15 tiles give 17 / 3 = 5 rows and 16 give 6. At a width of 600 a tile
// is 227 high, so 15 tiles need 5 * 227 + 4 * 10 = 1175. Without tiles the result is 0, as the max
// keeps the gap count from going negative.
int FeatureGrid::heightForWidth(int width) const {
    const int rows = (static_cast<int>(buttons_.size()) + kColumns - 1) / kColumns;
    const double tileWidth = tileWidthFor(width);
    const int tileHeight = static_cast<int>(tileWidth / kWidthToHeight);
    return rows * tileHeight + std::max(rows - 1, 0) * kGap;
}

QSize FeatureGrid::sizeHint() const { return {600, heightForWidth(600)}; }

// Places the tiles by hand, as the grid has no layout of its own.
void FeatureGrid::resizeEvent(QResizeEvent *) {
    const double tileWidth = tileWidthFor(width());
    const int tileHeight = static_cast<int>(tileWidth / kWidthToHeight);
    // Zero until the tiles reach their greatest width; at 800 the columns take 620 and 90 is left
    // on each side.
    const int left = static_cast<int>((width() - (kColumns * tileWidth + (kColumns - 1) * kGap)) / 2);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        // Truncates the whole offset and not the step, so rounding does not add up over the
        // columns: a step of 203.33 puts them at 0, 203 and 406.
        const int x = left + static_cast<int>(column * (tileWidth + kGap));
        buttons_[i]->setGeometry(x, row * (tileHeight + kGap), static_cast<int>(tileWidth), tileHeight);
    }
}

} // namespace qalbenta
