#pragma once

#include "ui/accent.h"
#include "ui/controls.h"
#include "ui/surface.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qalbenta::seasonal {

// Text in a month's colour that stays readable when the theme changes.
class AccentText : public ui::Text {
    Q_OBJECT
public:
    AccentText(const QString &text, ui::Type type, QWidget *parent = nullptr);
    void setAccent(QColor accent);
    // Red for the forbidden days, in place of the accent.
    void setDanger(bool danger);
    // Any colour worked out from the palette, again at each theme change.
    void setSource(std::function<QColor()> source);

protected:
    void changeEvent(QEvent *event) override;

private:
    void apply();
    QColor accent_;
    bool danger_ = false;
    std::function<QColor()> source_;
};

// Runs apply now and at every theme change while the widget lives.
template <typename W, typename F> W *onTheme(W *widget, F apply) {
    apply(widget);
    ui::followTheme(widget, [widget, apply] { apply(widget); });
    return widget;
}

// A label over a large figure, on a solid surface: translucent white, or
// solid gold with dark text.
class TimeBox : public ui::Surface {
    Q_OBJECT
public:
    TimeBox(const QString &label, bool gold = false, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    void setValue(const QString &value);
    [[nodiscard]] QString value() const { return value_->text(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A narrow box sets its label smaller rather than cut it.
    void fitLabel();

    ui::Text *label_;
    ui::Text *value_;
};

// Cells side by side at fixed shares of the width, so that a table's header
// and its lines keep their columns.
class Cells : public QWidget {
    Q_OBJECT
public:
    Cells(std::vector<QWidget *> cells, std::vector<double> shares, QWidget *parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] std::vector<int> widths(int width) const;
    std::vector<QWidget *> cells_;
    std::vector<double> shares_;
};

// A vertically scrolling page whose content stands in the centred column
// and is as tall as it needs for the width.
class ScrollPage : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollPage(QWidget *content, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Shows or hides a widget that a binding may reach before it has a parent:
// showing a widget without one would open it as a window of its own.
void showIf(QWidget *widget, bool visible);

// Fills a box with new children, dropping the old ones.
void refill(QWidget *box, const std::vector<QWidget *> &children);

} // namespace qalbenta::seasonal
