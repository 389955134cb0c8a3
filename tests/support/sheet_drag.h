#pragma once

#include "support/find.h"

#include <QTest>
#include <QWidget>

namespace qalbenta::test {

// Drags the open sheet by its handle, as the mouse does: a press, a few
// moves and a release, dy pixels down (up when negative). The handle moves
// with the sheet, so each point is written where the pointer is on the screen.
inline void dragSheetHandle(QWidget *root, int dy) {
    QWidget *handle = findByName(root, QStringLiteral("Pegangan Geser"));
    if (!handle)
        return;
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(handle, handle->mapFromGlobal(start + QPoint(0, dy * step / 4)));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start + QPoint(0, dy)));
}

// The sheet that holds the handle, or null when none is open.
inline QWidget *openSheet(QWidget *root) {
    QWidget *handle = findByName(root, QStringLiteral("Pegangan Geser"));
    return handle ? handle->parentWidget() : nullptr;
}

} // namespace qalbenta::test
