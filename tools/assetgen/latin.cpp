/*
 * Turns a verse in Uthmani Arabic script into Latin letters after the Indonesian manner, with
 * commas at the stops, a capital at the start and a full stop at the end. The verse is split into
 * words, each word is parsed into units of a consonant and its vowel, neighbouring words then
 * change each other's edges, and only after that is text written. The order matters: stops must be
 * settled before words are joined, since no joining crosses a stop, and rendering reads the flags
 * all the earlier steps leave. Thus the basmala comes out as "Bismillāhir-raḥmānir-raḥīm(i)."
 */
#include "latin.h"

#include "utf8.h"

#include <string_view>
#include <vector>

namespace assetgen {
namespace {

// Letters and marks as the package writes them (Uthmani script).
namespace ar {
constexpr char32_t hamza = 0x0621, alifMaddah = 0x0622, alifHamza = 0x0623, wawHamza = 0x0624, alifHamzaBelow = 0x0625,
                   yaHamza = 0x0626, alif = 0x0627, taMarbuta = 0x0629, tatweel = 0x0640, waw = 0x0648,
                   alifMaqsura = 0x0649, ya = 0x064A, sad = 0x0635, wasla = 0x0671, farsiYa = 0x06CC;
constexpr char32_t fathatan = 0x064B, dammatan = 0x064C, kasratan = 0x064D, fatha = 0x064E, damma = 0x064F,
                   kasra = 0x0650, shadda = 0x0651, roundZero = 0x0652, maddah = 0x0653, hamzaAbove = 0x0654,
                   hamzaBelow = 0x0655, openKasratan = 0x0656, openFathatan = 0x0657, imala = 0x065C,
                   openDammatan = 0x065E, wavyHamzaBelow = 0x065F, dagger = 0x0670;
constexpr char32_t highSeen = 0x06DC, highRoundedZero = 0x06DF, rectangularZero = 0x06E0, sukun = 0x06E1,
                   highMeem = 0x06E2, smallWaw = 0x06E5, smallYa = 0x06E6, highYa = 0x06E7, highNoon = 0x06E8,
                   lowStop = 0x06EA, tashil = 0x06EC, lowMeem = 0x06ED, openFathatanB = 0x08F0, openDammatanB = 0x08F1,
                   openKasratanB = 0x08F2;
} // namespace ar

// The gaps in these ranges are deliberate for the parser: small waw and small ya (06E5, 06E6) are
// not marks, so each starts a cluster of its own and can lengthen a vowel or be a consonant.
bool isMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) ||
           (c >= 0x08D3 && c <= 0x08FF);
}

constexpr char32_t pairedStop = 0x06DB;
// The range takes in the paired stop, but not 06DC, the small seen, which changes a letter's sound
// instead.
bool isStopMark(char32_t c) {
    return c >= 0x06D6 && c <= 0x06DB;
}

// Gives the Latin spelling of a letter, or nothing for alif, the hamza forms and unknown
// characters, which parseWord handles apart or drops. A spelling may be two letters long, as in kh
// and sy.
std::string_view consonant(char32_t c) {
    switch (c) {
    case 0x0628:
        return "b";
    case 0x062A:
        return "t";
    case 0x062B:
        return "ṡ";
    case 0x062C:
        return "j";
    case 0x062D:
        return "ḥ";
    case 0x062E:
        return "kh";
    case 0x062F:
        return "d";
    case 0x0630:
        return "ż";
    case 0x0631:
        return "r";
    case 0x0632:
        return "z";
    case 0x0633:
        return "s";
    case 0x0634:
        return "sy";
    case 0x0635:
        return "ṣ";
    case 0x0636:
        return "ḍ";
    case 0x0637:
        return "ṭ";
    case 0x0638:
        return "ẓ";
    case 0x0639:
        return "‘";
    case 0x063A:
        return "g";
    case 0x0641:
        return "f";
    case 0x0642:
        return "q";
    case 0x0643:
        return "k";
    case 0x0644:
        return "l";
    case 0x0645:
        return "m";
    case 0x0646:
        return "n";
    case 0x0647:
        return "h";
    case 0x0648:
        return "w";
    case 0x064A:
    case 0x0649:
    case 0x06CC:
        return "y";
    // This is the form used when the reading goes on; renderWord writes h before a pause.
    case 0x0629:
        return "t";
    default:
        return {};
    }
}

