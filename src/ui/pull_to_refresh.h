#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;

namespace qalbenta {

class RefreshIndicator;

// Lets a scroll area (a virtual list too) always be pulled down to refresh: a drag down from the
// top with the mouse, or F5. A ring shows while the refresh runs; a pull
// while one runs waits for nothing and starts nothing.
class PullToRefresh : public QObject {
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<void>()>;
    // Belongs to the area.
    PullToRefresh(QAbstractScrollArea *area, Refresh refresh);

    void refresh();
    [[nodiscard]] bool isRefreshing() const { return running_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<void> run(QPointer<PullToRefresh> self, QCoro::Task<void> task);
    void finish();
    void placeIndicator(double pull);

    QAbstractScrollArea *area_;
    Refresh refresh_;
    RefreshIndicator *indicator_;
    double pressY_ = -1;
    double pull_ = 0;
    bool running_ = false;
};

} // namespace qalbenta
