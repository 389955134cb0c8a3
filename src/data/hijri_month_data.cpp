/*
 * Turns the Hijri month catalogue into two lists, the monthly programmes and the phases of the
 * Ramadhan rundown. Each list is built on its first request by a reader that maps one JSON record
 * to one struct, and is then kept for later calls. The two load separately, so a bad record in one
 * does not stop the other.
 */
#include "data/hijri_month_data.h"

#include "data/json_asset.h"

#include <string>

namespace qalbenta {
namespace {

const Json &catalogue() {
    return jsonAsset(QStringLiteral(":/catalogue/hijri_months.json"));
}

// Throws when the key is missing or does not hold a string, so an incomplete record fails the load
// instead of showing blank text.
QString text(const Json &record, const char *key) {
    return QString::fromStdString(record.at(key).get<std::string>());
}

// Colours are written "0xAARRGGBB" so that a reviewer reads them as the
// designer gave them.
quint32 colour(const Json &record) {
    // Base 16 accepts the 0x prefix. An opaque colour such as 0xFF000000 is above the largest
    // 32-bit signed int, hence the unsigned parse. Text without a leading number throws.
    return static_cast<quint32>(std::stoul(record.at("color").get<std::string>(), nullptr, 16));
}

IslamicMonthFeature readMonth(const Json &r) {
    IslamicMonthFeature f;
    f.month = r.at("month").get<int>();
    f.name = text(r, "name");
    f.arabicName = text(r, "arabicName");
    f.title = text(r, "title");
    f.subtitle = text(r, "subtitle");
    f.badge = text(r, "badge");
    f.isSacred = r.at("isSacred").get<bool>();
    f.color = colour(r);
    f.icon = text(r, "icon");
    f.scheduleTitle = text(r, "scheduleTitle");
    for (const Json &item : r.at("checklist"))
        f.checklist.append(QString::fromStdString(item.get<std::string>()));
    // The braces fill the fields by position and all the values are text, so a changed field order
    // in the struct would still compile and mix them up. The same holds for the duas and the phase
    // items.
    for (const Json &n : r.at("importantNotes"))
        f.importantNotes.push_back(
            {text(n, "title"), text(n, "subtitle"), text(n, "body"), text(n, "source"), text(n, "icon")});
    for (const Json &d : r.at("duas"))
        f.duas.push_back(
            {text(d, "title"), text(d, "arabic"), text(d, "latin"), text(d, "translation"), text(d, "source")});
    return f;
}

RamadhanRundownPhase readPhase(const Json &r) {
    RamadhanRundownPhase p;
    p.label = text(r, "label");
    p.title = text(r, "title");
    p.timeWindow = text(r, "timeWindow");
    p.description = text(r, "description");
    p.color = colour(r);
    p.icon = text(r, "icon");
    for (const Json &i : r.at("items"))
        p.items.push_back({text(i, "id"), text(i, "title"), text(i, "description"), text(i, "source")});
    return p;
}

} // namespace

const std::vector<IslamicMonthFeature> &HijriMonthData::monthFeatures() {
    static const std::vector<IslamicMonthFeature> months = [] {
        std::vector<IslamicMonthFeature> list;
        // Records keep their catalogue order; nothing here sorts them or checks the month numbers.
        for (const Json &r : catalogue().at("months"))
            list.push_back(readMonth(r));
        return list;
    }();
    return months;
}

const std::vector<RamadhanRundownPhase> &HijriMonthData::ramadhanRundownPhases() {
    static const std::vector<RamadhanRundownPhase> phases = [] {
        std::vector<RamadhanRundownPhase> list;
        for (const Json &r : catalogue().at("rundown"))
            list.push_back(readPhase(r));
        return list;
    }();
    return phases;
}

} // namespace qalbenta