// The names the opening letters of some surahs are read by.
std::string_view letterName(char32_t c) {
    // An empty answer tells parseWord that the word is not a row of opening letters.
    switch (c) {
    case ar::alif:
        return "alif";
    case 0x0644:
        return "lām";
    case 0x0645:
        return "mīm";
    case 0x0635:
        return "ṣād";
    case 0x0631:
        return "rā";
    case 0x0643:
        return "kāf";
    case 0x0647:
        return "hā";
    case 0x064A:
        return "yā";
    case 0x0639:
        return "‘ain";
    case 0x0637:
        return "ṭā";
    case 0x0633:
        return "sīn";
    case 0x062D:
        return "ḥā";
    case 0x0642:
        return "qāf";
    case 0x0646:
        return "nūn";
    default:
        return {};
    }
}

// A base letter with the marks written on it. The marks keep their order in the text, which
// parseWord needs to share them out between a letter and the hamza over it.
struct Cluster {
    char32_t base = 0;
    std::u32string marks;
    bool has(char32_t m) const { return marks.find(m) != std::u32string::npos; }
};

// How the n of a tanwin meets the next word: Clear is the plain form, Open may merge into the next
// letter, and Iqlab sounds as m.
enum class Tanwin { None, Clear, Open, Iqlab };

// One consonant and the vowel after it. Parsing fills it in, the meeting of words may change its
// vowel, nasal and merging, and renderWord writes it out.
struct Unit {
    std::string cons;
    bool shadda = false;
    bool sukun = false;
    std::string vowel; // a i u ā ī ū ê, or empty
    Tanwin tanwin = Tanwin::None;
    bool taMarbuta = false;
    bool hamza = false;
    bool silah = false;  // the long vowel is a small waw or ya after a pronoun
    bool single = false; // its doubling is shown by the letter before
    bool allah = false;
    // Set on the article's lam, so that a hyphen parts it from the noun.
    bool hyphenAfter = false;
    // Set on a doubled lam that is both article and first letter, written l-l.
    bool splitDouble = false;
    std::string assimilated; // the letter it merges into, when it does
    std::string nasal = "n"; // how a tanwin sounds before the next word
    // Shadda is not looked at, so a letter that bears only a shadda still counts as unmarked.
    bool unmarked() const { return vowel.empty() && !sukun && tanwin == Tanwin::None; }
};

// A word has either units or letters, not both: parseWord returns early with the letter names, and
// code that reads units must check letters first.
struct Word {
    std::vector<Unit> units;
    bool wasla = false; // begins with alif wasla
    // The index of the unit that follows the last alif wasla. After wa it is 1, which is where the
    // article's lam stands.
    size_t waslaAt = std::string::npos;
    bool stop = false;       // a stop mark follows it
    bool pairedStop = false; // one of two linked stops, of which a reading takes one
    std::string letters;     // opening letters, read by their names
};

std::vector<Cluster> clusters(const std::u32string &word) {
    std::vector<Cluster> out;
    for (char32_t c : word) {
        // A mark with no letter before it has nothing to sit on and is dropped.
        if (isMark(c) && !out.empty())
            out.back().marks.push_back(c);
        else if (!isMark(c))
            out.push_back({c, {}});
    }
    return out;
}

