#pragma once

#include <QAbstractButton>
#include <QAccessible>

namespace qalbenta::ui {

// A checkable control whose checked state is its model's: a click, Space or
// a screen reader's action only asks for the other state, and the look
// changes when the binding sets it. A plain checkable button flips itself
// first, and its accessible "Toggle" flips the look without any click, so
// the model never hears of it.
//
// Its accessible interface reports the role, checkable and checked (and
// selected, for tabs and one-of-many choices); "Toggle" and "Press" click.
// It takes the focus by Tab only, so that a click leaves none for the next
// Space to act on.
class Toggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit Toggle(QAccessible::Role role = QAccessible::CheckBox, QWidget *parent = nullptr);
    [[nodiscard]] QAccessible::Role accessibleRole() const { return role_; }
    void setAccessibleRole(QAccessible::Role role) { role_ = role; }

signals:
    // A click asks for this state: the other one than shown.
    void toggleRequested(bool on);

protected:
    void nextCheckState() override {}

private:
    QAccessible::Role role_;
};

} // namespace qalbenta::ui
