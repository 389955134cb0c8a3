#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace qalbenta::test {

// The first visible widget under root with that accessible name; screens are
// driven the way a screen reader sees them.
template <typename W = QWidget> W *findByName(QWidget *root, const QString &name) {
    for (W *w : root->findChildren<W *>()) {
        if (w->accessibleName() == name && w->isVisibleTo(root->window()) && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace qalbenta::test
