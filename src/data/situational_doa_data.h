#pragma once

#include <QString>

#include <vector>

namespace qalbenta {

// A state of mind the prayers are grouped by.
struct SituationalMood {
    QString id;
    QString label;
    QString emoji;
    QString description;
};

// One prayer for a situation. practiceTip is kept with the record although
// no screen shows it.
struct SituationalDoaItem {
    QString id;
    QString moodId;
    QString title;
    QString situation;
    QString arabic;
    QString latin;
    QString translation;
    QString virtue;
    QString source;
    QString practiceTip;
    QString audioUrl;
};

// The built-in moods and their prayers, in the order they are shown.
struct SituationalDoaData {
    [[nodiscard]] static const std::vector<SituationalMood> &moods();
    // Built at each call: the recitation addresses follow the deployment
    // settings in force.
    [[nodiscard]] static std::vector<SituationalDoaItem> doas();
};

} // namespace qalbenta
