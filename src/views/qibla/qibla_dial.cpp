/*
 * Paints a compass dial and turns hand movements into new headings. setAngles and setFacing set
 * targets, two animations carry the shown heading and glow towards them, and each step asks for a
 * repaint. paintEvent redraws through paintDial only when the shown values, size or pixel ratio
 * differ from the kept frame. A drag or wheel step does not change the heading here: it emits
 * turned, and the dial moves once setAngles is called with the result. Angles are in degrees,
 * clockwise, with 0 at the top.
 */
#include "views/qibla/qibla_dial.h"

#include "ui/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace qalbenta {

using namespace ui;

namespace {

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b.
QColor mixed(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Brings any angle into 0 to 360, with 360 itself excluded. fmod keeps the sign of its input, so
// -20 stays -20 there and needs the added turn to become 340.
double wrapped(double degrees) {
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// The shortest signed way from one angle to another.
double towards(double from, double to) {
    // The 540 is a full turn plus the half turn taken off again below. From 350 to 10: 200 - 180 =
    // 20; from 10 to 350: 880 mod 360 = 160, giving -20. An exact half turn comes out as -180.
    double d = std::fmod(to - from + 540.0, 360.0);
    if (d < 0)
        d += 360.0;
    return d - 180.0;
}

QFont dialFont(double pixelSize, QFont::Weight weight) {
    QFont f = typeface(Type::Label);
    // Never below 8 pixels, so that the figures of a small dial stay readable.
    f.setPixelSize(std::max(8, static_cast<int>(std::lround(pixelSize))));
    f.setWeight(weight);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

// Text centred on a point.
void centred(QPainter &p, QPointF at, const QString &text) {
    // The box is 80 wide whatever the text, which is ample for one letter or three digits at the
    // dial's preferred size.
    const QFontMetricsF fm(p.font());
    const QRectF box(at.x() - 40, at.y() - fm.height() / 2, 80, fm.height());
    p.drawText(box, Qt::AlignCenter, text);
}

// The Kaaba, upright, as a small shaded cube in its black circle.
void paintKaaba(QPainter &p, QPointF at, double radius, const Palette &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c.kaaba, 90));
    p.drawEllipse(at + QPointF(0, 1.5), radius + 1.5, radius + 1.5);
    p.setBrush(c.kaaba);
    p.setPen(QPen(c.secondary, std::max(2.0, radius * 0.14)));
    p.drawEllipse(at, radius, radius);

    const double w = radius * 0.78; // front face
    const double h = radius * 0.78;
    const double d = radius * 0.36;                              // depth, drawn up and to the right
    // This offset centres the whole cube, depth included, not just the front face. With radius 50,
    // w and h are 39 and d is 18, so the shape reaches 28.5 to each side of the point.
    const QPointF o(at.x() - (w + d) / 2, at.y() - (h - d) / 2); // front face's top left
    const QPolygonF front({o, o + QPointF(w, 0), o + QPointF(w, h), o + QPointF(0, h)});
    const QPolygonF side({o + QPointF(w, 0), o + QPointF(w + d, -d), o + QPointF(w + d, h - d), o + QPointF(w, h)});
    const QPolygonF top({o, o + QPointF(d, -d), o + QPointF(w + d, -d), o + QPointF(w, 0)});
    p.setPen(Qt::NoPen);
    p.setBrush(mixed(c.kaaba, c.dialInk, 0.22));
    p.drawPolygon(front);
    p.setBrush(mixed(c.kaaba, c.dialInk, 0.12));
    p.drawPolygon(side);
    p.setBrush(mixed(c.kaaba, c.dialInk, 0.34));
    p.drawPolygon(top);
    // The gold band of the cover, a third of the way down, and the door.
    const double band = h * 0.3;
    const double bandHeight = std::max(1.5, h * 0.13);
    p.setBrush(c.secondary);
    p.drawPolygon(QPolygonF({o + QPointF(0, band), o + QPointF(w, band), o + QPointF(w, band + bandHeight),
                             o + QPointF(0, band + bandHeight)}));
    // The band goes on across the side face, rising by d along the same slant as the cube's edges,
    // so the two pieces meet at the corner.
    p.drawPolygon(QPolygonF({o + QPointF(w, band), o + QPointF(w + d, band - d),
                             o + QPointF(w + d, band - d + bandHeight), o + QPointF(w, band + bandHeight)}));
    p.setBrush(withAlpha(c.secondary, 220));
    // 0.56 + 0.44 of the height ends the door exactly at the foot of the front face.
    p.drawRect(QRectF(o.x() + w * 0.58, o.y() + h * 0.56, w * 0.22, h * 0.44));
}

} // namespace

QiblaDial::QiblaDial(QWidget *parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Kompas Kiblat"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth() only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    turn_ = new QVariantAnimation(this);
    turn_->setDuration(180);
    turn_->setEasingCurve(QEasingCurve::OutCubic);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The animation may run past 360 or below 0 to take the short way, so each step is wrapped
        // before it is shown.
        heading_ = wrapped(v.toDouble());
        update();
    });
    glow_ = new QVariantAnimation(this);
    glow_->setDuration(300);
    glow_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(glow_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        facing_ = v.toDouble();
        update();
    });
}

