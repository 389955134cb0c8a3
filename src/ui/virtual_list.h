#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <map>
#include <vector>

class QVariantAnimation;

namespace qalbenta::ui {

// A vertical list that holds only the rows near the viewport, each measured
// once per width, and can still scroll to any row. Rows are centred in a
// column of at most the content width.
class VirtualList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(int index)>;

    explicit VirtualList(QWidget *parent = nullptr);
    void setFactory(Factory factory);
    // A new row count drops every live row.
    void setCount(int count);
    [[nodiscard]] int count() const { return static_cast<int>(heights_.size()); }
    // How far beyond the viewport rows are kept built.
    void setLookAhead(int pixels) { lookAhead_ = pixels; }
    void setRowSpacing(int pixels) { spacing_ = pixels; }
    void setMargins(int horizontal, int vertical);

    // The row's widget when it is built now, else null.
    [[nodiscard]] QWidget *rowWidget(int index) const;
    // Puts the row's top at the given share of the visible height.
    void scrollToIndex(int index, double topFraction = 0.0, int durationMs = 0);
    [[nodiscard]] int scrollPosition() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void refresh();
    void measure(int index, QWidget *row);
    [[nodiscard]] int offsetOf(int index) const;
    [[nodiscard]] int totalHeight() const;
    [[nodiscard]] int rowWidth() const;
    [[nodiscard]] int estimate() const;

    Factory factory_;
    std::vector<int> heights_; // -1 until measured
    std::map<int, QWidget *> live_;
    int lookAhead_ = 800;
    int spacing_ = 12;
    int marginH_ = 16;
    int marginV_ = 12;
    int measuredWidth_ = -1;
    bool refreshing_ = false;
    QVariantAnimation *animation_ = nullptr;
};

} // namespace qalbenta::ui
