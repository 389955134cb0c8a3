/*
 * Turns the chapter files 1.json to 114.json and a file of notes into one JSON array of surah
 * records, each holding its verses. buildQuranAsset drives the run: it loads the notes once, then
 * for each surah reads the chapter, cleans its translations, looks up name, meaning and category,
 * and adds the Arabic, the Latin reading and the audio paths. Translations are cleaned a whole
 * surah at a time, because the mark that closes a verse depends on the verse after it and on a
 * quotation still open from before. The lookup tables are constant, and bad input ends the build
 * with an exception instead of a partial array.
 */
#include "quran_asset.h"

#include "latin.h"
#include "quran_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

// Only the plain space counts; a tab or a line break is treated as text by the helpers that use
// this.
bool isSpace(char c) {
    return c == ' ';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// A letter or the lead byte of a non-ASCII character (the translation's
// transliterated names use ā, ṣ, ḥ ...).
bool startsWord(char c) {
    // The cast keeps bytes above 0x7F from reaching isalnum as negative values, which is
    // undefined. Continuation bytes (0x80 to 0xBF) stay below the 0xC0 limit, so only the first
    // byte of a multi-byte character passes it.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || u >= 0xC0;
}

// Footnote numbers stand right after a word or a mark as "6)" or " 34)".
std::string dropFootnotes(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        // j runs past the digits while i stays on the first. A number counts as a footnote only if
        // ")" comes directly after it, so "12 bulan" is copied through unchanged.
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > i && j < text.size() && text[j] == ')') {
            // The space before the number goes too, so "kata 34), lalu" becomes "kata, lalu" with
            // no gap before the comma.
            while (!out.empty() && isSpace(out.back()))
                out.pop_back();
            // "kata6)yang" needs a space put in to keep the words apart. In "kata 6) yang" the
            // text's own space follows the bracket and is copied by the next round, so none is
            // added.
            const size_t next = j + 1;
            if (!out.empty() && next < text.size() && startsWord(text[next]))
                out += ' ';
            i = next;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

// The package writes some hamzas as a backtick (Rā`, Ya`jūj, Saba`); an
// apostrophe is the mark the rest of the text uses, and it keeps every word.
std::string apostrophes(std::string text) {
    std::replace(text.begin(), text.end(), '`', '\'');
    return text;
}

// Removes every "(" that no ")" closes, with the space it leaves doubled.
std::string dropUnmatchedParens(const std::string &text) {
    // A stack of the "(" still waiting for a partner. Each ")" takes the latest one, so in "(a
    // (b)" the inner pair stays and the outer "(" is dropped. A ")" that finds the stack empty is
    // kept as text.
    std::vector<size_t> open;
    std::vector<bool> drop(text.size(), false);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            open.push_back(i);
        else if (text[i] == ')' && !open.empty())
            open.pop_back();
    }
    for (size_t i : open)
        drop[i] = true;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (drop[i])
            continue;
        // This runs for every text, whether or not a bracket was dropped: leading spaces go and
        // runs of spaces become one. With the trim below, cleanTranslations can rely on the last
        // character not being a space.
        if (isSpace(text[i]) && (out.empty() || isSpace(out.back())))
            continue;
        out += text[i];
    }
    while (!out.empty() && isSpace(out.back()))
        out.pop_back();
    return out;
}

// An opening quote follows a space, a bracket or a mark that introduces speech.
bool opensQuote(const std::string &text, size_t at) {
    // The choice rests on the single byte before the mark, so a mark after a letter, a full stop
    // or a ")" counts as closing.
    if (at == 0)
        return true;
    const char before = text[at - 1];
    return before == ' ' || before == '(' || before == ',' || before == ':' || before == ';';
}

// Returns whether a quotation is open after this text. Each mark sets the state afresh, so the
// last one decides, and a text without marks passes on the state it was given.
bool endsInQuote(const std::string &text, bool inQuote) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '"')
            inQuote = opensQuote(text, i);
    return inQuote;
}

