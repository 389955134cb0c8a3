#pragma once

#include "ui/controls.h"
#include "ui/layers.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace qalbenta::ui {

class WindowShareBody;

// A bottom sheet's surface: drag handle, curved top corners. Dragging it
// down past a third of its height closes it. Over a WindowShareBody the drag
// first sets the body's share of the window, up or down within its range.
class Sheet : public QWidget {
    Q_OBJECT
public:
    explicit Sheet(QWidget *content, QWidget *parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Where a drag of the sheet stands: at the bottom, or overshoot pixels below it.
    void settle(int overshoot);

    QWidget *content_;
    WindowShareBody *body_;
    QWidget *handle_;
    int dragStart_ = -1;
    double startShare_ = 0;
    int overshoot_ = 0;
};

struct DialogAction {
    QString label;
    bool primary = false;
    std::function<void()> run;
    // Filled red: the action cannot be undone.
    bool destructive = false;
};

// A confirmation dialog over the widget's layer stack. Each action closes
// the dialog first.
void showDialog(QWidget *from, const QString &title, const QString &message, std::vector<DialogAction> actions);
// Opens content as a bottom sheet over the widget's layer stack.
void showSheet(QWidget *from, QWidget *content);

// A sheet's content that takes a share of the window's height whatever it
// holds (at least minHeight); what does not fit scrolls inside `inner`. The
// sheet's handle drags that share between lowest and highest.
class WindowShareBody : public QWidget {
public:
    WindowShareBody(QWidget *inner, double share, int minHeight, double lowest = 0.5, double highest = 0.95);
    [[nodiscard]] double share() const { return share_; }
    [[nodiscard]] double lowest() const { return lowest_; }
    [[nodiscard]] double highest() const { return highest_; }
    // Clamped into the range.
    void setShare(double share);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {560, heightForWidth(560)}; }

protected:
    void resizeEvent(QResizeEvent *) override { inner_->setGeometry(rect()); }

private:
    QWidget *inner_;
    double share_;
    int minHeight_;
    double lowest_;
    double highest_;
};
void showSnackBar(QWidget *from, const QString &message, int milliseconds,
                  LayerStack::SnackBarTone tone = LayerStack::SnackBarTone::Neutral);

} // namespace qalbenta::ui
