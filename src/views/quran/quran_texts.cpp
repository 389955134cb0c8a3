/*
 * Builds the texts, playlists and follow decisions of the Quran screens from models and plain
 * values, and keeps no state between calls. Playlist items carry the models' audio ids, and the id
 * readers turn such an id back into numbers: quran-112 is a surah and quran-112-3 a verse in it.
 * An id of another kind yields no number, so callers must test the optional before they use it.
 */
#include "views/quran/quran_texts.h"

#include <algorithm>

namespace qalbenta::QuranTexts {

namespace {

const QString kPrefix = QStringLiteral("quran-");

// A whole number in decimal digits and nothing else.
std::optional<int> wholeNumber(QStringView text) {
    // toInt() alone would also take a sign or surrounding spaces, so each character is tested
    // first. isDigit() accepts digits of other scripts too, hence the bound of 128. Empty text is
    // refused here because all_of is true for an empty range.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    bool ok = false;
    // Digits alone can still overflow: 99999999999 passes the test above but does not fit an int,
    // and ok turns false.
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

const std::vector<std::pair<QString, QString>> &categoryChips() {
    static const std::vector<std::pair<QString, QString>> chips{
        {QStringLiteral("all"), QStringLiteral("Semua Surah")},
        {QStringLiteral("juz_30"), QStringLiteral("Juz 'Amma (Juz 30)")},
        {QStringLiteral("pilihan"), QStringLiteral("Surah Pilihan Harian")},
        {QStringLiteral("short"), QStringLiteral("Surah Pendek Sholat")},
    };
    return chips;
}

QString reciterLabel() { return QString::fromUtf16(kQuranReciterLabel); }

QString surahAudioTitle(const SurahModel &surah) {
    return QStringLiteral("Surah ") + surah.namaLatin + QStringLiteral(" • ") + reciterLabel();
}

QString surahMetaLine(const SurahModel &surah) {
    return surah.arti + QStringLiteral(" • ") + surah.tempatTurun + QStringLiteral(" • ") +
           QString::number(surah.jumlahAyat) + QStringLiteral(" Ayat");
}

QString headerLine(const SurahModel &surah) {
    return quoted(surah.arti) + QStringLiteral(" • ") + surah.tempatTurun + QStringLiteral(" • ") +
           QString::number(surah.jumlahAyat) + QStringLiteral(" Ayat");
}

// Juz 'Amma is tested first, so a surah that is in it and also chosen gets the Juz 'Amma label.
QString groupLabel(const SurahModel &surah) {
    if (surah.isJuzAmma())
        return QStringLiteral("Juz 'Amma (Juz 30)");
    // The asset holds every surah; only a chosen one belongs to a group.
    return surah.category == QLatin1String("pilihan") ? QStringLiteral("Surah Pilihan Harian") : QString();
}

QString audioChipTooltip(const SurahModel &surah, bool playing) {
    if (!surah.isJuzAmma())
        return QStringLiteral("Klik untuk putar audio");
    return playing ? QStringLiteral("Klik untuk jeda • Tahan untuk putar urut dari sini")
                   : QStringLiteral("Klik untuk putar • Tahan untuk putar urut dari sini");
}

QString bannerTitle(int playlistIndex, int playlistLength) {
    return QStringLiteral("PLAY ALL JUZ 'AMMA (%1/%2)").arg(playlistIndex + 1).arg(playlistLength);
}

// Surahs without a recitation leave no gap, so an index in the result may differ from one in the
// argument; indexOfId() finds the right one.
QList<AudioPlaylistItem> juzAmmaPlaylist(const QList<const SurahModel *> &juzAmma) {
    QList<AudioPlaylistItem> items;
    for (const SurahModel *s : juzAmma) {
        if (!s->audioFull || s->audioFull->isEmpty())
            continue;
        items.append({s->audioId(),
                      QStringLiteral("Surah %1 (%2) • ").arg(s->namaLatin).arg(s->nomor) + reciterLabel(),
                      *s->audioFull, std::nullopt});
    }
    return items;
}

QList<AudioPlaylistItem> versePlaylist(const SurahModel &surah) {
    QList<AudioPlaylistItem> items;
    for (const AyahModel &a : surah.ayat) {
        if (!a.audio || a.audio->isEmpty())
            continue;
        items.append({surah.verseAudioId(a.nomorAyat), verseTitle(surah, a.nomorAyat) + QStringLiteral(" • ") + reciterLabel(),
                      *a.audio, std::nullopt});
    }
    return items;
}

// The first match wins. The answer 0 also stands for a missing id and for an empty list, so test
// the list before using it as an index.
int indexOfId(const QList<AudioPlaylistItem> &items, const QString &id) {
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].id == id)
            return i;
    }
    return 0;
}

QString verseTitle(const SurahModel &surah, int nomorAyat) {
    return QStringLiteral("QS. ") + surah.namaLatin + QStringLiteral(" : Ayat ") + QString::number(nomorAyat);
}

std::optional<int> surahOfSurahId(const QString &audioId) {
    if (!audioId.startsWith(kPrefix))
        return std::nullopt;
    // The whole rest must be digits: quran-112 gives 112, while quran-112-3 leaves 112-3 and gives
    // nothing.
    return wholeNumber(QStringView(audioId).mid(kPrefix.size()));
}

