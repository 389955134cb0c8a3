#pragma once

#include <QString>

namespace qalbenta {

// One hadith of the home's daily card. Every field is filled; the
// transliteration is kept with the record but neither shown nor shared.
struct SahihHadith {
    int id = 0;
    QString title;
    QString theme;
    QString arabic;
    QString latin;
    QString translation;
    QString narrator;
    QString source; // "HR. ..." ending with the grade in parentheses
    QString lesson;

    // The text for chat services, whose asterisks and underscores mark
    // bold and italic.
    [[nodiscard]] QString toShareText() const;

    friend bool operator==(const SahihHadith &, const SahihHadith &) = default;
};

} // namespace qalbenta
