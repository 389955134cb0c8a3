#pragma once

#include <qcoro/qcorotask.h>

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

namespace qalbenta {

class RefreshIndicator;

// Lets a scroll area (a virtual list too) always be pulled down to refresh: a drag down from the
// top with the mouse, from anywhere on the content (a card or a button too:
// once the drag is a pull, they see no more of it), or F5. A ring shows
// while the refresh runs; a pull while one runs waits for nothing and starts
// nothing.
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
    // Whether a press on this widget may begin a pull.
    [[nodiscard]] bool pullsFrom(const QWidget *widget) const;
    bool mouse(QWidget *target, QMouseEvent *event);

    QAbstractScrollArea *area_;
    Refresh refresh_;
    RefreshIndicator *indicator_;
    double pressY_ = -1; // global; below zero while no press may pull
    double pressX_ = 0;
    double pull_ = 0;
    bool pulling_ = false; // the press is a pull: what is under it sees no more of it
    // The event last handled, as it climbs from the widget under the pointer to the viewport.
    QEvent::Type lastType_ = QEvent::None;
    quint64 lastStamp_ = 0;
    bool running_ = false;
};

} // namespace qalbenta
