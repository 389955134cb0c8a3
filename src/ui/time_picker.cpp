/*
 * Lets the user choose an hour and a minute in two large spin boxes, and can show them in a
 * dialog. Each box paints its own face, with a band above and below the digits that steps the
 * value, and keeps Qt's editor between them for typing. The picker puts the two boxes side by side
 * and turns their values into a time. The dialog passes that time to a callback on OK only.
 */
#include "ui/time_picker.h"

#include "ui/controls.h"
#include "ui/layers.h"
#include "ui/layout.h"
#include "ui/text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace qalbenta::ui {
namespace {

constexpr int kFieldWidth = 88;
constexpr int kFieldHeight = 112;
constexpr int kStepBand = 30; // the upper and lower bands that step

QFont digitFont() {
    QFont f = typeface(Type::Display);
    f.setPixelSize(44);
    return f;
}

} // namespace

TimeField::TimeField(int maximum, const QString &accessibleName, QWidget *parent) : QSpinBox(parent) {
    setRange(0, maximum);
    // Stepping up from 23 gives 0, and down from 0 gives 23. Each field wraps on its own: minutes
    // going from 59 to 0 leave the hour alone.
    setWrapping(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAccessibleName(accessibleName);
    setAlignment(Qt::AlignCenter);
    setFrame(false);
    setCursor(Qt::PointingHandCursor);
    setFont(digitFont());
    lineEdit()->setFont(digitFont());
    lineEdit()->setCursor(Qt::IBeamCursor);
    // The field takes the focus for its text, so that Tab goes from field to
    // field rather than into the text and back; the text's policy passes on
    // to the field, which then wants its own back.
    lineEdit()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::WheelFocus);
    lineEdit()->installEventFilter(this);
    setAttribute(Qt::WA_Hover);
    applyColors();
}

QSize TimeField::sizeHint() const { return {kFieldWidth, kFieldHeight}; }

// Pads to two digits, so 7 shows as 07; the spin box's own parsing reads that back as 7.
QString TimeField::textFromValue(int value) const { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The text field sits transparent on the painted face, in the theme's ink.
void TimeField::applyColors() {
    const Palette &pal = colors();
    // Roles set on the editor itself are no longer replaced by a new application palette, so this
    // has to run again at each change. Setting them on the child and not on the field also keeps
    // it from raising another PaletteChange here.
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Window, Qt::transparent);
    p.setColor(QPalette::Text, pal.primaryText);
    p.setColor(QPalette::Highlight, pal.primary);
    p.setColor(QPalette::HighlightedText, pal.onPrimary);
    lineEdit()->setPalette(p);
    lineEdit()->setAutoFillBackground(false);
}

bool TimeField::eventFilter(QObject *watched, QEvent *event) {
    // The editor takes no focus itself, so a press on it focuses the field. The event then goes
    // on, so the press still places the text cursor.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    return QSpinBox::eventFilter(watched, event);
}

void TimeField::changeEvent(QEvent *event) {
    QSpinBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void TimeField::resizeEvent(QResizeEvent *event) {
    // The base class places the editor as the style wants, so our geometry has to come after it.
    // At a height of 112 the digits get the 52 px between the bands.
    QSpinBox::resizeEvent(event);
    lineEdit()->setGeometry(0, kStepBand, width(), height() - 2 * kStepBand);
}

void TimeField::mousePressEvent(QMouseEvent *event) {
    const int y = static_cast<int>(event->position().y());
    // At a height of 112, y from 0 to 29 steps up and from 83 on steps down, once for each press.
    // Selecting the text lets the next typed digit replace it.
    if (y < kStepBand) {
        stepBy(1);
        selectAll();
        event->accept();
    } else if (y > height() - kStepBand) {
        stepBy(-1);
        selectAll();
        event->accept();
    } else {
        QSpinBox::mousePressEvent(event);
    }
}

void TimeField::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &pal = colors();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(hasFocus() ? QPen(pal.secondary, 2) : QPen(pal.border, 1));
    p.setBrush(pal.tint);
    p.drawRoundedRect(r, 16, 16);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const bool hovered = underMouse();
    p.setFont(iconFont(24));
    for (const bool up : {true, false}) {
        const QRect band = up ? QRect(0, 0, width(), kStepBand) : QRect(0, height() - kStepBand, width(), kStepBand);
        const bool over = hovered && band.contains(mouse);
        p.setPen(over ? pal.primaryText : withAlpha(pal.primaryText, 150));
        p.drawText(band, Qt::AlignCenter, glyph(up ? Icon::ChevronUp : Icon::ChevronDown));
    }
}

TimePicker::TimePicker(QTime initial, QWidget *parent) : QWidget(parent) {
    hour_ = new TimeField(23, QStringLiteral("Hour"));
    minute_ = new TimeField(59, QStringLiteral("Minute"));
    auto *colon = new Text(QStringLiteral(":"), Type::Display);
    colon->setTextFont(digitFont());
    colon->setColorRole(&Palette::primaryText);
    colon->setAlignment(Qt::AlignHCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s);
    layout->addStretch(1);
    layout->addWidget(hour_);
    layout->addWidget(colon, 0, Qt::AlignVCenter);
    layout->addWidget(minute_);
    layout->addStretch(1);
    setFocusProxy(hour_);
    // Tab order needs both fields in one window, which holds once the layout has made them
    // children of the picker.
    setTabOrder(hour_, minute_);
    setTime(initial);
}

QTime TimePicker::time() const { return {hour_->value(), minute_->value()}; }

// Seconds are dropped. An invalid time has -1 for both parts, which the range raises to 0, so it
// would show as 00:00.
void TimePicker::setTime(QTime time) {
    hour_->setValue(time.hour());
    minute_->setValue(time.minute());
}

void showTimePicker(QWidget *from, QTime initial, const QString &helpText, std::function<void(QTime)> confirmed) {
    // Checked before anything is built, so returning here leaves no widget without an owner.
    LayerStack *stack = LayerStack::of(from);
    if (!stack)
        return;
    auto *help = new Text(helpText, Type::Overline);
    help->setColorRole(&Palette::textMuted);
    auto *picker = new TimePicker(initial.isValid() ? initial : QTime(6, 0));
    auto *cancel = new Button(QStringLiteral("Cancel"), {}, Button::Style::Plain);
    auto *ok = new Button(QStringLiteral("OK"));
    auto *panel = (new Panel(Column{help, gap(space::s), picker, gap(space::s), Row{flex(), cancel, ok}.spacing(space::s)}
                                 .spacing(space::m)))
                      ->fill(&Palette::surface)
                      ->radius(20)
                      ->padding(space::xl);
    panel->setAccessibleName(helpText);
    // The picker passes the focus on to its hour field, so focusing the panel ends up there.
    panel->setFocusProxy(picker);
    QPointer<QWidget> dialog = panel;
    QObject::connect(cancel, &QAbstractButton::clicked, panel, [stack, dialog] {
        if (dialog)
            stack->close(dialog);
    });
    QObject::connect(ok, &QAbstractButton::clicked, panel, [stack, dialog, picker, confirmed] {
        // Read before closing, so the result does not depend on the picker outliving its dialog.
        // The callback runs last, once the dialog has been told to close, and may be empty.
        const QTime chosen = picker->time();
        if (dialog)
            stack->close(dialog);
        if (confirmed)
            confirmed(chosen);
    });
    stack->push(panel, LayerStack::Kind::Dialog);
}

} // namespace qalbenta::ui