// The kept frame was painted in the old theme's colours.
void QiblaDial::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // FrameKey holds no colours, so an equal key would otherwise bring back the old frame after a
    // theme change.
    if (event->type() == QEvent::PaletteChange)
        frame_ = QPixmap();
}

int QiblaDial::heightForWidth(int width) const {
    // Square between 240 and 360; a width of 500 still asks for a height of 360, and paintEvent
    // centres the dial in what it gets.
    return std::clamp(width, 240, kPreferred);
}

void QiblaDial::setAngles(double heading, double qibla) {
    // Compared with the target, not the shown heading, so that repeating the same angles during a
    // glide does not restart it.
    const bool headingMoved = heading != targetHeading_;
    if (!headingMoved && qibla == qibla_)
        return;
    qibla_ = qibla;
    targetHeading_ = heading;
    turn_->stop();
    // A hand on the dial moves it itself; a step of the slider glides.
    if (headingMoved && !dragging_ && isVisible()) {
        turn_->setStartValue(heading_);
        // The end may lie outside 0 to 360 on purpose: from 350 to 10 it is 370, which glides 20°
        // forward instead of 340° back.
        turn_->setEndValue(heading_ + towards(heading_, heading));
        turn_->start();
    } else {
        // Also reached when only the Qibla bearing changed; a glide under way then ends at its
        // target at once.
        heading_ = heading;
    }
    update();
}

void QiblaDial::setFacing(bool facing) {
    const double target = facing ? 1.0 : 0.0;
    // Stopping first and starting from the present facing_ lets a change of mind halfway fade back
    // without a jump. A hidden dial takes the final value directly.
    glow_->stop();
    if (!isVisible()) {
        facing_ = target;
        update();
        return;
    }
    glow_->setStartValue(facing_);
    glow_->setEndValue(target);
    glow_->start();
}

