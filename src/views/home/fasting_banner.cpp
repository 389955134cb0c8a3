/*
 * Turns today's date into a clickable strip whose icon, colours and texts follow the kind of day.
 * The constructor builds the widgets empty and ends with refresh, which asks HomeTexts for the
 * banner of the clock's date, keeps it in banner_ and restyles everything from its kind. There is
 * no timer here, so a new day shows only after another call to refresh. A click hands the banner
 * itself to the callback as the widget to open from.
 */
#include "views/home/fasting_banner.h"

#include "platform/clock.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "ui/type.h"

#include <QBoxLayout>

namespace qalbenta {

using namespace ui;

namespace {

using Kind = HomeTexts::BannerKind;

// Haram and Plain have their own accents; every other kind, Sunnah among them, falls through to
// gold.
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

// The starting value is the gold face, and the other two kinds replace it as a whole. An edgeAlpha
// of 110 therefore does not carry over to Haram, which gets the default of Face. What all kinds
// share is set after the choice, or the replacement would wipe it.
SurfaceButton::Face faceOf(Kind kind) {
    SurfaceButton::Face face{.fill = &Palette::goldTint, .edge = &Palette::secondary, .edgeAlpha = 110};
    if (kind == Kind::Haram)
        face = {.fill = &Palette::holidayTint, .edge = &Palette::haramRed};
    else if (kind == Kind::Plain)
        face = {.fill = &Palette::tint, .edge = &Palette::primary, .edgeAlpha = 60};
    face.edgeWidth = 1.2;
    face.focusEdge = &Palette::primary;
    face.radius = 16;
    face.inset = 0.75;
    return face;
}

} // namespace

FastingBanner::FastingBanner(const Clock &clock, std::function<void(QWidget *from)> openFasting, QWidget *parent)
    : SurfaceButton({}, parent), clock_(clock) {
    setFocusPolicy(Qt::StrongFocus);
    // A button's own policy takes its hint as its least width, so a long
    // description would hold the whole page wide instead of wrapping.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on how the texts wrap at the given width, so the layout has to ask for
    // it.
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
    // Comes last because refresh writes to the icon, chevron and texts created above.
    refresh();
}

// Sets each varying property for each kind, so nothing of yesterday's look remains when the kind
// changes.
void FastingBanner::refresh() {
    banner_ = HomeTexts::fastingBanner(clock_.now().date());
    const Kind kind = banner_.kind;
    icon_->setIcon(kind == Kind::Plain ? Icon::WeatherSunny
                                       : (kind == Kind::Sunnah ? Icon::Star : Icon::InformationOutline));
    // Haram icons take the stronger haramRed here, not the haramText that accentOf would give.
    icon_->setColorRole(kind == Kind::Haram ? &Palette::haramRed : accentOf(kind));
    chevron_->setColorRole(kind == Kind::Haram ? &Palette::haramRed : accentOf(kind));
    title_->setText(banner_.title);
    title_->setType(kind == Kind::Plain ? Type::Body : Type::BodyStrong);
    title_->setColorRole(kind == Kind::Haram ? &Palette::haramText
                                             : (kind == Kind::Plain ? &Palette::text : accentOf(kind)));
    description_->setText(banner_.description);
    // An empty description is hidden, so that it takes no line or spacing under the title.
    description_->setVisible(!banner_.description.isEmpty());
    setAccessibleName(banner_.title);
    setFace(faceOf(kind));
}

} // namespace qalbenta