bool isSurahItem(const AudioPlaylistItem &item) { return surahOfSurahId(item.id).has_value(); }

bool playlistHoldsSurahItem(const QList<AudioPlaylistItem> &items) {
    return std::any_of(items.begin(), items.end(), [](const AudioPlaylistItem &i) { return isSurahItem(i); });
}

std::optional<int> playlistSurah(bool playlistMode, const std::optional<QString> &audioId) {
    if (!playlistMode || !audioId || !audioId->startsWith(kPrefix))
        return std::nullopt;
    // From quran-112-3 the rest is 112-3, cut at its dash to 112; quran-112 has no dash left and
    // also gives 112.
    QStringView rest = QStringView(*audioId).mid(kPrefix.size());
    if (const auto dash = rest.indexOf(QLatin1Char('-')); dash >= 0)
        rest = rest.left(dash);
    return wholeNumber(rest);
}

// No id keeps the last followed verse. An id outside this surah clears it, and so does the id of
// the whole surah, so that a later return to the same verse scrolls again.
VerseFollow followVerse(const std::optional<QString> &audioId, int nomor, std::optional<int> lastScrolledAyah) {
    if (!audioId)
        return {};
    // The closing dash keeps surahs apart: for surah 1 the prefix is quran-1-, which quran-112-3
    // does not match.
    const QString prefix = kPrefix + QString::number(nomor) + QLatin1Char('-');
    if (!audioId->startsWith(prefix))
        return {VerseFollow::Kind::Clear, 0};
    const QStringList parts = audioId->split(QLatin1Char('-'));
    if (parts.size() < 3)
        return {};
    const auto ayah = wholeNumber(parts[2]);
    if (!ayah || ayah == lastScrolledAyah)
        return {};
    return {VerseFollow::Kind::ScrollTo, *ayah};
}

// Verse 51 of 200 gives 50 / 200 = 0.25. This takes all verses as equally tall, so it is only a
// first guess for scrolling.
double estimatedVerseFraction(int ayah, int verseCount) {
    if (verseCount <= 0)
        return 0;
    return std::clamp(static_cast<double>(ayah - 1) / verseCount, 0.0, 1.0);
}

Neighbours neighbours(const QList<SurahModel> &surahs, int nomor) {
    Neighbours n;
    // Neighbours go by place in the list, not by number plus or minus one: with surahs 1, 36 and
    // 67 loaded, 36 gets the indexes 0 and 2. An unknown number gets neither.
    const auto it = std::find_if(surahs.begin(), surahs.end(), [nomor](const SurahModel &s) { return s.nomor == nomor; });
    if (it == surahs.end())
        return n;
    const int i = static_cast<int>(it - surahs.begin());
    if (i >= 1)
        n.previous = i - 1;
    if (i < surahs.size() - 1)
        n.next = i + 1;
    return n;
}

QString footerCount(int nomor, int loaded) { return QStringLiteral("%1 / %2").arg(nomor).arg(loaded); }

QString toggleLabel(const QString &name, bool on) {
    return name + QStringLiteral(": ") + (on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

QString fontSizeLabel(double size) { return QString::number(static_cast<int>(size)) + QStringLiteral(" pt"); }

QString copyAyahText(const SurahModel &surah, const AyahModel &ayah) {
    return ayah.teksArab + QStringLiteral("\n\n\"") + ayah.teksIndonesia + QStringLiteral("\" (QS. ") + surah.namaLatin +
           QStringLiteral(" [%1]: %2)").arg(surah.nomor).arg(ayah.nomorAyat) +
           QStringLiteral("\n\nDibagikan melalui aplikasi Qalbenta\n");
}

QString copyAyahSnack(const SurahModel &surah, const AyahModel &ayah) {
    return QStringLiteral("Ayat %1 Surah ").arg(ayah.nomorAyat) + surah.namaLatin + QStringLiteral(" berhasil disalin");
}

// Verses come in stored order, each as its number and Arabic text, the quoted translation and an
// empty line, whatever the reader's display settings are.
QString copyFullSurahText(const SurahModel &surah) {
    QString text = QStringLiteral("Surah ") + surah.namaLatin + QStringLiteral(" (") + surah.nama + QStringLiteral(")\n");
    text += surah.arti + QStringLiteral(" • ") + QString::number(surah.jumlahAyat) + QStringLiteral(" Ayat • ") +
            surah.tempatTurun + QLatin1Char('\n');
    text += QLatin1Char('\n');
    for (const AyahModel &a : surah.ayat) {
        text += QStringLiteral("(%1) ").arg(a.nomorAyat) + a.teksArab + QLatin1Char('\n');
        text += quoted(a.teksIndonesia) + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    text += QStringLiteral("Dibaca di aplikasi Qalbenta\n");
    return text;
}

QString copyFullSurahSnack(const SurahModel &surah) {
    return QStringLiteral("Seluruh ayat Surah ") + surah.namaLatin + QStringLiteral(" berhasil disalin");
}

} // namespace qalbenta::QuranTexts
