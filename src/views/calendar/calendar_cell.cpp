/*
 * Turns calendar days into a painted, tappable month. cellLook() settles a day's colours, tag,
 * mark and background when the day is set, and the cell's paint code only reads that stored
 * result. The look holds pointers to palette members rather than colours, so the palette in force
 * is looked up at each paint. The grid creates its cells once, refills them when the month or
 * selection changes, and passes the date of a clicked cell to its callback.
 */
#include "views/calendar/calendar_cell.h"

#include "ui/controls.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QPainter>
#include <QPainterPath>

namespace qalbenta {

using namespace ui;

// Each shape is centred in the box and sized as a share of its shorter side, so one routine serves
// the 9-pixel marks in cells and the 14-pixel ones in the legend.
void paintCalendarMarker(QPainter &p, const QRectF &box, CalendarMarker marker, bool onSelected) {
    const Palette &pal = colors();
    const QPointF c = box.center();
    const double s = std::min(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor white = pal.onPrimary;
    switch (marker) {
    case CalendarMarker::Holiday: {
        const double d = s * 0.8;
        p.setBrush(onSelected ? white : pal.holidayRed);
        p.drawRoundedRect(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), d * 0.2, d * 0.2);
        break;
    }
    case CalendarMarker::Leave: {
        const double w = s;
        // A radius of half the height rounds the ends fully: a 14-pixel box gives a capsule of 14
        // by 7.84.
        const double h = s * 0.56;
        p.setBrush(onSelected ? white : pal.leaveOrange);
        p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h), h / 2, h / 2);
        break;
    }
    case CalendarMarker::Haram: {
        const double d = s * 0.9;
        const QRectF square(c.x() - d / 2, c.y() - d / 2, d, d);
        p.setBrush(onSelected ? white : pal.haramRed);
        p.drawRoundedRect(square, d * 0.18, d * 0.18);
        // The cross takes the opposite colour of its square, or it would vanish on the selected
        // cell. In a 9-pixel box d is 8.1 and the stroke 1.296; the floor of 1.2 takes over once d
        // falls below 7.5.
        p.setPen(QPen(onSelected ? pal.primary : white, std::max(1.2, d * 0.16), Qt::SolidLine, Qt::RoundCap));
        const double k = d * 0.27;
        p.drawLine(QPointF(c.x() - k, c.y() - k), QPointF(c.x() + k, c.y() + k));
        p.drawLine(QPointF(c.x() - k, c.y() + k), QPointF(c.x() + k, c.y() - k));
        break;
    }
    case CalendarMarker::Wajib: {
        const double r = s * 0.5;
        QPainterPath diamond;
        diamond.moveTo(c.x(), c.y() - r);
        diamond.lineTo(c.x() + r, c.y());
        diamond.lineTo(c.x(), c.y() + r);
        diamond.lineTo(c.x() - r, c.y());
        diamond.closeSubpath();
        // fillPath() takes its brush as an argument, so this case sets none on the painter.
        p.fillPath(diamond, onSelected ? white : pal.primary);
        break;
    }
    case CalendarMarker::Sunnah: {
        const double d = s * 0.78;
        p.setBrush(onSelected ? white : pal.secondary);
        p.drawEllipse(QRectF(c.x() - d / 2, c.y() - d / 2, d, d));
        break;
    }
    }
    // Gives the caller back its own pen, brush and render hints.
    p.restore();
}

