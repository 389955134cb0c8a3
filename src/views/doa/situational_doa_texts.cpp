/*
 * Picks the prayers the mood page lists and composes the text for its copy button, as plain
 * functions over the items passed in. filteredDoas settles once per call whether it searches or
 * goes by mood, and asks matches about an item only while searching.
 */
#include "views/doa/situational_doa_texts.h"

namespace qalbenta {

// The needle must come in lower case, because only the fields are lowered here: "Cemas" would find
// nothing where "cemas" does. One field containing it is enough, and an empty needle matches every
// item.
bool SituationalDoaTexts::matches(const SituationalDoaItem &item, const QString &needle) {
    // The Arabic, the merit note and the source are not searched.
    for (const QString *field : {&item.title, &item.situation, &item.translation, &item.latin}) {
        if (field->toLower().contains(needle))
            return true;
    }
    return false;
}

std::vector<SituationalDoaItem> SituationalDoaTexts::filteredDoas(const std::vector<SituationalDoaItem> &all,
                                                                  const QString &moodId, const QString &query) {
    std::vector<SituationalDoaItem> shown;
    const bool searching = !query.trimmed().isEmpty();
    const QString needle = query.toLower();
    for (const SituationalDoaItem &item : all) {
        if (searching ? matches(item, needle) : item.moodId == moodId)
            shown.push_back(item);
    }
    return shown;
}

QString SituationalDoaTexts::copyText(const SituationalDoaItem &item) {
    const QString nl = QStringLiteral("\n");
    return item.title + nl + QStringLiteral("(") + item.situation + QStringLiteral(")") + nl + nl + item.arabic + nl +
           nl + item.latin + nl + nl + QStringLiteral("Artinya:") + nl + QStringLiteral("\"") + item.translation +
           QStringLiteral("\"") + nl + nl + QStringLiteral("Faedah & Sumber:") + nl + item.virtue +
           QStringLiteral(" (") + item.source + QStringLiteral(")") + nl + nl +
           QStringLiteral("Dibagikan dari aplikasi Qalbenta (Doa & Sunnah)") + nl;
}

} // namespace qalbenta
