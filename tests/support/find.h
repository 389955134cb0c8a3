#pragma once

#include <QAbstractButton>
#include <QAccessible>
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

// Calls the control's accessible action ("Press", "Toggle"), as a screen
// reader does; false when it offers none of that name.
inline bool act(QWidget *w, const QString &action) {
    QAccessibleInterface *i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    QAccessibleActionInterface *actions = i ? i->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

} // namespace qalbenta::test
