#include "views/home/fasting_banner.h"

#include "platform/clock.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>
#include <QPainter>

namespace qalbenta {

using namespace ui;

namespace {

using Kind = HomeTexts::BannerKind;

ColorRole accentOf(Kind kind) {
    switch (kind) {
    case Kind::Haram:
        return &Palette::haramText;
    case Kind::Plain:
        return &Palette::primaryText;
    default:
        break;
    }
    return &Palette::goldText;
}

} // namespace

FastingBanner::FastingBanner(const Clock &clock, std::function<void(QWidget *from)> openFasting, QWidget *parent)
    : QAbstractButton(parent), clock_(clock) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A button's own policy takes its hint as its least width, so a long
    // description would hold the whole page wide instead of wrapping.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    icon_ = new IconView(Icon::WeatherSunny, 22);
    chevron_ = new IconView(Icon::ChevronRight, 20);
    title_ = new Text({}, Type::BodyStrong);
    title_->setMaxLines(2);
    description_ = new Text({}, Type::Caption);
    description_->setColorRole(&Palette::textMuted);
    description_->setMaxLines(3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(space::l, space::m, space::m, space::m);
    layout->addWidget(Row{aligned(icon_, Qt::AlignVCenter),
                          aligned(stretch(Column{title_, description_}.spacing(2)), Qt::AlignVCenter),
                          aligned(chevron_, Qt::AlignVCenter)}
                          .spacing(space::m));
    connect(this, &QAbstractButton::clicked, this, [this, open = std::move(openFasting)] {
        if (open)
            open(this);
    });
    refresh();
}

void FastingBanner::refresh() {
    banner_ = HomeTexts::fastingBanner(clock_.now().date());
    const Kind kind = banner_.kind;
    icon_->setIcon(kind == Kind::Plain ? Icon::WeatherSunny
                                       : (kind == Kind::Sunnah ? Icon::Star : Icon::InformationOutline));
    icon_->setColorRole(kind == Kind::Haram ? &Palette::haramRed : accentOf(kind));
    chevron_->setColorRole(kind == Kind::Haram ? &Palette::haramRed : accentOf(kind));
    title_->setText(banner_.title);
    title_->setType(kind == Kind::Plain ? Type::Body : Type::BodyStrong);
    title_->setColorRole(kind == Kind::Haram ? &Palette::haramText
                                             : (kind == Kind::Plain ? &Palette::text : accentOf(kind)));
    description_->setText(banner_.description);
    description_->setVisible(!banner_.description.isEmpty());
    setAccessibleName(banner_.title);
    update();
}

void FastingBanner::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette &c = colors();
    QColor fill = c.goldTint;
    QColor border = withAlpha(c.secondary, 110);
    switch (banner_.kind) {
    case Kind::Haram:
        fill = c.holidayTint;
        border = c.haramRed;
        break;
    case Kind::Plain:
        fill = c.tint;
        border = withAlpha(c.primary, 60);
        break;
    default:
        break;
    }
    if (isDown())
        fill = fill.darker(106);
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(showsFocus(this) ? c.primary : border, showsFocus(this) || underMouse() ? 2 : 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 16, 16);
}

} // namespace qalbenta
