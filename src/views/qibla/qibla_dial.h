#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;
class QVariantAnimation;

namespace qalbenta {

// The compass dial, painted whole: a face that turns by minus the heading so
// that its N keeps to the real north, degree ticks and figures, a rose, the
// Kaaba at the Qibla bearing with a needle pointing to it, and an outer ring
// that glows emerald while the device faces the Qibla. Without a compass it
// can be turned by hand, with a drag or the wheel.
class QiblaDial : public QWidget {
    Q_OBJECT
public:
    explicit QiblaDial(QWidget *parent = nullptr);

    void setAngles(double heading, double qibla);
    void setFacing(bool facing);
    void setTurnable(bool turnable);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {kPreferred, kPreferred}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {240, 240}; }

signals:
    // A turn by hand: the heading the face now shows.
    void turned(double heading);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    static constexpr int kPreferred = 360;
    [[nodiscard]] double pointerAngle(QPointF position) const;
    void paintDial(QPainter &p) const;

    // What the last painted frame showed; an equal one is only copied again,
    // so that showing the tab again paints no tick or figure.
    struct FrameKey {
        QSize size;
        qreal pixelRatio = 0;
        double heading = 0;
        double qibla = 0;
        double facing = 0;
        bool operator==(const FrameKey &) const = default;
    };

    double heading_ = 0; // as shown, which may be on its way
    double targetHeading_ = 0;
    double qibla_ = 0;
    double facing_ = 0; // 0 to 1, animated
    bool turnable_ = false;
    bool dragging_ = false;
    double dragStartAngle_ = 0;
    double dragStartHeading_ = 0;
    QVariantAnimation *turn_;
    QVariantAnimation *glow_;
    QPixmap frame_;
    FrameKey frameKey_;
};

} // namespace qalbenta
