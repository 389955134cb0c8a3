/*
 * Maps each guide category to its fixed Indonesian label.
 */
#include "models/sholat_model.h"

namespace qalbenta {

QString sholatCategoryLabel(SholatCategory category) {
    switch (category) {
    case SholatCategory::gerakan:
        return QStringLiteral("Gerakan & Bacaan");
    case SholatCategory::fardhu:
        return QStringLiteral("Sholat Fardhu");
    case SholatCategory::sunnah:
        return QStringLiteral("Sholat Sunnah");
    }
    // Reached only by a value cast from outside the enumerators.
    return {};
}

} // namespace qalbenta
