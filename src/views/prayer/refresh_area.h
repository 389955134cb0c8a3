#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QScrollArea>

#include <functional>

namespace qalbenta {

class RefreshIndicator;

// A vertical scroll area that can always be pulled down to refresh: a drag
// down from the top with the mouse, or F5. A ring shows while the refresh
// runs; a second pull waits for the first.
class RefreshArea : public QScrollArea {
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<void>()>;
    RefreshArea(QWidget *content, Refresh refresh, QWidget *parent = nullptr);

    void refresh();
    [[nodiscard]] bool isRefreshing() const { return running_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend QCoro::Task<void> runRefresh(QPointer<RefreshArea> area, QCoro::Task<void> task);
    void finish();
    void placeIndicator(double pull);

    Refresh refresh_;
    RefreshIndicator *indicator_;
    int pressY_ = -1;
    double pull_ = 0;
    bool running_ = false;
};

} // namespace qalbenta
