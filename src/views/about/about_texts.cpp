/*
 * Builds the page's texts that contain a value; donationConnecting() formats its amount through
 * rupiah(), so the chips and the message show it alike.
 */
#include "views/about/about_texts.h"

#include "core/services/update_service.h"

namespace qalbenta::AboutTexts {

QString versionChip() {
    return QStringLiteral("Versi %1 • Build %2").arg(QString::fromLatin1(kAppVersion)).arg(kAppBuildNumber);
}

QString rupiah(int amount) {
    const QString digits = QString::number(amount);
    QString grouped;
    // A dot goes in where the digits still to come are a multiple of three: for 250000 that is at
    // i = 3, giving "250.000". The i > 0 test keeps a dot from leading the number.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits[i];
    }
    return QStringLiteral("Rp ") + grouped;
}

QString donationConnecting(int amount) {
    return QStringLiteral("Menghubungkan ke iPaymu Gateway untuk donasi ") + rupiah(amount) + QStringLiteral("...");
}

QString ratingLabel(int rating) {
    switch (rating) {
    case 5: return QStringLiteral("Sangat Bermanfaat & Membantu (5 Bintang)");
    case 4: return QStringLiteral("Bagus Sekali (4 Bintang)");
    case 3: return QStringLiteral("Cukup Baik (3 Bintang)");
    // Ratings 1 and 2 share this wording and differ in the number.
    default: return QStringLiteral("Perlu Ditingkatkan (%1 Bintang)").arg(rating);
    }
}

QString starName(int stars) { return QStringLiteral("%1 Bintang").arg(stars); }

} // namespace qalbenta::AboutTexts