// A speech that goes on into the next verse closes there, with that verse's
// first quotation mark. A mark right after the verse's first word is an answer
// that lost its opening mark (3:125 "Ya" (cukup)), not the end of this speech.
bool closesQuote(const std::string &next) {
    // The space must come before the mark, which shows that more than one word precedes it. With
    // no space at all, find gives npos, which is never below a found position, so the answer is
    // false.
    const size_t at = next.find('"');
    return at != std::string::npos && !opensQuote(next, at) && next.find(' ') < at;
}

// Whether the verse's text goes on in the next verse: a sentence split across
// verses carries on in lower case.
bool carriesOn(const std::string &next) {
    size_t i = 0;
    // Leading brackets, quotes and spaces hide the first letter, so they are skipped before its
    // case is tested.
    while (i < next.size() && (next[i] == '(' || next[i] == '"' || next[i] == '\'' || isSpace(next[i])))
        ++i;
    if (i >= next.size())
        return false;
    const auto u = static_cast<unsigned char>(next[i]);
    if (u < 0x80)
        return std::islower(u) != 0;
    // ā ī ū (Latin Extended-A) and ḥ ṣ ḍ ṭ ẓ (Extended Additional): lower case is odd.
    char32_t c = 0;
    // Decodes one UTF-8 character of two or three bytes. "ā" is C4 81, giving 0x101, which is odd
    // and so lower case; "Ā" is 0x100. Any other lead byte, or a character cut short, leaves c at
    // 0 and the answer false.
    if ((u >> 5) == 6 && i + 1 < next.size())
        c = static_cast<char32_t>(((u & 0x1F) << 6) | (static_cast<unsigned char>(next[i + 1]) & 0x3F));
    else if ((u >> 4) == 14 && i + 2 < next.size())
        c = static_cast<char32_t>(((u & 0x0F) << 12) | ((static_cast<unsigned char>(next[i + 1]) & 0x3F) << 6) |
                                  (static_cast<unsigned char>(next[i + 2]) & 0x3F));
    return ((c >= 0x100 && c <= 0x17F) || (c >= 0x1E00 && c <= 0x1EFF)) && (c % 2 == 1);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return s;
}

// The mark that closes the verse's last sentence: a question by its opening
// word, a call ("Wahai Ibrahim") by its vocative, else a full stop.
char closingMark(const std::string &text, bool inQuote) {
    // The last sentence starts after the last closing mark, or at the quotation still open.
    size_t start = 0;
    // A closing mark moves the start only when a space follows it, past any quotes or brackets.
    // One at the very end therefore leaves the sentence before it as the last one. An opening
    // quote moves the start as well: in a text ending with "Apakah kamu tahu inside an open
    // quotation, the words read are "apakah" and "kamu".
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == '?' || c == '!') {
            size_t j = i + 1;
            while (j < text.size() && (text[j] == '"' || text[j] == '\'' || text[j] == ')'))
                ++j;
            if (j < text.size() && isSpace(text[j]))
                start = j;
        } else if (c == '"' && inQuote && opensQuote(text, i)) {
            start = i + 1;
        }
    }
    std::vector<std::string> words;
    std::string word;
    // Two words are enough, since a joining word may stand before the question word. The character
    // after a word ends it whatever it is, so "Dan, apakah" still gives both words; between words
    // only a space, "(" or a quote may stand, and anything else stops the search.
    for (size_t i = start; i < text.size() && words.size() < 2; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (std::isalpha(u) != 0) {
            word += text[i];
        } else if (!word.empty()) {
            words.push_back(lower(word));
            word.clear();
        } else if (u != ' ' && u != '(' && u != '"') {
            break;
        }
    }
    // A word that runs up to the end of the text has no character after it to store it, so it is
    // added here.
    if (!word.empty() && words.size() < 2)
        words.push_back(lower(word));
    static const std::array<const char *, 5> joins = {"dan", "maka", "lalu", "atau", "kemudian"};
    static const std::array<const char *, 23> asks = {
        "apakah",    "adakah",    "bukankah", "tidakkah",  "mengapa",  "siapakah",    "bagaimana", "bagaimanakah",
        "ataukah",   "pantaskah", "samakah",  "maukah",    "kapankah", "kamukah",     "sudahkah",  "dapatkah",
        "engkaukah", "inikah",    "manakah",  "berapakah", "patutkah", "bersediakah", "kenapa"};
    auto in = [](const auto &list, const std::string &w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    if (words.empty())
        return '.';
    // "Maka apakah kamu" is a question because "maka" is a joining word and "apakah" follows.
    // "Mereka apakah" is not, as the first word is in neither list.
    if (in(asks, words[0]) || (words.size() > 1 && in(joins, words[0]) && in(asks, words[1])))
        return '?';
    return words[0] == "wahai" || words[0] == "hai" ? '!' : '.';
}

