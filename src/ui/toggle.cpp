/*
 * Lets a click ask for a new checked state without changing it, and exposes the control to
 * assistive tools. The first Toggle constructed installs the accessibility factory, which wraps
 * each Toggle it is handed. An accessible action runs through click(), so it ends in the same
 * toggleRequested signal as a mouse click.
 */
#include "ui/toggle.h"

#include <QAccessibleWidget>

namespace qalbenta::ui {
namespace {

class ToggleAccessible : public QAccessibleWidget {
public:
    explicit ToggleAccessible(Toggle *toggle) : QAccessibleWidget(toggle, toggle->accessibleRole()) {}

    // Read afresh on each call, so a later setAccessibleRole() counts; the base keeps the role it
    // was constructed with.
    [[nodiscard]] QAccessible::Role role() const override { return toggle()->accessibleRole(); }

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        const QString s = QAccessibleWidget::text(t);
        // A name set explicitly wins; the button's text only fills in for an empty one.
        return t == QAccessible::Name && s.isEmpty() ? toggle()->text() : s;
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = toggle()->isChecked();
        s.pressed = toggle()->isDown();
        if (role() == QAccessible::PageTab || role() == QAccessible::RadioButton) {
            s.selectable = true;
            s.selected = s.checked;
        }
        return s;
    }

    [[nodiscard]] QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    // Either action is the click itself: the control's handler decides, and
    // the binding shows what it decided.
    void doAction(const QString &name) override {
        if (name != toggleAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (widget()->isEnabled())
            toggle()->click();
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString &name) const override {
        return name == toggleAction() || name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    // The cast holds because the constructor accepts nothing but a Toggle.
    [[nodiscard]] Toggle *toggle() const { return static_cast<Toggle *>(widget()); }
};

QAccessibleInterface *toggleInterface(const QString &, QObject *object) {
    if (auto *toggle = qobject_cast<Toggle *>(object))
        return new ToggleAccessible(toggle);
    // Null tells Qt this factory does not handle the object, so it goes on looking.
    return nullptr;
}

} // namespace

Toggle::Toggle(QAccessible::Role role, QWidget *parent) : QAbstractButton(parent), role_(role) {
    static const bool installed = [] {
        QAccessible::installFactory(&toggleInterface);
        return true;
    }();
    (void)installed;
    // Without this, setChecked() would be ignored and isChecked() stay false, so every click would
    // ask for on. Shown on, a click gives clicked(true) and thus toggleRequested(false).
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // The argument is the state shown at the click, which nothing changed.
    connect(this, &QAbstractButton::clicked, this, [this](bool shown) { emit toggleRequested(!shown); });
}

} // namespace qalbenta::ui
