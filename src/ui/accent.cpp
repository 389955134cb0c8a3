#include "ui/accent.h"

#include "ui/theme.h"

#include <algorithm>
#include <cmath>

namespace qalbenta::ui {

namespace {

double channel(double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor readableOn(QColor colour, QColor background, double ratio) {
    const bool lighten = luminance(background) < 0.18;
    for (int step = 0; step < 40 && contrast(colour, background) < ratio; ++step)
        colour = lighten ? colour.lighter(108) : colour.darker(108);
    return colour;
}

QColor accentFill(QColor accent) {
    // The dark theme dims a fill a little, so that it does not glare.
    if (colors().dark)
        accent = accent.darker(118);
    return readableOn(accent, colors().onPrimary);
}

QColor accentText(QColor accent) {
    return readableOn(accent, colors().card);
}

// Only large text stands in gold on a fill, so 3:1 is enough.
QColor goldOn(QColor fill) {
    return readableOn(colors().secondary, fill, 3.0);
}

} // namespace qalbenta::ui
