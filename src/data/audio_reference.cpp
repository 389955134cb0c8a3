/*
 * Builds a recording's web address from a short reference of the form kind:number or
 * verse:number:number. The kind and the count of parts choose the host and path, and the numbers
 * are checked along the way. One bad number empties the whole result.
 */
#include "data/audio_reference.h"

#include "platform/deployment.h"

#include <QStringList>

namespace qalbenta {
namespace {

// Pads 2 to "002"; a longer number keeps all its digits.
QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace

QString audioUrlForReference(const QString &reference) {
    const QStringList parts = reference.split(QLatin1Char(':'));
    bool ok = true;
    // Failures add up in ok, so a good second number cannot hide a bad first one. Zero, negative
    // and non-numeric parts fail.
    auto number = [&](int i) {
        bool good = false;
        const int n = parts.value(i).toInt(&good);
        ok = ok && good && n > 0;
        return n;
    };
    QString url;
    if (parts.size() == 2 && parts[0] == QLatin1String("dua")) {
        const int item = number(1);
        url = Deployment::origin(DeploymentKey::DuaAudioHost) + QStringLiteral("/audio/ar/%1.mp3").arg(item);
    } else if (parts.size() == 2 && parts[0] == QLatin1String("surah")) {
        const int surah = number(1);
        url = Deployment::origin(DeploymentKey::SurahAudioHost) + QStringLiteral("/quran/") +
              Deployment::value(DeploymentKey::SurahReciter) + QLatin1Char('/') + threeDigits(surah) +
              QStringLiteral(".mp3");
    } else if (parts.size() == 3 && parts[0] == QLatin1String("verse")) {
        const int surah = number(1);
        const int verse = number(2);
        url = Deployment::origin(DeploymentKey::VerseAudioHost) + QStringLiteral("/data/") +
              Deployment::value(DeploymentKey::VerseReciter) + QLatin1Char('/') + threeDigits(surah) +
              threeDigits(verse) + QStringLiteral(".mp3");
    } else {
        return {};
    }
    // "verse:2:255" ends in "002255.mp3", while "verse:2:x" builds an address that is dropped
    // here.
    return ok ? url : QString();
}

} // namespace qalbenta
