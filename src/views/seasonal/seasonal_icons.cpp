/*
 * Turns the meaning word of an icon into a glyph through one fixed table. A word the table doesn't
 * hold yields the open book, so callers get an icon in every case and need no check of their own.
 */
#include "views/seasonal/seasonal_icons.h"

#include <QHash>

namespace qalbenta::seasonal {

using ui::Icon;

Icon seasonalIcon(const QString &meaning) {
    // Built on the first call and only read afterwards. Keys must match exactly, case included,
    // and two words may share a glyph, as night-sky and moon do.
    static const QHash<QString, Icon> icons{
        {QStringLiteral("sparkles"), Icon::Creation},
        {QStringLiteral("sun"), Icon::Sun},
        {QStringLiteral("open-book"), Icon::BookOpen},
        {QStringLiteral("rising-trend"), Icon::TrendingUp},
        {QStringLiteral("school-cap"), Icon::School},
        {QStringLiteral("meditation"), Icon::Meditation},
        {QStringLiteral("lotus"), Icon::Flower},
        {QStringLiteral("night-sky"), Icon::Moon},
        {QStringLiteral("moon"), Icon::Moon},
        {QStringLiteral("mosque"), Icon::Mosque},
        {QStringLiteral("celebration"), Icon::PartyPopper},
        {QStringLiteral("airplane-takeoff"), Icon::AirplaneTakeoff},
        {QStringLiteral("stars"), Icon::StarShooting},
        {QStringLiteral("flame"), Icon::Fire},
        {QStringLiteral("verified"), Icon::CheckDecagram},
        {QStringLiteral("star"), Icon::Star},
        {QStringLiteral("calendar-star"), Icon::CalendarStar},
        {QStringLiteral("info"), Icon::InformationOutline},
        {QStringLiteral("shield"), Icon::ShieldCheck},
        {QStringLiteral("lightbulb"), Icon::LightbulbOnOutline},
        {QStringLiteral("heart"), Icon::Heart},
        {QStringLiteral("check"), Icon::CheckCircle},
        {QStringLiteral("food"), Icon::SilverwareForkKnife},
        {QStringLiteral("hands-pray"), Icon::HandsPray},
    };
    // An unknown word isn't reported: it looks just like open-book, so a new word needs its entry
    // above.
    return icons.value(meaning, Icon::BookOpen);
}

} // namespace qalbenta::seasonal