nlohmann::json readChapter(const std::filesystem::path &dir, int surah) {
    const auto path = dir / (std::to_string(surah) + ".json");
    std::ifstream in(path);
    // Checked before parsing so that the error names the file.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return nlohmann::json::parse(in);
}

std::string padded(int n, int width) {
    std::string s = std::to_string(n);
    // padded(5, 3) gives "005". A number wider than the width is returned whole: max holds the
    // count of zeros at 0, where a negative one would turn into a huge size_t.
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

// Maps each surah number to its note with the source in brackets after it. An absent field, an
// empty text or source, or a second note for one surah throws, so no note silently replaces
// another.
std::map<int, std::string> readNotes(const std::filesystem::path &file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::map<int, std::string> notes;
    for (const auto &record : nlohmann::ordered_json::parse(in)) {
        const int surah = record.at("nomor").get<int>();
        const auto text = record.at("fadhilah").get<std::string>();
        const auto source = record.at("sumber").get<std::string>();
        if (text.empty() || source.empty())
            throw std::runtime_error("note of surah " + std::to_string(surah) + " lacks its text or its source");
        if (!notes.emplace(surah, text + " (" + source + ")").second)
            throw std::runtime_error("two notes for surah " + std::to_string(surah));
    }
    return notes;
}

} // namespace

std::vector<std::string> cleanTranslations(const std::vector<std::string> &verses) {
    std::vector<std::string> out;
    out.reserve(verses.size());
    // Every verse is cleaned before any is closed, since the loop below looks ahead at out[i + 1].
    // Footnotes go before brackets: in "(a 6) b" the footnote's ")" would otherwise pair with the
    // "(" and then vanish, leaving that "(" open.
    for (const auto &v : verses)
        out.push_back(dropUnmatchedParens(dropFootnotes(apostrophes(v))));
    bool inQuote = false;
    for (size_t i = 0; i < out.size(); ++i) {
        std::string &text = out[i];
        // The state carries over from verse to verse, so it is updated even for verses that the
        // checks below leave unchanged.
        inQuote = endsInQuote(text, inQuote);
        if (text.empty())
            continue;
        const char last = text.back();
        if (last == '.' || last == '?' || last == '!' || last == ',' || last == ';' || last == ':' || last == '"')
            continue;
        // A sentence running on takes a comma, and an open quotation stays open with it. The last
        // verse has no successor and always goes on to a closing mark.
        if (i + 1 < out.size() && carriesOn(out[i + 1])) {
            text += ',';
            continue;
        }
        text += closingMark(text, inQuote);
        // The sentence mark goes inside the quotation: an open speech ending in "Apakah kamu tahu"
        // becomes "Apakah kamu tahu?" and then gets its closing quote. None is added when the next
        // verse closes the speech itself. Clearing inQuote stops the following verse from getting
        // a second closing quote.
        if (inQuote && !(i + 1 < out.size() && closesQuote(out[i + 1]))) {
            text += '"';
            inQuote = false;
        }
    }
    return out;
}

std::string surahMeaning(int surah, const std::string &packageMeaning) {
    // Typing errors in the package's meanings, checked against the printed list.
    static const std::map<int, std::string> mended = {
        {34, "Saba'"},
        {36, "Yasin"},
        {46, "Bukit-bukit Pasir"},
        {62, "Hari Jum'at"},
        {77, "Malaikat-malaikat yang Diutus"},
    };
    // A listed surah ignores the package's meaning entirely; any other number returns it as passed
    // in.
    const auto it = mended.find(surah);
    return it == mended.end() ? packageMeaning : it->second;
}