// Each chain below runs from strongest to weakest and the first match wins, but the chains are
// independent. An unselected today that is also a national holiday gets red digits and the Libur
// tag on the Today background.
CellLook cellLook(const CalendarDayItem &cell, bool selected) {
    CellLook look;
    // At most one of these two is true, and both are false on a day without a holiday entry.
    const bool holiday = cell.holiday && !cell.holiday->isCutiBersama;
    const bool leave = cell.holiday && cell.holiday->isCutiBersama;
    // Sunday is tested before leave, so a Sunday of collective leave has red digits but keeps the
    // Cuti tag. The month is tested last, so Sundays and holidays of neighbouring months stay red
    // as well.
    if (selected)
        look.digits = &Palette::onPrimary;
    else if (holiday || cell.isSunday())
        look.digits = &Palette::holidayRed;
    else if (leave)
        look.digits = &Palette::leaveText;
    else if (cell.date.dayOfWeek() == Qt::Friday)
        look.digits = &Palette::primaryText;
    else if (cell.isCurrentMonth)
        look.digits = &Palette::text;
    else
        look.digits = &Palette::dayOutside;
    look.bold = cell.isToday || selected || cell.isTanggalMerah();
    look.hijri = selected              ? &Palette::selectedHijri
                 : cell.isCurrentMonth ? &Palette::primaryText
                                       : &Palette::dayOutside;
    look.tag = holiday ? CellLook::Tag::Libur : leave ? CellLook::Tag::Cuti : CellLook::Tag::None;
    // A cell has room for one mark, so a day that is both Haram and Sunnah shows Haram. Holiday
    // and Leave are never chosen here: the tag and the background show them.
    if (cell.hasFastingHaram())
        look.marker = CalendarMarker::Haram;
    else if (cell.hasFastingWajib())
        look.marker = CalendarMarker::Wajib;
    else if (cell.hasFastingSunnah())
        look.marker = CalendarMarker::Sunnah;
    if (selected)
        look.background = CellLook::Background::Selected;
    else if (cell.isToday)
        look.background = CellLook::Background::Today;
    else if (holiday)
        look.background = CellLook::Background::Holiday;
    else if (leave)
        look.background = CellLook::Background::Leave;
    return look;
}

CalendarCell::CalendarCell() {
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab only; a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint the cell when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
}

void CalendarCell::set(const CalendarDayItem &cell, bool selected) {
    // An unchanged day costs no repaint. first_ lets the first call through even if the day equals
    // the default item_, so look_ is computed at least once.
    if (!first_ && selected == selected_ && cell == item_)
        return;
    first_ = false;
    // Must be read before item_ is overwritten. The accessible name is made from the date alone,
    // while the description also depends on events and holiday and is set again each time.
    const bool renamed = cell.date != item_.date;
    item_ = cell;
    selected_ = selected;
    look_ = cellLook(cell, selected);
    if (renamed)
        setAccessibleName(CalendarTexts::cellName(cell));
    setAccessibleDescription(CalendarTexts::cellDescription(cell));
    update();
}

// Paints from back to front: background, hover or press veil, focus ring, then the texts and the
// mark.
void CalendarCell::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    // The inset leaves room for the focus ring: drawn 1 pixel further out with a 2-pixel pen, it
    // covers 0.5 to 2.5 pixels from the widget's edge and is not clipped.
    const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    const double radius = 10;

    // Both stay empty for Background::None, and the parent shows through.
    std::optional<QColor> fill;
    std::optional<QColor> border;
    switch (look_.background) {
    case CellLook::Background::Selected:
        fill = pal.primary;
        break;
    case CellLook::Background::Today:
        fill = pal.tint;
        border = pal.primary;
        break;
    case CellLook::Background::Holiday:
        fill = pal.holidayTint;
        border = pal.holidayRed;
        break;
    case CellLook::Background::Leave:
        fill = pal.leaveTint;
        border = pal.leaveOrange;
        break;
    case CellLook::Background::None:
        break;
    }
    if (fill) {
        p.setPen(border ? QPen(*border, 1.5) : Qt::NoPen);
        // A pressed selected cell darkens its own fill; the other cells get the veil below
        // instead.
        p.setBrush(selected_ && isDown() ? fill->darker(115) : *fill);
        p.drawRoundedRect(r, radius, radius);
    }
    if (!selected_ && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(pal.text, isDown() ? 34 : 16));
        p.drawRoundedRect(r, radius, radius);
    }
    if (showsFocus(this)) {
        p.setPen(QPen(pal.secondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }

    const double h = r.height();
    QFont digits = typeface(Type::Title);
    // Row heights of 56 to 76 leave h between 51 and 71. At 71 the size is 19; at 51 the product
    // truncates to 13 and is raised to 14.
    digits.setPixelSize(std::clamp(static_cast<int>(h * 0.27), 14, 19));
    digits.setWeight(look_.bold ? QFont::Bold : QFont::Medium);
    p.setFont(digits);
    p.setPen(pal.*look_.digits);
    p.drawText(QRectF(r.left(), r.top() + h * 0.06, r.width(), h * 0.40), Qt::AlignCenter,
               QString::number(item_.date.day()));

    if (item_.hijri) {
        QFont small = typeface(Type::Caption);
        small.setPixelSize(std::clamp(static_cast<int>(h * 0.18), 10, 12));
        small.setWeight(QFont::DemiBold);
        p.setFont(small);
        p.setPen(pal.*look_.hijri);
        p.drawText(QRectF(r.left(), r.top() + h * 0.43, r.width(), h * 0.24), Qt::AlignCenter,
                   QString::number(item_.hijri->day));
    }

    if (look_.tag != CellLook::Tag::None) {
        const QString tag = look_.tag == CellLook::Tag::Libur ? QStringLiteral("LIBUR") : QStringLiteral("CUTI");
        const QColor tone = selected_                           ? pal.onPrimary
                            : look_.tag == CellLook::Tag::Libur ? pal.holidayRed
                                                                : pal.leaveText;
        QFont tiny = typeface(Type::Overline);
        tiny.setPixelSize(8);
        tiny.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        p.setFont(tiny);
        const QFontMetricsF fm(tiny);
        const double tw = fm.horizontalAdvance(tag) + 8;
        // Starts below the Hijri number, whose band ends at 0.67 of the height. In the lowest row,
        // with h at 51, the pill spans 35.7 to 47.7 and still fits.
        const QRectF pill(r.center().x() - tw / 2, r.top() + h * 0.70, tw, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(tone, selected_ ? 50 : 30));
        p.drawRoundedRect(pill, 6, 6);
        p.setPen(tone);
        p.drawText(pill, Qt::AlignCenter, tag);
    }

    // The two positions meet at a cell width of 59. A cell 100 wide puts the mark at x 64, beside
    // the digits; one 40 wide puts it at 24.5, 4 pixels short of the right edge.
    if (look_.marker)
        // Beside the digits on a wide cell, in the corner of a narrow one.
        paintCalendarMarker(p, QRectF(std::min(r.right() - 13, r.center().x() + 14), r.top() + 5, 9, 9), *look_.marker,
                            selected_);
}

MonthGrid::MonthGrid(std::function<void(QDate)> onTap) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (size_t i = 0; i < cells_.size(); ++i) {
        auto *cell = new CalendarCell;
        cell->setParent(this);
        cells_[i] = cell;
        // Reads the date at the click, not at connection time, because the same cell shows another
        // day after each month turn. The grid is the cell's parent and so deletes it.
        connect(cell, &QAbstractButton::clicked, this, [cell, onTap] { onTap(cell->item().date); });
    }
}

