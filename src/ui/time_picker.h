#pragma once

#include <QSpinBox>
#include <QTime>
#include <QWidget>

#include <functional>

namespace qalbenta::ui {

// One two-digit field of a clock time: a QSpinBox that only paints
// differently, so arrows, Page Up/Down, the wheel and typed digits all work.
// It wraps round, and a click on its upper or lower third steps it.
class TimeField : public QSpinBox {
    Q_OBJECT
public:
    TimeField(int maximum, const QString &accessibleName, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] QString textFromValue(int value) const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColors();
};

// Hours and minutes side by side, 24-hour.
class TimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TimePicker(QTime initial, QWidget *parent = nullptr);
    [[nodiscard]] QTime time() const;
    void setTime(QTime time);

private:
    TimeField *hour_;
    TimeField *minute_;
};

// A dialog over the widget's layer stack: the help text above a picker,
// "Cancel" and "OK" below. Only OK calls back; Escape cancels.
void showTimePicker(QWidget *from, QTime initial, const QString &helpText, std::function<void(QTime)> confirmed);

} // namespace qalbenta::ui