// Shadda and sukun count here as well as the vowels: the question is whether the letter is sounded
// for itself or may only lengthen its neighbour. Maddah does not count, so opening letters that
// bear it are still read by name.
bool hasVowelMark(const Cluster &c) {
    for (char32_t m : c.marks)
        if ((m >= ar::fathatan && m <= ar::shadda) || m == ar::sukun || m == ar::dagger || m == ar::openFathatan ||
            m == ar::openKasratan || m == ar::openDammatan || (m >= ar::openFathatanB && m <= ar::openKasratanB))
            return true;
    return false;
}

// Any of these zeros means that the letter is written but not read. In this script the sukun is
// another character, 06E1, so 0652 must not be taken for one.
bool silent(const Cluster &c) {
    return c.has(ar::roundZero) || c.has(ar::highRoundedZero) || c.has(ar::rectangularZero);
}

// Marks are applied in the order written and a later vowel replaces an earlier one, so fatha
// followed by a dagger alif ends as ā. Shadda and sukun only set their flags and leave the vowel
// alone.
void applyMarks(Unit &u, const Cluster &c) {
    for (char32_t m : c.marks) {
        switch (m) {
        case ar::shadda:
            u.shadda = true;
            break;
        case ar::fatha:
            u.vowel = "a";
            break;
        case ar::kasra:
            u.vowel = "i";
            break;
        case ar::damma:
            u.vowel = "u";
            break;
        case ar::fathatan:
            u.vowel = "a";
            u.tanwin = Tanwin::Clear;
            break;
        case ar::dammatan:
            u.vowel = "u";
            u.tanwin = Tanwin::Clear;
            break;
        case ar::kasratan:
            u.vowel = "i";
            u.tanwin = Tanwin::Clear;
            break;
        case ar::openFathatan:
        case ar::openFathatanB:
            u.vowel = "a";
            u.tanwin = Tanwin::Open;
            break;
        case ar::openDammatan:
        case ar::openDammatanB:
            u.vowel = "u";
            u.tanwin = Tanwin::Open;
            break;
        case ar::openKasratan:
        case ar::openKasratanB:
            u.vowel = "i";
            u.tanwin = Tanwin::Open;
            break;
        case ar::sukun:
            u.sukun = true;
            break;
        case ar::dagger:
            u.vowel = "ā";
            break;
        case ar::imala:
        case ar::lowStop:
            u.vowel = "ê";
            break;
        case ar::highSeen:
            // A small seen matters only on sad, which is then read s.
            if (c.base == ar::sad)
                u.cons = "s";
            break;
        default:
            break;
        }
    }
    // The small meem turns a following-b nun or tanwin into m (iqlab).
    if (c.has(ar::highMeem) || c.has(ar::lowMeem)) {
        // With a vowel, the small meem stands for the second half of a tanwin, giving for example
        // "am"; without one the letter itself, a nun, is sounded as m.
        if (!u.vowel.empty()) {
            u.tanwin = Tanwin::Iqlab;
            u.nasal = "m";
        } else {
            u.assimilated = "m";
        }
    }
}

std::string longOf(const std::string &v) {
    if (v == "a")
        return "ā";
    if (v == "i")
        return "ī";
    if (v == "u")
        return "ū";
    // Vowels already long, ê and the empty vowel come back unchanged.
    return v;
}

std::string shortOf(const std::string &v) {
    if (v == "ā")
        return "a";
    if (v == "ī")
        return "i";
    if (v == "ū")
        return "u";
    return v;
}

// Lengthens the vowel before a carrier letter; a tanwin's alif stays silent.
void lengthen(std::vector<Unit> &units, const std::string &to, bool silah = false) {
    // A carrier at the very start of a word has no vowel to lengthen.
    if (units.empty())
        return;
    Unit &p = units.back();
    if (p.tanwin != Tanwin::None || p.vowel == "ê")
        return;
    p.vowel = to;
    p.silah = silah;
}

