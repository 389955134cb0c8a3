#pragma once

#include "core/utils/change_notifier.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace qalbenta::ui {

// A value read from a state object, to be bound to a widget.
template <typename T> struct Watched {
    ChangeNotifier *source;
    std::function<T()> read;
};

template <typename S, typename F> auto watch(S *source, F getter) {
    using T = std::decay_t<std::invoke_result_t<F, const S &>>;
    return Watched<T>{source, [source, getter] { return std::invoke(getter, std::as_const(*source)); }};
}

namespace detail {

// Re-reads the value at each announcement. An equal value changes nothing;
// a hidden widget reads nothing until it is shown again; the binding ends
// with the widget.
class Binder : public QObject {
public:
    Binder(QWidget *widget, std::function<bool()> refresh) : QObject(widget), widget_(widget), refresh_(std::move(refresh)) {
        widget->installEventFilter(this);
    }
    void announce() {
        // A widget hidden on purpose (a bar that shows itself) is judged by
        // the page around it.
        const QWidget *probe = widget_->isHidden() && widget_->parentWidget() ? widget_->parentWidget() : widget_;
        if (probe->isVisible()) {
            refresh_();
        } else {
            stale_ = true;
            if (probe != widget_)
                const_cast<QWidget *>(probe)->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool placed = watched == widget_ && event->type() == QEvent::ParentChange && widget_->parentWidget();
        if ((event->type() == QEvent::Show || placed) && stale_) {
            stale_ = false;
            refresh_();
        }
        return false;
    }

public:
    // A widget that has no parent yet is a window of its own: showing it now
    // would put a stray window on the screen. It is read once it is placed,
    // or shown.
    void start() {
        if (widget_->parentWidget())
            refresh_();
        else
            stale_ = true;
    }

private:
    QWidget *widget_;
    std::function<bool()> refresh_;
    bool stale_ = false;
};

} // namespace detail

template <typename W, typename T, typename Apply> W *bind(W *widget, Watched<T> value, Apply apply) {
    auto last = std::make_shared<std::optional<T>>();
    auto refresh = [widget, value, apply, last] {
        T v = value.read();
        if (*last && **last == v)
            return false;
        *last = v;
        apply(widget, v);
        return true;
    };
    auto *binder = new detail::Binder(widget, refresh);
    binder->start();
    QObject::connect(value.source, &ChangeNotifier::changed, binder, [binder] { binder->announce(); });
    return widget;
}

// Calls apply at every announcement of source while widget lives, when shown.
template <typename W, typename Apply> W *onChange(W *widget, ChangeNotifier *source, Apply apply) {
    auto *binder = new detail::Binder(widget, [widget, apply] {
        apply(widget);
        return true;
    });
    QObject::connect(source, &ChangeNotifier::changed, binder, [binder] { binder->announce(); });
    return widget;
}

} // namespace qalbenta::ui