std::string surahName(int surah) {
    // The Ministry of Religious Affairs' spelling, which an Indonesian reader
    // types into the search; the package follows an English convention. The
    // ‘ is the ain and ' the hamza, as the Ministry writes them.
    static const std::array<const char *, 114> names = {
        "Al-Fatihah",  "Al-Baqarah",   "Ali ‘Imran",   "An-Nisa'",      "Al-Ma'idah",   "Al-An‘am",      "Al-A‘raf",
        "Al-Anfal",    "At-Taubah",    "Yunus",        "Hud",           "Yusuf",        "Ar-Ra‘d",       "Ibrahim",
        "Al-Hijr",     "An-Nahl",      "Al-Isra'",     "Al-Kahf",       "Maryam",       "Taha",          "Al-Anbiya'",
        "Al-Hajj",     "Al-Mu'minun",  "An-Nur",       "Al-Furqan",     "Asy-Syu‘ara'", "An-Naml",       "Al-Qasas",
        "Al-‘Ankabut", "Ar-Rum",       "Luqman",       "As-Sajdah",     "Al-Ahzab",     "Saba'",         "Fatir",
        "Yasin",       "As-Saffat",    "Sad",          "Az-Zumar",      "Gafir",        "Fussilat",      "Asy-Syura",
        "Az-Zukhruf",  "Ad-Dukhan",    "Al-Jasiyah",   "Al-Ahqaf",      "Muhammad",     "Al-Fath",       "Al-Hujurat",
        "Qaf",         "Az-Zariyat",   "At-Tur",       "An-Najm",       "Al-Qamar",     "Ar-Rahman",     "Al-Waqi‘ah",
        "Al-Hadid",    "Al-Mujadalah", "Al-Hasyr",     "Al-Mumtahanah", "As-Saff",      "Al-Jumu‘ah",    "Al-Munafiqun",
        "At-Tagabun",  "At-Talaq",     "At-Tahrim",    "Al-Mulk",       "Al-Qalam",     "Al-Haqqah",     "Al-Ma‘arij",
        "Nuh",         "Al-Jinn",      "Al-Muzzammil", "Al-Muddassir",  "Al-Qiyamah",   "Al-Insan",      "Al-Mursalat",
        "An-Naba'",    "An-Nazi‘at",   "‘Abasa",       "At-Takwir",     "Al-Infitar",   "Al-Mutaffifin", "Al-Insyiqaq",
        "Al-Buruj",    "At-Tariq",     "Al-A‘la",      "Al-Gasyiyah",   "Al-Fajr",      "Al-Balad",      "Asy-Syams",
        "Al-Lail",     "Ad-Duha",      "Asy-Syarh",    "At-Tin",        "Al-‘Alaq",     "Al-Qadr",       "Al-Bayyinah",
        "Az-Zalzalah", "Al-‘Adiyat",   "Al-Qari‘ah",   "At-Takasur",    "Al-‘Asr",      "Al-Humazah",    "Al-Fil",
        "Quraisy",     "Al-Ma‘un",     "Al-Kausar",    "Al-Kafirun",    "An-Nasr",      "Al-Lahab",      "Al-Ikhlas",
        "Al-Falaq",    "An-Nas",
    };
    // The table starts at index 0 for surah 1, so the range must be checked before the subtraction
    // and lookup.
    if (surah < 1 || surah > 114)
        throw std::runtime_error("no surah " + std::to_string(surah));
    return names[static_cast<size_t>(surah - 1)];
}

std::string surahCategory(int surah) {
    static const std::array<int, 8> chosen = {1, 18, 32, 36, 55, 56, 62, 67};
    // The chosen list is tested first and would win over the range below for a surah in both. Each
    // code returned here must be a key of categoryNames in buildQuranAsset, whose lookup throws on
    // an unknown one.
    if (std::find(chosen.begin(), chosen.end(), surah) != chosen.end())
        return "pilihan";
    return surah >= 78 && surah <= 114 ? "juz_30" : "umum";
}