// Covers both the letters with a hamza built in and any letter with a hamza mark over or under it.
// Alif with maddah is left to a branch of its own, as it brings its own ā.
bool isHamzaCarrier(const Cluster &c) {
    return c.base == ar::hamza || c.base == ar::alifHamza || c.base == ar::alifHamzaBelow || c.base == ar::wawHamza ||
           c.base == ar::yaHamza || c.has(ar::hamzaAbove) || c.has(ar::hamzaBelow) || c.has(ar::wavyHamzaBelow);
}

// Reads one word into units. The branches run from special to general and each ends in continue,
// so moving one changes which letters reach the plain consonant case at the end. The passes after
// the loop also have an order: Allah is marked first, because the article must leave its lams
// alone, and merging comes last.
Word parseWord(const std::u32string &text, bool first) {
    Word w;
    for (char32_t c : text) {
        if (isStopMark(c))
            w.stop = true;
        if (c == pairedStop)
            w.pairedStop = true;
    }
    const auto cs = clusters(text);

    // Only the first word can be opening letters, and only if every letter has a name and none has
    // a vowel mark: alif, lam and meem give "alif lām mīm". A single vowel makes it an ordinary
    // word.
    if (first && !cs.empty()) {
        bool names = true;
        for (const auto &c : cs)
            names = names && !letterName(c.base).empty() && !hasVowelMark(c);
        if (names) {
            for (const auto &c : cs) {
                if (!w.letters.empty())
                    w.letters += ' ';
                w.letters += letterName(c.base);
            }
            return w;
        }
    }

    auto &u = w.units;
    for (const auto &c : cs) {
        if (c.base == ar::wasla) {
            // Only a wasla before all sounded letters lets the word join the one before it; one
            // after a prefix such as wa still marks where the article may stand.
            if (u.empty())
                w.wasla = true;
            w.waslaAt = u.size();
            continue;
        }
        if (silent(c))
            continue;
        // A hamza over a dagger alif after a letter: the alif is only its seat.
        if (c.has(ar::hamzaAbove) && c.has(ar::dagger) && !consonant(c.base).empty() && c.base != ar::waw &&
            c.base != ar::ya && c.base != ar::alifMaqsura) {
            // Marks before the dagger belong to the letter and those after the hamza to the hamza,
            // so a letter with sukun, dagger, hamza and fatha becomes two units, the letter closed
            // and then ’a.
            const auto seat = c.marks.find(ar::dagger);
            Unit k;
            k.cons = std::string(consonant(c.base));
            applyMarks(k, {c.base, c.marks.substr(0, seat)});
            u.push_back(k);
            Unit h;
            h.cons = "’";
            h.hamza = true;
            applyMarks(h, {ar::hamza, c.marks.substr(c.marks.find(ar::hamzaAbove) + 1)});
            u.push_back(h);
            continue;
        }
        if (isHamzaCarrier(c) ||
            (c.base == ar::alif && (c.has(ar::tashil) || c.has(ar::fatha) || c.has(ar::kasra) || c.has(ar::damma)))) {
            Unit h;
            h.cons = "’";
            h.hamza = true;
            applyMarks(h, c);
            // A hamza without a vowel mark gets ā from a maddah, and a plain alif that came here
            // only for its tashil gets a.
            if (h.vowel.empty() && c.has(ar::maddah))
                h.vowel = "ā";
            else if (c.base == ar::alif && h.vowel.empty())
                h.vowel = "a";
            u.push_back(h);
            continue;
        }
        if (c.base == ar::alifMaddah) {
            Unit h;
            h.cons = "’";
            h.hamza = true;
            h.vowel = "ā";
            u.push_back(h);
            continue;
        }
        if (c.base == ar::tatweel) {
            // Tatweel has no sound and only carries marks. A high ya on it with a vowel of its own
            // is the consonant y; without one it lengthens the vowel before to ī.
            if (c.has(ar::highYa) && hasVowelMark(c)) {
                Unit y;
                y.cons = "y";
                applyMarks(y, c);
                u.push_back(y);
                continue;
            }
            if (c.has(ar::dagger))
                lengthen(u, "ā");
            if (c.has(ar::highYa))
                lengthen(u, "ī");
            // A small noon is a sounded n left out of the plain spelling, so it needs a unit of
            // its own.
            if (c.has(ar::highNoon)) {
                Unit n;
                n.cons = "n";
                u.push_back(n);
            }
            continue;
        }
        if (c.base == ar::smallWaw || c.base == ar::smallYa) {
            // With a vowel of its own the small letter is a consonant (ātāniya).
            if (hasVowelMark(c)) {
                Unit k;
                k.cons = c.base == ar::smallWaw ? "w" : "y";
                applyMarks(k, c);
                u.push_back(k);
            } else {
                lengthen(u, c.base == ar::smallWaw ? "ū" : "ī", true);
            }
            continue;
        }
        const std::string prev = u.empty() ? std::string() : u.back().vowel;
        if (c.base == ar::alif) {
            // After any vowel but a the alif is silent, as after the waw of a plural verb.
            if (prev == "a")
                lengthen(u, "ā");
            continue;
        }
        if (c.base == ar::alifMaqsura && !hasVowelMark(c)) {
            // A bare form lengthens whichever of a or i stands before it; after anything else it
            // is not sounded.
            if (prev == "a" || prev == "i")
                lengthen(u, longOf(prev));
            continue;
        }
        if (c.base == ar::alifMaqsura && c.has(ar::dagger) && !c.has(ar::shadda)) {
            if (prev == "a" || prev == "ā" || prev.empty())
                lengthen(u, "ā");
            continue;
        }
        // Here waw or ya is only the seat of a long ā, as the waw in ṣalāh. With a fatha of its
        // own it is a true consonant and goes on to the end of the loop.
        if ((c.base == ar::waw || c.base == ar::ya || c.base == ar::farsiYa) && c.has(ar::dagger) &&
            !c.has(ar::fatha)) {
            lengthen(u, "ā");
            continue;
        }
        if ((c.base == ar::waw && prev == "u") || ((c.base == ar::ya || c.base == ar::farsiYa) && prev == "i")) {
            // u and a bare waw give ū, i and a bare ya give ī. With a mark the letter is a
            // consonant and falls through.
            if (!hasVowelMark(c)) {
                lengthen(u, longOf(prev));
                continue;
            }
        }
        const auto latin = consonant(c.base);
        if (latin.empty())
            continue;
        Unit k;
        k.cons = std::string(latin);
        k.taMarbuta = c.base == ar::taMarbuta;
        applyMarks(k, c);
        u.push_back(k);
    }

    // Allah: the lam is long though no alif is written.
    for (size_t j = 1; j + 1 < u.size(); ++j) {
        // The h must end the word, or be followed only by the doubled m of allāhumma.
        const bool tail = j + 2 == u.size() || (j + 3 == u.size() && u[j + 2].cons == "m" && u[j + 2].shadda);
        if (u[j].cons == "l" && u[j].shadda && u[j].vowel == "a" && u[j + 1].cons == "h" && !u[j + 1].sukun &&
            !u[j + 1].vowel.empty() && tail && u[j - 1].cons == "l" && (u[j - 1].unmarked() || u[j - 1].vowel == "i")) {
            // Before the two lams only short, undoubled prefixes such as wa, bi or fa may stand;
            // other words that merely end alike are kept out.
            bool prefix = true;
            for (size_t k = 0; k + 1 < j; ++k)
                prefix = prefix && (u[k].vowel == "a" || u[k].vowel == "i") && !u[k].shadda;
            if (prefix) {
                u[j].vowel = "ā";
                u[j].allah = true;
                // Both lams are flagged, so the article step does not cut the name with a hyphen.
                u[j - 1].allah = true;
            }
        }
    }

    // The article: al- (after an alif wasla) or li- with its alif dropped.
    auto article = [&](size_t at) {
        if (at + 1 >= u.size() || u[at].cons != "l" || u[at].allah)
            return;
        // An unmarked lam will merge into the next letter and a lam with sukun is sounded; both
        // are articles and take the hyphen, as in ar-raḥmān and al-ḥamdu.
        if (u[at].unmarked() || u[at].sukun)
            u[at].hyphenAfter = true;
        else if (u[at].shadda)
            u[at].splitDouble = true; // al-lażī: the article's lam is written once, doubled
    };
    if (w.waslaAt != std::string::npos)
        article(w.waslaAt);
    // Looks for li followed by another lam, past at most two short prefixes: in wa-lil- the wa
    // passes at 0, li matches at 1 and the article is at 2. Any other vowel or a doubling ends the
    // search.
    for (size_t k = 0; k + 2 < u.size() && k < 3; ++k) {
        if (u[k].cons == "l" && u[k].vowel == "i" && u[k + 1].cons == "l") {
            article(k + 1);
            break;
        }
        if (!(u[k].vowel == "a" || u[k].vowel == "i") || u[k].shadda)
            break;
    }

    // Inside a word an unmarked letter merges into the doubled letter after it.
    for (size_t k = 0; k + 1 < u.size(); ++k) {
        if (u[k].unmarked() && u[k].assimilated.empty() && u[k + 1].shadda && !u[k].hamza) {
            // The doubling is then shown by two units, so the second must be written once: lam
            // before a doubled r gives r-r, not r-rr.
            u[k].assimilated = u[k + 1].cons;
            u[k + 1].single = true;
        }
    }
    return w;
}

