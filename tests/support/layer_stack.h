#pragma once

#include "ui/layers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QWidget>

#include <memory>

namespace qalbenta::test {

// A layer stack over base, shown at the size of a window.
inline std::unique_ptr<ui::LayerStack> shownStack(QWidget *base, QSize size) {
    auto stack = std::make_unique<ui::LayerStack>(base);
    stack->resize(size);
    stack->show();
    return stack;
}

// Closes every layer, deletes what they left behind, then the stack: a
// stack must not be torn down with a layer still open.
inline void closeStack(std::unique_ptr<ui::LayerStack> &stack) {
    while (stack && stack->pop()) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stack.reset();
}

} // namespace qalbenta::test