// Expects the days in grid order. With a shorter list the remaining cells keep their former day;
// with a selected date outside the list no filled cell is selected.
void MonthGrid::set(const std::vector<CalendarDayItem> &cells, QDate selected) {
    for (size_t i = 0; i < cells_.size() && i < cells.size(); ++i)
        cells_[i]->set(cells[i], cells[i].date == selected);
}

int MonthGrid::rowHeight(int width) {
    // Multiplies before dividing, as 82 / 700 alone is 0 in integers. Width 560 gives 65; 280
    // gives 32, raised to 56.
    return std::clamp(width * 82 / 700, 56, 76);
}

int MonthGrid::heightForWidth(int width) const {
    // Six rows whatever the month, so turning the month does not move what lies below.
    return 6 * rowHeight(width);
}

QSize MonthGrid::sizeHint() const {
    return {560, heightForWidth(560)};
}

QSize MonthGrid::minimumSizeHint() const {
    return {7 * 40, heightForWidth(280)};
}

void MonthGrid::resizeEvent(QResizeEvent *) {
    const int w = width();
    const int rh = rowHeight(w);
    for (int i = 0; i < CalendarProvider::kGridCells; ++i) {
        const int column = i % 7;
        const int row = i / 7;
        // Takes both edges from the full width, so neighbours share an edge and the rounding is
        // spread out. At width 500 the edges are 0, 71, 142, 214, 285, 357, 428 and 500; a fixed
        // width of 71 would leave 3 pixels over.
        const int left = w * column / 7;
        const int right = w * (column + 1) / 7;
        cells_[static_cast<size_t>(i)]->setGeometry(left, row * rh, right - left, rh);
    }
}

MarkerView::MarkerView(CalendarMarker marker, int size) : marker_(marker), size_(size) {
    setFixedSize(size, size);
    // Lets clicks through to the widget the mark lies on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarkerView::setMarker(CalendarMarker marker) {
    if (marker == marker_)
        return;
    marker_ = marker;
    update();
}

void MarkerView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintCalendarMarker(p, QRectF(rect()), marker_, false);
}

} // namespace qalbenta