// The vowel an alif wasla takes when a reading starts on it.
std::string waslaVowel(const Word &w) {
    const auto &u = w.units;
    // The article and the name Allah start with a.
    if (u.empty() || u[0].hyphenAfter || u[0].splitDouble || u[0].allah)
        return "a";
    // ibn, ism, imru' take i whatever the vowel after them.
    if (u.size() > 1) {
        const auto &a = u[0].cons, &b = u[1].cons;
        if ((a == "b" && b == "n") || (a == "s" && b == "m") || (a == "m" && b == "r"))
            return "i";
        // Otherwise the second letter decides: udkhul has u after its kh, while ihdinā has i after
        // its d.
        if (u[1].vowel == "u" || u[1].vowel == "ū")
            return "u";
    }
    return "i";
}

// The particle wa (or the call yā) is written apart where the word's shape
// shows it is one: before a hamza, or before a particle too short to be
// the rest of a word beginning with w (wa lā, wa lam, wa huwa).
bool standsApart(const Word &w) {
    const auto &u = w.units;
    if (w.wasla || u.size() < 2 || u[0].shadda)
        return false;
    // The call yā is split off only before a hamza with a vowel, as in yā ayyuhā.
    if (u[0].cons == "y" && u[0].vowel == "ā")
        return u[1].hamza && !u[1].vowel.empty();
    if (u[0].cons != "w" || u[0].vowel != "a")
        return false;
    if (u[1].hamza)
        return !u[1].vowel.empty();
    // What follows wa must open with a plain short or long vowel; a closed, doubled or tanwin
    // letter there is taken as part of the same word.
    if (u[1].sukun || u[1].unmarked() || u[1].shadda || u[1].tanwin != Tanwin::None)
        return false;
    const size_t rest = u.size() - 1;
    if (rest == 1)
        return true;
    const Unit &end = u.back();
    if (rest == 2 && (end.sukun || end.unmarked()) && !end.shadda)
        return true;
    return rest == 2 && u[1].cons == "h" && (end.cons == "w" || end.cons == "y") && end.vowel == "a";
}

