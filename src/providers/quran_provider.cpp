/*
 * Loads the surahs from a JSON asset on worker threads, restores the reading settings, and answers
 * filtered views of the list. The loader first cuts the text into one span per surah and parses
 * these in parallel; text that the cutter cannot split goes through a single sequential parse
 * instead. Failures travel back as text in the result, and only loadQuranData, once resumed, puts
 * the surahs into the provider. The views hand out pointers into that one list rather than copies.
 * Setters change the state, notify, and then store what persists.
 */
#include "providers/quran_provider.h"

#include "core/utils/launch.h"
#include "platform/preferences.h"

#include <qcoro/qcorofuture.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace qalbenta {
namespace {

// An empty error with no surahs means valid JSON of another shape; a filled error means that
// opening, parsing or building failed.
struct LoadResult {
    std::optional<QList<SurahModel>> surahs; // none: the top level was not an array
    QString error;
};

using Span = std::pair<const char *, const char *>;

// The elements of a top-level array, found by a scan that follows only strings
// and brackets. None when the text is not plainly an array; the full parser
// then gives the verdict and its message.
std::optional<QList<Span>> topLevelElements(const QByteArray &bytes) {
    // The spans point into this buffer without copying, so the caller must keep bytes alive and
    // unchanged while it uses them.
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    const auto skipSpace = [&] {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    };
    // Called with p on the closing bracket. Only white space may follow it, so "[1] x" is refused
    // here and left to the full parser.
    const auto closed = [&]() -> bool {
        ++p;
        skipSpace();
        return p == end;
    };
    skipSpace();
    if (p == end || *p != '[')
        return std::nullopt;
    ++p;
    skipSpace();
    QList<Span> out;
    if (p < end && *p == ']')
        return closed() ? std::optional(out) : std::nullopt;
    while (p < end) {
        skipSpace();
        const char *const start = p;
        // Counts the brackets opened inside the current element. In [{"a":"],"},{}] the quoted
        // bracket and comma are passed over as string text, the comma at depth 0 ends the first
        // span, and the bracket at depth 0 ends the second.
        int depth = 0;
        bool inString = false;
        for (; p < end; ++p) {
            const char c = *p;
            if (inString) {
                // An escape takes the next character with it, so an escaped quote does not end the
                // string.
                if (c == '\\' && p + 1 < end)
                    ++p;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                // Both kinds of bracket share one counter. A mismatched pair such as {] gets
                // through the scan and fails when its element is parsed.
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        // The text ran out inside an element, so the outer array was never closed.
        if (p == end)
            return std::nullopt;
        // The span can be empty, as after the comma in [1,]; parsing it then fails in buildSurah,
        // which gives the error.
        out.append(Span(start, p));
        if (*p == ']')
            return closed() ? std::optional(out) : std::nullopt;
        ++p;
    }
    return std::nullopt;
}

struct Built {
    std::optional<SurahModel> surah;
    QString error;
};

// Runs on pool threads. Exceptions are turned into text here, because QtConcurrent would pass on a
// standard exception as a QUnhandledException and what() would lose the parser's message.
Built buildSurah(const Span &element) {
    try {
        return {SurahModel::fromJson(nlohmann::ordered_json::parse(element.first, element.second)), {}};
    } catch (const std::exception &e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

// One pass of the whole text; each surah is built as soon as its object ends
// and dropped from the document, so the text is never held twice.
LoadResult readSequentially(const QByteArray &bytes) {
    LoadResult result;
    bool isArray = false;
    QList<SurahModel> surahs;
    using Event = nlohmann::ordered_json::parse_event_t;
    // The outer array opens at depth 0 and its direct elements sit at depth 1. Anything deeper is
    // kept, so that a surah is complete when its object_end arrives; if the top level is not an
    // array, everything is kept and no surah is built.
    const auto keepOrBuild = [&](int depth, Event event, nlohmann::ordered_json &parsed) {
        if (depth == 0 && event == Event::array_start)
            isArray = true;
        if (!isArray || depth != 1)
            return true;
        if (event == Event::object_end) {
            surahs.append(SurahModel::fromJson(parsed));
            return false;
        }
        // Without this, a number or a nested array among the surahs would be passed over silently.
        if (event == Event::value || event == Event::array_start)
            throw std::runtime_error("a surah is not an object");
        return true;
    };
    const auto rest = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), keepOrBuild);
    if (isArray)
        result.surahs = std::move(surahs);
    return result;
}

// Runs on a worker thread and touches no object of the loop, so the screens
// never wait on the 4 MB text. The surahs are parsed side by side: one pass
// alone takes most of the time the list may take to appear.
LoadResult readAsset(const QString &path) {
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("cannot open %1: %2")
                                         .arg(QDir::toNativeSeparators(path), file.errorString())
                                         .toStdString());
        const QByteArray bytes = file.readAll();
        const std::optional<QList<Span>> elements = topLevelElements(bytes);
        if (!elements)
            return readSequentially(bytes);
        // Results come back in the order of the spans, whichever thread ends first. The call
        // blocks until all are done, which keeps bytes alive for as long as the spans are read.
        QList<Built> built = QtConcurrent::blockingMapped(*elements, buildSurah);
        QList<SurahModel> surahs;
        surahs.reserve(built.size());
        for (Built &one : built) {
            // One bad surah fails the whole load, and the error reported is the first in asset
            // order, not in time.
            if (!one.surah)
                throw std::runtime_error(one.error.toStdString());
            surahs.append(std::move(*one.surah));
        }
        return {std::move(surahs), {}};
    } catch (const std::exception &e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

struct SizeRange {
    double low, high;
};

// The reader's sliders bound the sizes; a stored size past them is brought back in.
constexpr SizeRange kArabicRange{20, 44};
constexpr SizeRange kSmallTextRange{11, 20};

void logSettingsError(const QString &what) {
    qWarning().noquote() << QStringLiteral("Error loading quran settings: ") + what;
}

} // namespace

QuranProvider::QuranProvider(Preferences &preferences, QString assetFolder, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), assetFolder_(std::move(assetFolder)) {
    launch(initSettings(), "Error loading quran settings:");
    launch(loadQuranData(), "Error parsing assets/data/quran_data.json:");
}

// Nothing is awaited here, so once started it runs to its end in one go and listeners hear of all
// five settings together.
QCoro::Task<void> QuranProvider::initSettings() {
    // Each key is read on its own, so one bad value costs only its own setting.
    const auto flag = [this](const char *key, bool fallback) {
        const std::optional<Json> stored = preferences_.value(key);
        // A missing or null value is the normal first start and falls back without a warning; a
        // value of the wrong type is logged.
        if (!stored || stored->is_null())
            return fallback;
        if (!stored->is_boolean()) {
            logSettingsError(QStringLiteral("\"%1\" is not a boolean: %2")
                                 .arg(QString::fromLatin1(key), QString::fromStdString(stored->dump())));
            return fallback;
        }
        return stored->get<bool>();
    };
    const auto size = [this](const char *key, double fallback, SizeRange range) {
        const std::optional<Json> stored = preferences_.value(key);
        if (!stored || stored->is_null())
            return fallback;
        if (!stored->is_number() || !std::isfinite(stored->get<double>())) {
            logSettingsError(QStringLiteral("\"%1\" is not a number: %2")
                                 .arg(QString::fromLatin1(key), QString::fromStdString(stored->dump())));
            return fallback;
        }
        // A stored Arabic size of 60 becomes 44 and a Latin size of 5 becomes 11. The finite check
        // has to come first, since clamp lets NaN through.
        return std::clamp(stored->get<double>(), range.low, range.high);
    };
    showLatin_ = flag(kShowLatinKey, true);
    showTranslation_ = flag(kShowTranslationKey, true);
    arabicFontSize_ = size(kArabicFontSizeKey, 26, kArabicRange);
    latinFontSize_ = size(kLatinFontSizeKey, 13, kSmallTextRange);
    translationFontSize_ = size(kTranslationFontSizeKey, 13, kSmallTextRange);
    notifyListeners();
    co_return;
}

QCoro::Task<void> QuranProvider::loadQuranData() {
    // Taken before the wait, as the provider may be destroyed while the worker reads. After the
    // co_await no member may be touched until the token has been checked.
    const LifeToken token = alive();
    isLoading_ = true;
    notifyListeners();
    const QString path = QDir(assetFolder_).filePath(QString::fromLatin1(kAssetKey));
    LoadResult result = co_await QtConcurrent::run(readAsset, path);
    if (!token)
        co_return;
    if (!result.error.isEmpty())
        qWarning().noquote() << QStringLiteral("Error parsing assets/data/quran_data.json: ") + result.error;
    else if (result.surahs)
        surahs_ = std::move(*result.surahs);
    // Cleared after a failure too, so that the screens stop waiting; surahs_ then keeps what it
    // held before.
    isLoading_ = false;
    notifyListeners();
}

// The pointers lead into surahs_ and hold only until loadQuranData replaces that list, so callers
// should ask again after a notification rather than keep them.
QList<const SurahModel *> QuranProvider::filteredSurahs() const {
    const auto passesCategory = [this](const SurahModel &surah) {
        if (selectedCategory_ == QLatin1String("juz_30"))
            return surah.isJuzAmma();
        if (selectedCategory_ == QLatin1String("pilihan"))
            return surah.category == QLatin1String("pilihan");
        if (selectedCategory_ == QLatin1String("short"))
            return surah.nomor >= 93 && surah.nomor <= 114;
        // Any other id, such as the initial "all", lets every surah through.
        return true;
    };
    // The needle is lower-cased, then trimmed; only an empty query skips the search.
    const QString needle = searchQuery_.toLower().trimmed();
    QList<const SurahModel *> out;
    for (const SurahModel &surah : surahs_) {
        if (!passesCategory(surah))
            continue;
        // Names and meaning match on a part, the number only as a whole: "36" finds surah 36, but
        // "3" does not find it by number. A query of spaces gives an empty needle, which every
        // name contains, so nothing is filtered out.
        if (!searchQuery_.isEmpty() && !surah.namaLatin.toLower().contains(needle) &&
            !surah.arti.toLower().contains(needle) && QString::number(surah.nomor) != needle &&
            !surah.nama.contains(needle))
            continue;
        out.append(&surah);
    }
    return out;
}

QList<const SurahModel *> QuranProvider::juzAmmaSurahs() const {
    QList<const SurahModel *> out;
    for (const SurahModel &surah : surahs_) {
        if (surah.isJuzAmma())
            out.append(&surah);
    }
    // The stable sort leaves surahs with equal numbers in asset order.
    std::stable_sort(out.begin(), out.end(),
                     [](const SurahModel *a, const SurahModel *b) { return a->nomor < b->nomor; });
    return out;
}

const SurahModel *QuranProvider::surahByNumber(int nomor) const {
    for (const SurahModel &surah : surahs_) {
        if (surah.nomor == nomor)
            return &surah;
    }
    return nullptr;
}

void QuranProvider::setCategory(const QString &id) {
    selectedCategory_ = id;
    notifyListeners();
}

void QuranProvider::setSearchQuery(const QString &text) {
    searchQuery_ = text;
    notifyListeners();
}

void QuranProvider::clearSearch() {
    searchQuery_.clear();
    notifyListeners();
}

QCoro::Task<void> QuranProvider::toggleLatin() {
    showLatin_ = !showLatin_;
    // Listeners are told before the preference is written, so the screen does not wait on storage.
    notifyListeners();
    preferences_.setBoolean(kShowLatinKey, showLatin_);
    co_return;
}

QCoro::Task<void> QuranProvider::toggleTranslation() {
    showTranslation_ = !showTranslation_;
    notifyListeners();
    preferences_.setBoolean(kShowTranslationKey, showTranslation_);
    co_return;
}

QCoro::Task<void> QuranProvider::updateFontSizes(std::optional<double> arabic, std::optional<double> latin,
                                                 std::optional<double> translation) {
    // Only the sizes passed in are changed and stored; an absent one keeps both its current and
    // its stored value.
    if (arabic)
        arabicFontSize_ = *arabic;
    if (latin)
        latinFontSize_ = *latin;
    if (translation)
        translationFontSize_ = *translation;
    notifyListeners();
    if (arabic)
        preferences_.setReal(kArabicFontSizeKey, *arabic);
    if (latin)
        preferences_.setReal(kLatinFontSizeKey, *latin);
    if (translation)
        preferences_.setReal(kTranslationFontSizeKey, *translation);
    co_return;
}

} // namespace qalbenta