void QiblaDial::setTurnable(bool turnable) {
    turnable_ = turnable;
    setCursor(turnable ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

double QiblaDial::pointerAngle(QPointF position) const {
    const QPointF v = position - QPointF(width() / 2.0, height() / 2.0);
    // Swapping the usual atan2 arguments and negating y, which grows downwards on screen, puts 0
    // at the top and counts clockwise: a point to the right gives 90, one straight below gives
    // 180.
    return std::atan2(v.x(), -v.y()) * 180.0 / std::numbers::pi;
}

void QiblaDial::mousePressEvent(QMouseEvent *event) {
    if (!turnable_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStartAngle_ = pointerAngle(event->position());
    // The target is the base, so a press during a glide counts from where the dial was heading.
    dragStartHeading_ = targetHeading_;
    setCursor(Qt::ClosedHandCursor);
}

void QiblaDial::mouseMoveEvent(QMouseEvent *event) {
    if (!dragging_)
        return;
    // Turning the face clockwise turns the device's heading the other way.
    const double turnedBy = towards(dragStartAngle_, pointerAngle(event->position()));
    // Measured from the start of the drag rather than the last move, so rounding to whole degrees
    // does not add up. Starting at heading 10, a pointer moved 30° clockwise gives -20, sent as
    // 340.
    emit turned(wrapped(std::round(dragStartHeading_ - turnedBy)));
}

void QiblaDial::mouseReleaseEvent(QMouseEvent *) {
    if (!dragging_)
        return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void QiblaDial::wheelEvent(QWheelEvent *event) {
    // An ignored wheel event goes on to the parent, so a page around the dial can still scroll.
    if (!turnable_ || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    const double step = event->angleDelta().y() > 0 ? 5.0 : -5.0;
    // Lands on multiples of 5: from 42, one step up gives 47, rounded to 45, and one step down
    // gives 37, rounded to 35. Counting from the target lets quick steps add up while the dial is
    // still gliding.
    emit turned(wrapped(std::round((targetHeading_ + step) / 5.0) * 5.0));
}

void QiblaDial::paintEvent(QPaintEvent *) {
    // Everything is drawn inside the square of the shorter side, around the
    // middle; the frame covers that square from a whole pixel, so that every
    // shape lands on the same pixels as if drawn here.
    const double side = std::min(width(), height());
    // The frame starts one pixel outside the square to leave room for antialiased edges. For a 400
    // by 360 widget the origin is (19, -1) and the frame is 363 pixels each way.
    const QPoint origin(static_cast<int>(std::floor((width() - side) / 2.0)) - 1,
                        static_cast<int>(std::floor((height() - side) / 2.0)) - 1);
    const QSize area(static_cast<int>(std::ceil(side)) + 3, static_cast<int>(std::ceil(side)) + 3);
    // Whatever paintDial reads, apart from the palette, must be in this key; a new painted value
    // left out would show a stale frame.
    const FrameKey key{size(), devicePixelRatioF(), heading_, qibla_, facing_};
    if (frame_.isNull() || key != frameKey_) {
        // Allocated in device pixels and then given the ratio, so drawing keeps to logical units
        // and stays sharp on dense screens.
        frame_ = QPixmap(area * key.pixelRatio);
        frame_.setDevicePixelRatio(key.pixelRatio);
        frame_.fill(Qt::transparent);
        QPainter p(&frame_);
        // Shifts the frame so that paintDial can work in the widget's own coordinates.
        p.translate(-origin);
        paintDial(p);
        frameKey_ = key;
    }
    QPainter(this).drawPixmap(origin, frame_);
}

void QiblaDial::paintDial(QPainter &p) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Palette &c = colors();
    const double size = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The radii nest from the outside in. For a size of 360 the glow gets 18, the ring lies at 162
    // and the face at 149.4.
    const double glowRoom = size * 0.05;
    const double ring = size / 2 - glowRoom; // the outer ring
    const double face = ring - size * 0.035; // the turning face
    const double t = facing_;

    // Ring and glow.
    if (t > 0) {
        QRadialGradient glow(centre, ring + glowRoom);
        // Gradient stops are fractions of the gradient's radius; this one puts the brightest point
        // 4 pixels inside the ring, at 158 / 180 = 0.88 for a size of 360.
        const double inner = (ring - 4) / (ring + glowRoom);
        glow.setColorAt(0, withAlpha(c.emerald, 0));
        glow.setColorAt(inner, withAlpha(c.emerald, static_cast<int>(130 * t)));
        glow.setColorAt(1, withAlpha(c.emerald, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, ring + glowRoom, ring + glowRoom);
        p.setBrush(withAlpha(c.emerald, static_cast<int>(46 * t)));
        p.drawEllipse(centre, ring, ring);
    }
    const double ringWidth = 2 + 2 * t;
    p.setPen(QPen(mixed(c.secondary, c.emerald, t), ringWidth));
    p.setBrush(Qt::NoBrush);
    // Drawn half a pen width further in, so the ring thickens inwards from 2 to 4 pixels and its
    // outer edge stays put.
    p.drawEllipse(centre, ring - ringWidth / 2, ring - ringWidth / 2);

    // The face, turned so that its north is the real north.
    p.save();
    p.translate(centre);
    // A positive rotation is clockwise, so at heading 90 the face turns a quarter left and E comes
    // to the top. Until the matching restore, the origin is the centre and north is at negative y.
    p.rotate(-heading_);
    QRadialGradient disc(QPointF(0, -face * 0.25), face * 1.2);
    disc.setColorAt(0, c.dialFace.lighter(125));
    disc.setColorAt(1, c.dialFace);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(), face, face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.secondary, std::max(2.0, face * 0.022)));
    p.drawEllipse(QPointF(), face - face * 0.011, face - face * 0.011);
    p.setPen(QPen(withAlpha(c.secondary, 90), 1));
    p.drawEllipse(QPointF(), face * 0.93, face * 0.93);

    // Ticks every 5°, longer every 10° and 30°, gold and red at the four
    // points.
    const double tickOut = face * 0.91;
    for (int a = 0; a < 360; a += 5) {
        double length = face * 0.035;
        double pen = 1;
        QColor colour = withAlpha(c.dialInk, 110);
        // Later tests override earlier ones: 60 gets the long tick, 90 the long tick in gold, and
        // 0 has its colour, width and length all replaced.
        if (a % 30 == 0) {
            length = face * 0.09;
            pen = 2;
            colour = withAlpha(c.dialInk, 235);
        } else if (a % 10 == 0) {
            length = face * 0.06;
            pen = 1.4;
            colour = withAlpha(c.dialInk, 170);
        }
        if (a % 90 == 0)
            colour = c.secondary;
        if (a == 0) {
            colour = c.compassNorth;
            pen = std::max(3.5, face * 0.03);
            length = face * 0.12;
        }
        p.save();
        p.rotate(a);
        p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -tickOut), QPointF(0, -tickOut + length));
        p.restore();
    }

    // Figures every 30°, read from outside the face as on a real card.
    p.setFont(dialFont(face * 0.075, QFont::DemiBold));
    p.setPen(withAlpha(c.dialInk, 200));
    for (int a = 30; a < 360; a += 30) {
        // The four main points carry the letters drawn below instead of figures.
        if (a % 90 == 0)
            continue;
        p.save();
        p.rotate(a);
        centred(p, QPointF(0, -face * 0.72), QString::number(a));
        p.restore();
    }
    const struct {
        int angle;
        const char *letter;
        QColor colour;
        double scale;
    } points[] = {{0, "N", c.compassNorth, 0.15},
                  {90, "E", withAlpha(c.dialInk, 230), 0.11},
                  {180, "S", withAlpha(c.dialInk, 165), 0.11},
                  {270, "W", withAlpha(c.dialInk, 230), 0.11}};
    for (const auto &point : points) {
        p.save();
        p.rotate(point.angle);
        p.setFont(dialFont(face * point.scale, QFont::ExtraBold));
        p.setPen(point.colour);
        centred(p, QPointF(0, -face * 0.68), QString::fromLatin1(point.letter));
        p.restore();
    }

    // The darker middle, with an eight-point rose.
    const double middle = face * 0.5;
    p.setPen(QPen(withAlpha(c.secondary, 70), 1));
    p.setBrush(c.dialFaceInner);
    p.drawEllipse(QPointF(), middle, middle);
    // Each point is two triangles sharing its centre line, a lighter left and a darker right,
    // which makes it look raised. The diagonals are shorter and fainter than the four main points.
    for (int a = 0; a < 360; a += 45) {
        const bool cardinal = a % 90 == 0;
        const double length = cardinal ? middle * 0.9 : middle * 0.58;
        const double half = middle * 0.13;
        p.save();
        p.rotate(a);
        const QColor light = a == 0 ? withAlpha(c.compassNorth, 170) : withAlpha(c.dialInk, cardinal ? 70 : 45);
        const QColor dark = a == 0 ? withAlpha(c.compassNorth, 110) : withAlpha(c.dialInk, cardinal ? 32 : 22);
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(QPolygonF({QPointF(0, -length), QPointF(-half, -half), QPointF(0, 0)}));
        p.setBrush(dark);
        p.drawPolygon(QPolygonF({QPointF(0, -length), QPointF(half, -half), QPointF(0, 0)}));
        p.restore();
    }

    // The gold line from the Kaaba towards the middle, fading out.
    const double marker = face * 0.85;
    const double markerRadius = std::max(13.0, face * 0.105);
    p.save();
    // Still inside the turned face, so the bearing is counted from its north and the line turns
    // along with it.
    p.rotate(qibla_);
    QLinearGradient line(QPointF(0, -marker), QPointF(0, -face * 0.1));
    line.setColorAt(0, withAlpha(c.secondary, 235));
    line.setColorAt(1, withAlpha(c.secondary, 0));
    p.setPen(QPen(QBrush(line), std::max(2.5, face * 0.022), Qt::SolidLine, Qt::RoundCap));
    // Starts at the inner edge of the Kaaba's circle, so that the line does not run beneath it.
    p.drawLine(QPointF(0, -marker + markerRadius), QPointF(0, -face * 0.1));
    p.restore();
    // Ends the turned face; from here on coordinates are the widget's again.
    p.restore();

    // The needle, pointing at the Kaaba wherever the device points.
    const double toKaaba = qibla_ - heading_;
    p.save();
    p.translate(centre);
    // The face's rotation no longer applies, so the heading is taken off here: bearing 295 at
    // heading 25 gives 270, and the needle points left.
    p.rotate(toKaaba);
    const double tip = face * 0.56;
    const double tail = face * 0.3;
    const double half = std::max(5.0, face * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(c.kaaba, 70));
    // A shadow of the whole needle, shifted by (1.5, 2), painted first so that the four coloured
    // quarters cover it.
    p.drawPolygon(
        QPolygonF({QPointF(1.5, -tip + 2), QPointF(-half + 1.5, 2), QPointF(1.5, tail + 2), QPointF(half + 1.5, 2)}));
    p.setBrush(c.secondary);
    p.drawPolygon(QPolygonF({QPointF(0, -tip), QPointF(-half, 0), QPointF(0, 0)}));
    p.setBrush(c.secondary.darker(135));
    p.drawPolygon(QPolygonF({QPointF(0, -tip), QPointF(half, 0), QPointF(0, 0)}));
    p.setBrush(withAlpha(c.dialInk, 235));
    p.drawPolygon(QPolygonF({QPointF(0, tail), QPointF(-half, 0), QPointF(0, 0)}));
    p.setBrush(withAlpha(c.dialInk, 170));
    p.drawPolygon(QPolygonF({QPointF(0, tail), QPointF(half, 0), QPointF(0, 0)}));
    p.restore();

    // The Kaaba stays upright while its place turns with the face.
    const double radians = toKaaba * std::numbers::pi / 180.0;
    // The place is worked out by sine and cosine instead of rotating the painter, which would tilt
    // the cube. At 90° it lies marker pixels to the right of the centre. It must share marker and
    // markerRadius with the gold line, or the two would come apart.
    paintKaaba(p, centre + QPointF(std::sin(radians) * marker, -std::cos(radians) * marker), markerRadius, c);

    // Where the device points: a fixed mark at the top of the ring.
    const QColor lubber = mixed(c.secondary, c.emerald, t);
    p.setPen(QPen(c.background, 1.5));
    p.setBrush(lubber);
    // The triangle straddles this height, its base just above the ring and its tip pointing into
    // the dial. It ignores heading_, since it stands for the device itself.
    const double top = centre.y() - ring;
    p.drawPolygon(
        QPolygonF({QPointF(centre.x() - size * 0.03, top - size * 0.012),
                   QPointF(centre.x() + size * 0.03, top - size * 0.012), QPointF(centre.x(), top + size * 0.05)}));

    // The centre dot.
    const double dot = std::max(7.0, size * 0.028);
    // Painted last so that it covers the point where the needle's quarters meet.
    p.setPen(QPen(c.onPrimary, std::max(2.5, dot * 0.35)));
    p.setBrush(mixed(c.secondary.darker(150), c.emerald, t));
    p.drawEllipse(centre, dot, dot);
}

} // namespace qalbenta