// Writes one word. With pausal set, the last unit takes its stopping form and the ending that
// falls silent goes into brackets; with startsReading set, an alif wasla gets a vowel, which is
// otherwise elided.
std::string renderWord(const Word &w, bool pausal, bool startsReading) {
    if (!w.letters.empty())
        return w.letters;
    std::string out;
    if (w.wasla && startsReading)
        out += waslaVowel(w);
    const auto &u = w.units;
    size_t from = 0;
    if (standsApart(w)) {
        out += u[0].cons + u[0].vowel + " ";
        // The first unit is already written, so the rest is treated as a word that begins at unit
        // 1.
        from = 1;
    }
    for (size_t k = 0; k < u.size(); ++k) {
        if (k < from)
            continue;
        const Unit &x = u[k];
        std::string c = x.assimilated.empty() ? x.cons : x.assimilated;
        // After a written wasla vowel the first unit is no longer the start of the word, so a
        // hamza there keeps its sign.
        const bool wordStart = k == from && !(w.wasla && startsReading);
        const bool afterArticle = k > 0 && u[k - 1].hyphenAfter;
        if (x.hamza && (wordStart || afterArticle))
            c.clear();
        if (x.splitDouble)
            c += "-" + c;
        else if (x.shadda && !x.single && (k != from || w.wasla))
            c += c;
        // A closed y or w after a short a is written as a diphthong: khair, yaum. A doubled or
        // merged one keeps its consonant.
        if ((x.cons == "y" || x.cons == "w") && x.assimilated.empty() && !x.shadda && k > 0 && u[k - 1].vowel == "a" &&
            u[k - 1].tanwin == Tanwin::None && (x.sukun || x.unmarked()))
            c = x.cons == "y" ? "i" : "u";
        const bool last = k + 1 == u.size();
        if (pausal && last) {
            std::string v = x.vowel;
            // A tanwin in pause: ta marbuta gives h(tun), an a-ending is held as in rā(n), and the
            // others close on the consonant, as in m(un).
            if (x.tanwin != Tanwin::None) {
                if (x.taMarbuta)
                    out += "h(t" + v + "n)";
                else if (v == "a")
                    out += c + "ā(n)";
                else
                    out += c + "(" + v + "n)";
            } else if (x.taMarbuta && !v.empty()) {
                out += "h(t" + v + ")";
            } else if (v == "a" || v == "i" || v == "u" || (x.silah && !v.empty())) {
                // A short final vowel is dropped in pause and shown in brackets, raḥīm(i); so is
                // the long vowel of a pronoun, h(ū). Other long vowels are kept.
                out += c + "(" + v + ")";
            } else {
                out += c + v;
            }
            break;
        }
        out += c + x.vowel;
        // By now the nasal may be n, m, ni before an alif wasla, or the letter it merges into.
        if (x.tanwin != Tanwin::None)
            out += x.nasal;
        if (x.hyphenAfter)
            out += "-";
        // dun-yā, sayun-giḍūna: kept from reading as the Indonesian ny and ng.
        else if (c == "n" && x.sukun && k + 1 < u.size() && (u[k + 1].cons == "y" || u[k + 1].cons == "g"))
            out += "-";
    }
    return out;
}

