#pragma once

#include "ui/controls.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

namespace qalbenta::ui {

// A person's initials on a disc of the tone's fill, optionally inside a ring.
// It names nothing to the screen reader: the control or row it stands in
// carries the person's name.
class Avatar : public QWidget {
    Q_OBJECT
public:
    explicit Avatar(int size, Tone tone = {}, QWidget *parent = nullptr);
    void setInitials(const QString &initials);
    [[nodiscard]] const QString &initials() const { return initials_; }
    void setTone(Tone tone);
    // A ring of the role around the disc; none when unset.
    void setRing(std::optional<ColorRole> role, double width = 2);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString initials_;
    Tone tone_;
    std::optional<ColorRole> ring_;
    double ringWidth_ = 2;
};

} // namespace qalbenta::ui

namespace qalbenta::ui {

// A round button of a person's initials on a disc inside a ring, a small
// status dot at its lower right, for a brand-coloured bar: a pale disc of
// white stands behind it under the pointer or the keyboard's focus, paler
// still while pressed.
class AvatarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AvatarButton(QWidget *parent = nullptr);
    void setInitials(const QString &initials);
    void setTone(Tone tone);
    void setRing(ColorRole role, int alpha = 255);
    void setDot(ColorRole role);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString initials_;
    Tone tone_{&Palette::primary, &Palette::onPrimary};
    ColorRole ring_ = &Palette::secondary;
    int ringAlpha_ = 255;
    ColorRole dot_ = &Palette::textMuted;
};

} // namespace qalbenta::ui
