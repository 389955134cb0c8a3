/*
 * Counts the repetitions of a dhikr up to its target and gives the progress as a fraction.
 */
#include "models/zikir_model.h"

#include <algorithm>

namespace qalbenta {

QString zikirTimeWord(ZikirTime time) {
    return time == ZikirTime::morning ? QStringLiteral("morning") : QStringLiteral("evening");
}

ZikirModel::ZikirModel(QString id, QString title, QString arabic, QString latin, QString translation, QString virtue,
                       QString source, int targetCount, std::optional<QString> assetPath, QString audioUrl)
    : id_(std::move(id)), title_(std::move(title)), arabic_(std::move(arabic)), latin_(std::move(latin)),
      translation_(std::move(translation)), virtue_(std::move(virtue)), source_(std::move(source)),
      targetCount_(targetCount), assetPath_(std::move(assetPath)), audioUrl_(std::move(audioUrl)) {}

double ZikirModel::progress() const {
    if (targetCount_ < 1)
        return 0;
    // The cast avoids integer division: 11 of 33 gives about 0.33, not 0. A restored count may lie
    // outside the target's range, hence the clamp.
    return std::clamp(static_cast<double>(currentCount_) / targetCount_, 0.0, 1.0);
}

// A count already at or past the target stays as it is.
void ZikirModel::increment() {
    if (currentCount_ < targetCount_)
        ++currentCount_;
}

} // namespace qalbenta