nlohmann::ordered_json buildQuranAsset(const QuranAssetInputs &inputs) {
    // A host that already names its scheme is kept as it is; any other gets https. The paths added
    // later begin with a slash, so the host is expected without one at its end.
    const std::string origin =
        inputs.audioHost.find("://") != std::string::npos ? inputs.audioHost : "https://" + inputs.audioHost;
    const auto notes = readNotes(inputs.notesFile);
    // The main loop looks notes up by surah number, so a note numbered 115 would never be asked
    // for and would be lost without this check.
    for (const auto &[surah, note] : notes)
        if (surah < 1 || surah > 114)
            throw std::runtime_error("note for a surah that does not exist: " + std::to_string(surah));
    static const std::map<std::string, std::string> categoryNames = {
        {"pilihan", "Surah Pilihan"}, {"juz_30", "Juz 'Amma"}, {"umum", "Surah Lainnya"}};

    auto asset = nlohmann::ordered_json::array();
    for (int s = 1; s <= 114; ++s) {
        const auto chapter = readChapter(inputs.chaptersDir, s);
        const auto &verses = chapter.at("verses");
        std::vector<std::string> translations;
        for (const auto &v : verses)
            translations.push_back(v.at("translation").get<std::string>());
        // The result keeps one entry per verse in the same order, empty ones included, which is
        // what lets translations[i] be matched with verses[i] below.
        translations = cleanTranslations(translations);

        const auto type = chapter.at("type").get<std::string>();
        if (type != "meccan" && type != "medinan")
            throw std::runtime_error("surah " + std::to_string(s) + " has an unknown type: " + type);
        const std::string category = surahCategory(s);

        // An ordered object writes its keys in the order they are first assigned, so moving these
        // lines changes the layout of the output.
        nlohmann::ordered_json surah;
        surah["nomor"] = s;
        surah["nama"] = chapter.at("name").get<std::string>();
        surah["namaLatin"] = surahName(s);
        surah["jumlahAyat"] = static_cast<int>(verses.size());
        surah["tempatTurun"] = type == "meccan" ? "Makkiyah" : "Madaniyah";
        surah["arti"] = surahMeaning(s, chapter.at("translation").get<std::string>());
        surah["deskripsi"] = "";
        surah["audioFull"] = origin + "/audio-full/" + inputs.reciter + "/" + padded(s, 3) + ".mp3";
        surah["category"] = category;
        surah["categoryName"] = categoryNames.at(category);
        // A surah without a note has no "fadhilah" key at all, rather than an empty one.
        if (const auto note = notes.find(s); note != notes.end())
            surah["fadhilah"] = note->second;
        auto ayat = nlohmann::ordered_json::array();
        for (size_t i = 0; i < verses.size(); ++i) {
            const int n = verses[i].at("id").get<int>();
            const auto arabic = verses[i].at("text").get<std::string>();
            nlohmann::ordered_json ayah;
            ayah["nomorAyat"] = n;
            // Both the display text and the Latin reading start from the unmapped text; passing
            // the mapped text on to transliterateVerse would break what it expects.
            ayah["teksArab"] = mapMarksForAmiri(arabic);
            ayah["teksLatin"] = transliterateVerse(arabic, s, n);
            ayah["teksIndonesia"] = translations[i];
            // Surah and verse are padded separately and joined, so surah 2, verse 255 ends in
            // "002255.mp3".
            ayah["audio"] = origin + "/audio-partial/" + inputs.reciter + "/" + padded(s, 3) + padded(n, 3) + ".mp3";
            ayat.push_back(std::move(ayah));
        }
        // The chapter's own total is compared with the verses built, so a shortened chapter file
        // stops the run. writeQuranAsset calls this function before it opens its output, so
        // nothing has been written by then.
        if (static_cast<int>(ayat.size()) != chapter.at("total_verses").get<int>())
            throw std::runtime_error("surah " + std::to_string(s) + " does not hold all its verses");
        surah["ayat"] = std::move(ayat);
        asset.push_back(std::move(surah));
    }
    return asset;
}

} // namespace assetgen
