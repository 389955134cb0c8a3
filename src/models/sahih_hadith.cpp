/*
 * Builds the share message as a list of lines joined by newlines, where each empty entry becomes a
 * blank line between blocks.
 */
#include "models/sahih_hadith.h"

#include "platform/deployment.h"

#include <QStringList>

namespace qalbenta {

QString SahihHadith::toShareText() const {
    // Title and theme go into one arg call, so a "%2" inside the title is not replaced.
    return QStringList{
        QStringLiteral("📜 *MUTIARA HADITS SHAHIH PILIHAN*"),
        QStringLiteral("*%1* (%2)").arg(title, theme),
        QString(),
        arabic,
        QString(),
        QStringLiteral("_\"%1\"_").arg(translation),
        QString(),
        QStringLiteral("\U0001F399\uFE0F Perawi: ") + narrator,
        QStringLiteral("📚 Sumber: *%1*").arg(source),
        QStringLiteral("💡 Faidah: ") + lesson,
        QString(),
        QStringLiteral("— Dibagikan via Aplikasi *Qalbenta* (%1)").arg(Deployment::value(DeploymentKey::Website)),
    }
        .join(QLatin1Char('\n'));
}

} // namespace qalbenta