// Raises the first letter it knows and steps over signs such as ‘, so a verse that opens with ‘a
// gets ‘A.
void capitalise(std::string &s) {
    auto text = decodeUtf8(s);
    for (auto &c : text) {
        if (c >= U'a' && c <= U'z') {
            c = c - U'a' + U'A';
            break;
        }
        // The two strings are matched by position, so a letter added to one must be added at the
        // same place in the other.
        static const std::u32string lower = U"āīūḥṣḍṭẓżṡê";
        static const std::u32string upper = U"ĀĪŪḤṢḌṬẒŻṠÊ";
        if (auto at = lower.find(c); at != std::u32string::npos) {
            c = upper[at];
            break;
        }
    }
    s.clear();
    for (char32_t c : text)
        appendUtf8(s, c);
}

} // namespace

// Returns an empty string when no word can be read from the text; otherwise one line ending in a
// full stop.
std::string transliterateVerse(const std::string &packageArabic, int, int) {
    std::vector<std::u32string> tokens;
    for (char32_t c : decodeUtf8(packageArabic)) {
        // Plain, thin and no-break spaces all part words, and a run of them opens only one new
        // token. The two signs skipped below, 06DE and 06E9, are not part of any word.
        if (c == U' ' || c == 0x2009 || c == 0x00A0) {
            if (!tokens.empty() && !tokens.back().empty())
                tokens.emplace_back();
        } else if (c != 0x06DE && c != 0x06E9) {
            // A mark after a space still belongs to the word before it.
            if (tokens.empty())
                tokens.emplace_back();
            else if (tokens.back().empty() && isMark(c) && tokens.size() > 1)
                tokens.pop_back();
            tokens.back().push_back(c);
        }
    }
    std::vector<Word> words;
    for (const auto &t : tokens) {
        if (t.empty())
            continue;
        Word w = parseWord(t, words.empty());
        // Tokens without a sound are not kept, so every word in the list has units or letters, and
        // units.back() below can rely on that. A stop mark on such a token passes to the word
        // before.
        if (!w.units.empty() || !w.letters.empty())
            words.push_back(std::move(w));
        else if (w.stop && !words.empty())
            words.back().stop = true;
    }
    // Of two linked stops the reading pauses at the second.
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i].pairedStop)
            continue;
        for (size_t j = i + 1; j < words.size(); ++j) {
            if (words[j].pairedStop) {
                // The first of the pair reads on and the jump to the second keeps it from opening
                // a new pair. With pairs at words 2 and 5 the pause falls after 5; a paired mark
                // without a partner keeps its stop.
                words[i].stop = false;
                i = j;
                break;
            }
        }
    }

    // Meetings of words: elision at alif wasla, assimilation of n and unmarked letters.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        Word &w = words[i];
        Word &next = words[i + 1];
        if (w.stop || !w.letters.empty() || !next.letters.empty())
            continue;
        Unit &last = w.units.back();
        // Before an alif wasla a tanwin gets a helping i, so un becomes uni, and a long vowel is
        // cut short: fī and al-arḍi give fil-arḍi.
        if (next.wasla) {
            if (last.tanwin != Tanwin::None)
                last.nasal = "ni";
            else
                last.vowel = shortOf(last.vowel);
            continue;
        }
        const Unit &first = next.units.front();
        // A sukun on the n means that it is sounded clearly, so only an unmarked one can merge.
        const bool nasal = last.tanwin == Tanwin::Open || (last.unmarked() && last.cons == "n");
        if (!(nasal || (last.unmarked() && !last.hamza)) || !last.assimilated.empty())
            continue;
        std::string into;
        // A doubled first letter draws in the sound before it, min rabbihim giving mir rabbihim.
        // An n also merges into y and w without a doubling: may yaqūlu.
        if (first.shadda)
            into = first.cons;
        else if (nasal && (first.cons == "y" || first.cons == "w"))
            into = first.cons;
        if (into.empty())
            continue;
        // For a tanwin only the n changes, so its vowel stays: hudan before a doubled l gives
        // hudal.
        if (last.tanwin != Tanwin::None)
            last.nasal = into;
        else
            last.assimilated = into;
        next.units.front().single = true;
    }

    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        const Word &w = words[i];
        const bool lastWord = i + 1 == words.size();
        const bool startsReading = i == 0 || words[i - 1].stop;
        // An elided alif wasla leaves no gap, bismi and llāhi giving bismillāhi. After a stop the
        // word starts afresh with its own vowel, and letter names are always set apart.
        const bool joined = !startsReading && w.wasla && words[i - 1].letters.empty() && w.letters.empty();
        if (i > 0 && !joined)
            out += ' ';
        out += renderWord(w, lastWord || w.stop, startsReading);
        // A stop mark on the last word gets no comma, as the full stop follows there.
        if (!lastWord && w.stop)
            out += ',';
    }
    if (!out.empty())
        out += '.';
    capitalise(out);
    return out;
}

} // namespace assetgen
