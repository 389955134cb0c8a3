#pragma once

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/toggle.h"
#include "ui/type.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <optional>

namespace qalbenta::ui {

// Colours of a control, read from the palette at every paint so that a
// theme change reaches them.
struct Tone {
    ColorRole fill = &Palette::primary;
    ColorRole content = &Palette::onPrimary;
    friend bool operator==(const Tone &, const Tone &) = default;
};

// A control's setter for what it paints: an equal value changes nothing,
// another is kept and painted. Answers whether it changed.
template <typename T> bool setPainted(QWidget *control, T &field, const T &value) {
    if (field == value)
        return false;
    field = value;
    control->update();
    return true;
}

// The same for what its size follows from: measured again, then painted.
template <typename T> bool setMeasured(QWidget *control, T &field, const T &value) {
    if (field == value)
        return false;
    field = value;
    control->updateGeometry();
    control->update();
    return true;
}

class Spinner;

// A push button that only paints differently: keyboard, focus and screen
// reader come from QAbstractButton.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Filled, Tonal, Outlined, Plain };
    Button(const QString &label, std::optional<Icon> icon = {}, Style style = Style::Filled, QWidget *parent = nullptr);
    // The shown text, which is also the accessible name.
    void setLabel(const QString &label);
    void setTone(Tone tone);
    void setIcon(std::optional<Icon> icon);
    void setCompact(bool compact);
    // Stands the icon and label against one side (Qt::AlignLeft or
    // Qt::AlignRight), the icon on that side's outer edge: a link back or
    // onward. Centred otherwise.
    void setSide(Qt::AlignmentFlag side);
    // While busy the button is disabled and a small spinner turns in place of
    // its icon, or of its label when it has none. The accessible name stays.
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSpinner();

    Style style_;
    Tone tone_;
    std::optional<Icon> icon_;
    bool compact_ = false;
    Qt::AlignmentFlag side_ = Qt::AlignHCenter;
    bool busy_ = false;
    Spinner *spinner_ = nullptr;
};

// A round icon button; its tooltip is its accessible name.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(Icon icon, const QString &tooltip, QWidget *parent = nullptr);
    void setIcon(Icon icon);
    void setTooltipText(const QString &tooltip);
    void setTone(Tone tone);  // a filled circle
    void setColorRole(ColorRole role);
    void setDiameter(int diameter);
    // A count in a small red pill at the top right; none at 0.
    void setBadge(int count);
    // While busy a small spinner turns in place of the icon; the button
    // stays pressable, so that a press can still be answered.
    void setBusy(bool busy);
    [[nodiscard]] QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeSpinner();

    Icon icon_;
    std::optional<Tone> tone_;
    ColorRole role_ = &Palette::primaryText;
    int diameter_ = 40;
    int badge_ = 0;
    Spinner *spinner_ = nullptr;
};

// An on/off switch; it shows what its binding sets (see Toggle).
class Switch : public Toggle {
    Q_OBJECT
public:
    explicit Switch(const QString &accessibleName, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {46, 28}; }
    // The track's colour when on, asked at each paint so that it follows
    // the theme; the brand's green when unset.
    void setOnColor(std::function<QColor()> source);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor()> onColor_;
};

// A slider that paints the brand's track. A press anywhere on the track
// takes the knob there and drags it from there.
class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(const QString &accessibleName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The value under a point of the painted track.
    [[nodiscard]] int valueAt(double x) const;
    bool dragging_ = false;
};

// A thin bar filled to a fraction.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(int thickness = 8, QWidget *parent = nullptr);
    void setValue(double fraction);
    void setColorRole(ColorRole role);
    [[nodiscard]] QSize sizeHint() const override { return {120, thickness_}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double value_ = 0;
    int thickness_;
    ColorRole role_ = &Palette::primary;
};

// A share as a ring filling clockwise from the top.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(int size, int thickness = 4, QWidget *parent = nullptr);
    void setValue(double fraction);
    [[nodiscard]] double value() const { return value_; }
    // The arc's colour and the track's, the track optionally faint.
    void setColors(ColorRole arc, ColorRole track, int trackAlpha = 255);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double value_ = 0;
    int thickness_;
    ColorRole arc_ = &Palette::primaryText;
    ColorRole track_ = &Palette::tint;
    int trackAlpha_ = 255;
};

// A rounded surface around one child.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget *child, QWidget *parent = nullptr);
    Panel *fill(ColorRole role, int alpha = 255);
    Panel *border(ColorRole role, double width = 1, int alpha = 255);
    Panel *radius(int r);
    Panel *padding(int all);
    Panel *padding(int horizontal, int vertical);
    Panel *elevation(int level);
    // Moves the fill and the border a share t of the way to these, for a
    // look that glides from one to the other.
    Panel *blend(ColorRole fill, ColorRole border, double t);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The colours it paints with now: what its picture is kept under.
    struct Colours {
        QColor fill;
        std::optional<QColor> edge;
    };
    [[nodiscard]] Colours colours() const;
    void paintSurface(QPainter &p) const;

    ColorRole fill_ = &Palette::card;
    ColorRole blendFill_ = nullptr;
    ColorRole blendBorder_ = nullptr;
    double blend_ = 0;
    int fillAlpha_ = 255;
    std::optional<ColorRole> border_ = &Palette::border;
    int borderAlpha_ = 255;
    double borderWidth_ = 1;
    int radius_ = 16;
    int elevation_ = 0;
};

// A small pill with an optional icon.
class Chip : public QWidget {
    Q_OBJECT
public:
    Chip(const QString &label, std::optional<Icon> icon, Tone tone, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setIcon(std::optional<Icon> icon);
    void setTone(Tone tone);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    std::optional<Icon> icon_;
    Tone tone_;
};

// An icon on a round disc of its tone.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(Icon icon, int size, Tone tone = {&Palette::tint, &Palette::primaryText}, QWidget *parent = nullptr);
    void setIcon(Icon icon);
    void setTone(Tone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Icon icon_;
    Tone tone_;
};

// A hair line.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A spinning ring for work in progress.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int size = 22, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int size_;
    int angle_ = 0;
    int timer_ = 0;
};

[[nodiscard]] QColor withAlpha(QColor c, int alpha);

// How strongly a disabled control's face is painted.
inline constexpr double kDisabledOpacity = 0.45;

// The gold ring of keyboard focus, just inside the control's outline.
void focusRing(QPainter &p, const QRectF &r, double radius);
// Whether a control marks its focus: once the keyboard has moved the focus
// in its window. A click, or a page opening under the mouse, marks nothing.
[[nodiscard]] bool showsFocus(const QWidget *w);
// The hovered, pressed and focused looks of a row that a list paints
// itself: a light green wash, deeper while pressed, and the focus ring.
// Painted first; the row's own content goes over them.
void paintRowStates(QPainter &p, const QAbstractButton &row, double radius);

} // namespace qalbenta::ui

namespace qalbenta::ui {

// A thin scroll bar in the theme's colours; dragging and paging come from
// QScrollBar.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
};

} // namespace qalbenta::ui
