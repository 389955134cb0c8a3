/*
 * Holds the dark flag, fixed by the environment or taken from the desktop, and signals its
 * changes.
 */
#include "main/color_scheme.h"

#include <QtGlobal>

namespace qalbenta {

ColorScheme::ColorScheme(QObject *parent) : QObject(parent) {
    const QString fixed = qEnvironmentVariable("QALBENTA_THEME");
    if (fixed == QLatin1String("dark") || fixed == QLatin1String("light")) {
        dark_ = fixed == QLatin1String("dark");
        // Skips follow, so no listener can change a fixed theme.
        return;
    }
    follow();
}

void ColorScheme::set(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed();
}

} // namespace qalbenta
