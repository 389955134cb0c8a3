#pragma once

#include "ui/theme.h"
#include "ui/type.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTimer;
class QVariantAnimation;

namespace qalbenta::ui {

// A vertical list that holds only the rows near the viewport, each measured
// once per width, and can still scroll to any row. Rows are centred in a
// column of at most the content width. Rows not yet measured take the
// average height of those that were; when measuring moves them, the first
// visible row stays where it was on the screen.
//
// Tab and Shift+Tab walk every row's controls in order, building the next
// row when the walk reaches the end of those built; a control that takes the
// focus is brought into view. The list itself takes the focus on a click, so
// that the page keys scroll it (see ui/keyboard.h).
class VirtualList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(int index)>;

    explicit VirtualList(QWidget *parent = nullptr);
    void setFactory(Factory factory);
    // A new row count drops every live row.
    void setCount(int count);
    [[nodiscard]] int count() const { return static_cast<int>(heights_.size()); }
    // Builds every row again (their content changed), keeping the first
    // visible row in place.
    void rebuild();
    // How far beyond the viewport rows are kept built.
    void setLookAhead(int pixels) { lookAhead_ = pixels; }
    // Builds rows up to twice the look-ahead away, one at a time while the
    // event loop is idle, so that a scroll seldom has to build one.
    void setBuildAheadWhenIdle(bool on);
    void setRowSpacing(int pixels) { spacing_ = pixels; }
    // The widest a row grows, the content width unless set; a new width
    // measures every row again.
    void setMaxRowWidth(int pixels);
    // bottom, when given, leaves room under the last row (for a floating button).
    void setMargins(int horizontal, int vertical, int bottom = -1);
    // Paints the list's own background in that colour, so that a scroll
    // moves what is drawn and repaints only the strip coming into view.
    void setOpaqueBackground(QColor Palette::*role);
    // A widget above the rows that scrolls away with them; it stays built.
    void setHeader(QWidget *header);

    // The row's widget when it is built now, else null.
    [[nodiscard]] QWidget *rowWidget(int index) const;
    // Puts the row's top at the given share of the visible height; once an
    // animation ends, the row is put exactly there, as rows measured on the
    // way may have moved it.
    void scrollToIndex(int index, double topFraction = 0.0, int durationMs = 0,
                       QEasingCurve curve = QEasingCurve::InOutCubic);
    // Scrolls to an offset; done runs when the scroll has arrived (not when
    // another scroll replaced it).
    void scrollToOffset(int offset, int durationMs, QEasingCurve curve, std::function<void()> done = {});
    // To the very end, measuring the last rows on the way.
    void scrollToEnd();
    [[nodiscard]] int scrollPosition() const;
    [[nodiscard]] int maximumScroll() const;
    // The first row whose bottom is below the top of the viewport, or -1.
    [[nodiscard]] int firstVisibleIndex() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    struct Anchor {
        int index = -1;
        int shift = 0;
    };
    [[nodiscard]] Anchor currentAnchor() const;
    void refresh();
    void buildAhead();
    void measure(int index, QWidget *row);
    [[nodiscard]] int heightOf(int index, int guess) const;
    [[nodiscard]] int offsetOf(int index) const;
    [[nodiscard]] int offsetOf(int index, int guess) const;
    [[nodiscard]] int totalHeight() const;
    [[nodiscard]] int rowWidth() const;
    [[nodiscard]] int estimate() const;
    [[nodiscard]] int targetOf(int index, double topFraction) const;
    [[nodiscard]] int rowsTop() const;
    [[nodiscard]] int measuredHeader(int width) const;
    [[nodiscard]] int rowX(int width) const;
    QWidget *adopt(int index);
    void drop(QWidget *row);

    // Keyboard focus. A row is an index, -1 for the header.
    [[nodiscard]] std::optional<int> rowOf(const QWidget *w) const;
    [[nodiscard]] QWidget *widgetOfRow(int row) const;
    [[nodiscard]] std::vector<QWidget *> focusablesOf(QWidget *row) const;
    void thread(QWidget *row);
    QWidget *reveal(int row, bool below);
    bool focusFromView(bool next);
    bool leave(bool next);
    void comeIn(Qt::FocusReason reason);
    void give(QWidget *w, bool next);
    void ensureVisible(QWidget *w);
    void keepFocusInView();

    Factory factory_;
    std::vector<int> heights_; // -1 until measured
    std::map<int, QWidget *> live_;
    int lookAhead_ = 800;
    int spacing_ = 12;
    int maxRowWidth_ = kContentMaxWidth;
    int marginH_ = 16;
    int marginV_ = 12;
    int marginBottom_ = 12;
    int measuredWidth_ = -1;
    bool refreshing_ = false;
    bool settling_ = false;
    QVariantAnimation *animation_ = nullptr;
    QColor Palette::*background_ = nullptr;
    QTimer *idleBuild_ = nullptr;
    QWidget *header_ = nullptr;
    int headerHeight_ = 0;
    // While the list moves the focus itself, its own focus-in and the
    // watch on scrolling stand aside.
    bool walking_ = false;
    // Set where heights are about to change, so the view holds still.
    std::optional<Anchor> pendingAnchor_;
    // Bumped by every scroll request, so that a replaced one's follow-up
    // does nothing.
    quint64 scrollGeneration_ = 0;
};

} // namespace qalbenta::ui
