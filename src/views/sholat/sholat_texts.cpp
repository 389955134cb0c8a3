/*
 * Computes the salat guide's search results, share text, font sizes and messages as pure functions
 * that hold no state and touch no widget. A search goes through searchQuery first, since the
 * matching does not trim, and then through filterList, which puts each record of the wanted
 * category to matchesSearch.
 */
#include "views/sholat/sholat_texts.h"

namespace qalbenta {

QString SholatTexts::searchQuery(const QString &fieldText) {
    return fieldText.trimmed();
}

bool SholatTexts::matchesSearch(const SholatModel &record, const QString &query) {
    if (query.isEmpty())
        return true;
    const QString q = query.toLower();
    // Taking addresses avoids four string copies and works only while these accessors return
    // references. The query must occur whole within one field; words spread over two fields do not
    // match.
    for (const QString *field : {&record.title(), &record.subtitle(), &record.translation(), &record.latin()}) {
        if (field->toLower().contains(q))
            return true;
    }
    return false;
}

std::vector<SholatModel> SholatTexts::filterList(const std::vector<SholatModel> &all, SholatCategory category,
                                                 const QString &query) {
    std::vector<SholatModel> out;
    for (const SholatModel &r : all) {
        // Matches are copied out, so the result stays valid after the full list is gone.
        if (r.category() == category && matchesSearch(r, query))
            out.push_back(r);
    }
    return out;
}

QString SholatTexts::shareText(const SholatModel &r) {
    QString first = r.title();
    if (!r.subtitle().isEmpty())
        first += QStringLiteral(" (") + r.subtitle() + QLatin1Char(')');
    // The empty strings become blank lines once joined.
    const QStringList lines{
        first,
        QStringLiteral("Kategori: ") + sholatCategoryLabel(r.category()),
        QString(),
        r.arabic(),
        QString(),
        QStringLiteral("Artinya:"),
        QLatin1Char('"') + r.translation() + QLatin1Char('"'),
        QString(),
        QStringLiteral("Tata Cara Sesuai Sunnah:"),
        r.howTo(),
        QString(),
        QStringLiteral("Rujukan:"),
        r.evidence(),
        QString(),
        QStringLiteral("Dibagikan melalui aplikasi Qalbenta \u2014 Zikir & Ibadah Sunnah Shahih"),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

double SholatTexts::largerArabicSize(double size) {
    // From 26, steps of 2 land exactly on 40 going up and on 20 going down, so testing before the
    // step is enough.
    return size < kArabicMaxSize ? size + 2 : size;
}

double SholatTexts::smallerArabicSize(double size) {
    return size > kArabicMinSize ? size - 2 : size;
}

QString SholatTexts::downloadSucceeded(const QString &title) {
    return QStringLiteral("Audio \"") + title + QStringLiteral("\" (suara laki-laki) berhasil diunduh.");
}

QString SholatTexts::downloadFailed() {
    return QStringLiteral("Gagal mengunduh audio. Periksa koneksi internet.");
}

} // namespace qalbenta
