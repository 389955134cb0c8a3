#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace qalbenta::ui {

namespace {

class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void pressButtonsOnReturn() {
    static ReturnPresses *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ReturnPresses(qApp);
    qApp->installEventFilter(filter);
}

} // namespace qalbenta::ui
