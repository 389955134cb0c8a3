#pragma once

#include "providers/calendar_provider.h"
#include "ui/text.h"
#include "views/calendar/calendar_texts.h"

#include <QAbstractButton>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qalbenta {

// Paints one of the calendar's marks into a square; on the selected cell
// the marks turn white so that they stand on its green.
void paintCalendarMarker(QPainter &p, const QRectF &box, CalendarMarker marker, bool onSelected);

// How a cell looks, from its day and whether it is selected.
struct CellLook {
    enum class Tag { None, Libur, Cuti };
    enum class Background { None, Selected, Today, Holiday, Leave };
    ui::ColorRole digits = &ui::Palette::text;
    bool bold = false;
    ui::ColorRole hijri = &ui::Palette::primaryText;
    Tag tag = Tag::None;
    std::optional<CalendarMarker> marker;
    Background background = Background::None;

    friend bool operator==(const CellLook &, const CellLook &) = default;
};
[[nodiscard]] CellLook cellLook(const CalendarDayItem &cell, bool selected);

// A tappable day of the grid, painted whole: a month turn repaints 42 of
// these and builds nothing.
class CalendarCell : public QAbstractButton {
    Q_OBJECT
public:
    CalendarCell();
    void set(const CalendarDayItem &cell, bool selected);
    [[nodiscard]] const CalendarDayItem &item() const { return item_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CalendarDayItem item_;
    CellLook look_;
    bool selected_ = false;
    bool first_ = true;
};

// Seven columns of six rows, Monday first; the height follows the width.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    explicit MonthGrid(std::function<void(QDate)> onTap);
    void set(const std::vector<CalendarDayItem> &cells, QDate selected);
    [[nodiscard]] CalendarCell *cell(int index) const { return cells_[static_cast<size_t>(index)]; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] static int rowHeight(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<CalendarCell *, CalendarProvider::kGridCells> cells_{};
};

// A legend's or tile's mark on its own.
class MarkerView : public QWidget {
    Q_OBJECT
public:
    explicit MarkerView(CalendarMarker marker, int size = 14);
    void setMarker(CalendarMarker marker);
    [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CalendarMarker marker_;
    int size_;
};

} // namespace qalbenta
