/*
 * Builds the fixed list of named screens that can be brought up for a screenshot, each with a
 * description, a signed-in flag and a function that drives the app there. Building the list runs
 * none of those functions; they run later, when a caller hands one a Director. Each route begins
 * by choosing a tab and chains its further steps with &&, so the first step to report false ends
 * it and makes the scene report false. Widgets are found by their visible Indonesian text, so a
 * label changed in the app must be changed here too. The list is built once, on first request, and
 * then shared by reference.
 */
#include "scenes.h"

#include "director.h"

#include <utility>

namespace qalbenta::shots {

namespace {

// Decodes explicitly as UTF-8, so a label with characters outside ASCII would survive whatever the
// platform's local encoding is. A null pointer gives a null QString.
QString s(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The dashboard's header buttons.
const char *kAlarmsButton = "Alarm & Pengingat Ibadah";
// Passed to open() as the whole label, unlike the account button's text below.
const char *kAboutButton = "Tentang Aplikasi & Donasi (q4tz & kfo)";
// Stops at the open parenthesis because it is only a prefix: the account scenes pass it to
// openPrefix(), not open(). That lets guest and signed-in scenes share one constant whatever
// follows the parenthesis.
const char *kAccountButton = "Profil & Akun (";

// Opens a dashboard tile's page.
bool tile(Director &d, const char *title) {
    // The tab comes first because tiles sit on the dashboard; this also lets a scene start from
    // whichever tab was showing before. If the tab step fails, open() is not tried.
    return d.tab(s("Beranda")) && d.open(s(title));
}

// The list builds only the cards near its view: found by the search.
bool mulk(Director &d) {
    // Expects the surah list to be open already, so callers run tile(d, "Juz 'Amma") first. The
    // long text is the search field's label and the second argument is what gets typed; only after
    // the filter has narrowed the list is the card opened.
    return d.type(s("Cari surah (misal: Al-Ikhlas, Al-Mulk, An-Nas, 114)..."), s("Al-Mulk")) && d.open(s("Al-Mulk"));
}

// Converts the two literals and moves the function into the Scene, avoiding a second copy of the
// std::function. signedIn comes last with a default, so guest scenes leave it out and only scenes
// that need an account pass true.
Scene scene(const char *name, const char *what, std::function<bool(Director &)> go, bool signedIn = false) {
    return Scene{s(name), s(what), signedIn, std::move(go)};
}

// The returned vector keeps the order written here. The lambdas capture either nothing or a
// pointer to a string literal, so they stay valid after this function returns. Give a new scene a
// name of its own: several scenes share a route and are told apart by name and flag alone.
std::vector<Scene> makeScenes() {
    std::vector<Scene> list;
    // The dashboard and what its header opens.
    list.push_back(scene("home", "the dashboard at the top", [](Director &d) { return d.tab(s("Beranda")); }));
    // scrollTo() takes a fraction of the scrollable length, not pixels: 0.45 is a little before
    // the middle and 1.0 is the end.
    list.push_back(scene("home-scrolled", "the dashboard, header collapsed, at its middle",
                         [](Director &d) { return d.tab(s("Beranda")) && d.scrollTo(0.45); }));
    list.push_back(scene("home-bottom", "the dashboard at its end",
                         [](Director &d) { return d.tab(s("Beranda")) && d.scrollTo(1.0); }));
    // Same steps as "home"; only the trailing true differs, so the account state has to be set up
    // by whoever runs the scene.
    list.push_back(scene(
        "home-signed-in", "the dashboard of a signed-in account", [](Director &d) { return d.tab(s("Beranda")); },
        true));
    list.push_back(scene("account-sheet", "the account sheet of a guest",
                         [](Director &d) { return d.tab(s("Beranda")) && d.openPrefix(s(kAccountButton)); }));
    list.push_back(scene(
        "account-sheet-signed-in", "the account sheet of a signed-in account",
        [](Director &d) { return d.tab(s("Beranda")) && d.openPrefix(s(kAccountButton)); }, true));
    list.push_back(scene("signin-dialog", "the sign-in dialog", [](Director &d) {
        return d.tab(s("Beranda")) && d.openPrefix(s(kAccountButton)) && d.open(s("Masuk dengan Akun Google"));
    }));
    // The typed text has no dot after the at sign, so it is not a complete mail address, and the
    // code is requested with it as it stands. The tap on the OTP choice must precede the typing,
    // since it leads to the address field.
    list.push_back(scene("signin-answer", "the sign-in dialog answering an address it cannot take", [](Director &d) {
        return d.tab(s("Beranda")) && d.openPrefix(s(kAccountButton)) && d.open(s("Masuk dengan Akun Google")) &&
               d.tap(s("Daftar / Masuk via Kode OTP Gmail")) && d.type(s("Alamat Gmail Anda *"), s("fatimah@contoh")) &&
               d.tap(s("Kirim Kode OTP ke Gmail"));
    }));
    // Needs the signed-in flag: the sheet is entered through the switch-account label here, where
    // the guest scenes use the sign-in label.
    list.push_back(scene(
        "signin-dialog-accounts", "the sign-in dialog over four saved accounts",
        [](Director &d) {
            return d.tab(s("Beranda")) && d.openPrefix(s(kAccountButton)) && d.open(s("Ganti Akun Google"));
        },
        true));
    list.push_back(scene("stats-sheet", "the community statistics sheet", [](Director &d) {
        return d.tab(s("Beranda")) && d.open(s("Statistik Pengunjung & Jamaah"));
    }));
    // The hadith card is revealed by its heading before its share button is opened, as the button
    // is looked for within that card's part of the dashboard.
    list.push_back(scene("hadith-share", "the share sheet of the day's hadith", [](Director &d) {
        return d.tab(s("Beranda")) && d.reveal(s("Mutiara Hadits Shahih")) && d.open(s("Bagikan Hadits"));
    }));
    // The alarms and about screens are reached twice in this list, here from the header and below
    // from their tiles, hence the separate "header-" names.
    list.push_back(scene("header-alarms", "the alarms, from the header",
                         [](Director &d) { return d.tab(s("Beranda")) && d.open(s(kAlarmsButton)); }));
    list.push_back(scene("header-about", "the about screen, from the header",
                         [](Director &d) { return d.tab(s("Beranda")) && d.open(s(kAboutButton)); }));

    // The fifteen tiles.
    list.push_back(scene("zikir-page", "Zikir Sunnah", [](Director &d) { return tile(d, "Zikir Sunnah"); }));
    list.push_back(scene("prayer-page", "Jadwal Sholat", [](Director &d) { return tile(d, "Jadwal Sholat"); }));
    list.push_back(scene("qibla-page", "Arah Kiblat", [](Director &d) { return tile(d, "Arah Kiblat"); }));
    list.push_back(scene("sholat-guide", "Tata Sholat Nabi", [](Director &d) { return tile(d, "Tata Sholat Nabi"); }));
    list.push_back(scene("quran-list", "Juz 'Amma: the surah list", [](Director &d) { return tile(d, "Juz 'Amma"); }));
    list.push_back(scene("doa", "Doa Pendek", [](Director &d) { return tile(d, "Doa Pendek"); }));
    list.push_back(scene("mood-doa", "Doa Suasana Hati", [](Director &d) { return tile(d, "Doa Suasana Hati"); }));
    list.push_back(scene("mutabaah", "Mutaba'ah Sunnah", [](Director &d) { return tile(d, "Mutaba'ah Sunnah"); }));
    list.push_back(scene("calendar-page", "Kalender Hijri", [](Director &d) { return tile(d, "Kalender Hijri"); }));
    list.push_back(scene("puasa-sunnah", "Puasa Sunnah", [](Director &d) { return tile(d, "Puasa Sunnah"); }));
    list.push_back(scene("seasonal", "Lentera 12 Bulan", [](Director &d) { return tile(d, "Lentera 12 Bulan"); }));
    list.push_back(scene("alarms", "Alarm & Sahur", [](Director &d) { return tile(d, "Alarm & Sahur"); }));
    // Notes and cloud sync each get two scenes, one per account state, so the fifteen tiles make
    // seventeen scenes.
    list.push_back(
        scene("notes-guest", "Catatan Ibadah, signed out", [](Director &d) { return tile(d, "Catatan Ibadah"); }));
    list.push_back(scene(
        "notes", "Catatan Ibadah with notes", [](Director &d) { return tile(d, "Catatan Ibadah"); }, true));
    list.push_back(scene("about", "Tentang & Donasi", [](Director &d) { return tile(d, "Tentang & Donasi"); }));
    list.push_back(scene("sync", "Sinkron Cloud", [](Director &d) { return tile(d, "Sinkron Cloud"); }));
    list.push_back(scene(
        "sync-signed-in", "Sinkron Cloud of a signed-in account", [](Director &d) { return tile(d, "Sinkron Cloud"); },
        true));

    // One step further inside the tiles.
    list.push_back(
        scene("quran-reader", "the reader of Al-Mulk", [](Director &d) { return tile(d, "Juz 'Amma") && mulk(d); }));
    for (const char *surah : {"Al-Baqarah", "Maryam"}) {
        // Builds the name from the surah: "Al-Baqarah" gives "quran-reader-al-baqarah" and
        // "Maryam" gives "quran-reader-maryam". Renaming a surah in the loop therefore renames its
        // scene as well.
        const QString name = QStringLiteral("quran-reader-") + QString::fromLatin1(surah).toLower();
        const QString what = QStringLiteral("the reader of ") + QString::fromLatin1(surah);
        // Fills the Scene directly because scene() takes C strings, while name and description are
        // QStrings here. Capturing surah copies just the pointer, which is sound since it points
        // to a literal that lives as long as the program.
        list.push_back(Scene{name, what, false, [surah](Director &d) {
                                 return tile(d, "Juz 'Amma") &&
                                        d.type(s("Cari surah (misal: Al-Ikhlas, Al-Mulk, An-Nas, 114)..."), s(surah)) &&
                                        d.open(s(surah));
                             }});
    }
    // No search is needed here: Al-Fatihah is the first surah, so its card is near the top of the
    // freshly opened list.
    list.push_back(scene("quran-reader-fatihah", "the reader of Al-Fatihah",
                         [](Director &d) { return tile(d, "Juz 'Amma") && d.open(s("Al-Fatihah")); }));
    list.push_back(scene("quran-font-sheet", "the reader's font size sheet",
                         [](Director &d) { return tile(d, "Juz 'Amma") && mulk(d) && d.open(s("Ukuran Huruf")); }));
    // The filter's label is longer than the tile's title, so the two texts are not
    // interchangeable. It is tapped rather than opened, as the list stays on the same page; open()
    // is used where a page, sheet or dialog should appear.
    list.push_back(scene("quran-juz-amma", "the surah list filtered to Juz 'Amma",
                         [](Director &d) { return tile(d, "Juz 'Amma") && d.tap(s("Juz 'Amma (Juz 30)")); }));
    list.push_back(scene("doa-detail", "a doa's detail page", [](Director &d) {
        return tile(d, "Doa Pendek") && d.open(s("Doa untuk Jenazah Laki-laki"));
    }));
    list.push_back(scene("doa-harian", "the doa list filtered to Harian",
                         [](Director &d) { return tile(d, "Doa Pendek") && d.tap(s("Harian")); }));
    list.push_back(scene("sholat-detail", "a salat guide entry", [](Director &d) {
        return tile(d, "Tata Sholat Nabi") && d.open(s("Niat dan Takbiratul Ihram"));
    }));
    // Its size steps are the screen's own and start in the middle.
    for (const auto &[name, button] : {std::pair{"sholat-subuh-smallest", "Perkecil Huruf"},
                                       std::pair{"sholat-subuh-largest", "Perbesar Huruf"}}) {
        // Both scenes share this description, so only the name tells smallest from largest. The
        // captured button is a copied pointer to a literal and outlives the loop's temporary
        // pairs.
        list.push_back(Scene{s(name), s("Sholat Subuh at its smallest or largest Arabic"), false,
                             [button](Director &d) {
                                 if (!tile(d, "Tata Sholat Nabi") || !d.tap(s("Sholat Fardhu")) ||
                                     !d.open(s("Sholat Subuh")))
                                     return false;
                                 // Ten taps are meant to run past the last size step from the
                                 // middle. Their results are dropped on purpose of reaching the
                                 // limit: a tap that reports false there does not fail the scene,
                                 // unlike the navigation above.
                                 for (int i = 0; i < 10; ++i)
                                     d.tap(s(button));
                                 return true;
                             }});
    }
    list.push_back(scene("sholat-fardhu", "the salat guide's obligatory prayers",
                         [](Director &d) { return tile(d, "Tata Sholat Nabi") && d.tap(s("Sholat Fardhu")); }));
    list.push_back(scene("sholat-share", "the share sheet of a salat guide entry", [](Director &d) {
        return tile(d, "Tata Sholat Nabi") && d.open(s("Niat dan Takbiratul Ihram")) &&
               d.open(s("Bagikan Panduan Sholat"));
    }));
    list.push_back(scene("seasonal-tracker", "Lentera 12 Bulan, its second tab",
                         [](Director &d) { return tile(d, "Lentera 12 Bulan") && d.tap(s("Catatan & Tracker")); }));
    list.push_back(scene("seasonal-rundown", "Lentera 12 Bulan, its third tab",
                         [](Director &d) { return tile(d, "Lentera 12 Bulan") && d.tap(s("Rundown Ramadhan")); }));
    // The month is chosen before the schedule, so the schedule opened is the one under Ramadhan.
    list.push_back(scene("seasonal-imsakiyah", "the Ramadhan imsakiyah in Lentera 12 Bulan", [](Director &d) {
        return tile(d, "Lentera 12 Bulan") && d.tap(s("9. Ramadhan")) && d.tap(s("Jadwal Sahur & Buka"));
    }));
    list.push_back(scene("seasonal-khazanah", "the month options sheet from Lentera 12 Bulan",
                         [](Director &d) { return tile(d, "Lentera 12 Bulan") && d.open(s("Khazanah")); }));
    list.push_back(scene("seasonal-option-sheet", "the month options sheet from the calendar", [](Director &d) {
        return d.tab(s("Kalender")) && d.open(s("Khazanah 12 Bulan (Atur Tampilan Bulan Islam)"));
    }));
    list.push_back(scene("mutabaah-scrolled", "Mutaba'ah Sunnah at its end",
                         [](Director &d) { return tile(d, "Mutaba'ah Sunnah") && d.scrollTo(1.0); }));
    list.push_back(scene("puasa-sunnah-scrolled", "Puasa Sunnah, its list",
                         [](Director &d) { return tile(d, "Puasa Sunnah") && d.scrollTo(0.5); }));
    list.push_back(scene("alarms-scrolled", "Alarm & Sahur, further down",
                         [](Director &d) { return tile(d, "Alarm & Sahur") && d.scrollTo(0.5); }));
    // The prefix matches a time label with a leading zero: "Pukul 03:30" would fit, "Pukul 15:00"
    // would not. An alarm set to ten o'clock or later would not be found this way.
    list.push_back(scene("alarm-time-sheet", "the sahur alarm's time sheet",
                         [](Director &d) { return tile(d, "Alarm & Sahur") && d.openPrefix(s("Pukul 0")); }));
    list.push_back(scene("alarm-sound-sheet", "the sahur alarm's sound sheet",
                         [](Director &d) { return tile(d, "Alarm & Sahur") && d.open(s("Gema Bedug")); }));
    list.push_back(scene(
        "note-edit", "a new note", [](Director &d) { return tile(d, "Catatan Ibadah") && d.open(s("Catatan Baru")); },
        true));
    // Relies on the signed-in account's stored notes containing this exact title; the
    // unsaved-change scene below opens the same note.
    list.push_back(scene(
        "note-open", "a stored note opened",
        [](Director &d) { return tile(d, "Catatan Ibadah") && d.open(s("Kajian tafsir Al-Mulk")); }, true));
    list.push_back(scene(
        "note-arabic", "a stored note holding a line of Arabic",
        [](Director &d) { return tile(d, "Catatan Ibadah") && d.open(s("Doa untuk orang tua")); }, true));
    // With --keys Escape: the question before unsaved changes are thrown away.
    list.push_back(scene(
        "note-changed", "a stored note with a line typed and not saved",
        [](Director &d) {
            return tile(d, "Catatan Ibadah") && d.open(s("Kajian tafsir Al-Mulk")) &&
                   d.type(s("Tulis isi catatan di sini (faedah kajian, hafalan, doa, resolusi ibadah)..."),
                          s("Ayat 6-11: azab bagi yang ingkar."));
        },
        true));
    // Opens the delete button straight from the notes page and stops at the question, so the scene
    // itself confirms no deletion.
    list.push_back(scene(
        "note-delete-dialog", "the delete confirmation of a note",
        [](Director &d) { return tile(d, "Catatan Ibadah") && d.open(s("Hapus Catatan")); }, true));
    list.push_back(scene("donate-sheet", "the donation sheet", [](Director &d) {
        return tile(d, "Tentang & Donasi") && d.open(s("Donasi Cepat via iPaymu Gateway"));
    }));
    list.push_back(scene("rate-sheet", "the rating sheet", [](Director &d) {
        return tile(d, "Tentang & Donasi") && d.open(s("Beri Ulasan & Rating Bintang"));
    }));
    list.push_back(scene("about-scrolled", "the about screen at its end",
                         [](Director &d) { return tile(d, "Tentang & Donasi") && d.scrollTo(1.0); }));
    // Uses tap() and then waits for the snack bar, because the outcome is a message on the same
    // page. The update dialog scene presses the same button through open(), since there a dialog
    // is expected.
    list.push_back(scene("update-check", "the about screen after a check with no server", [](Director &d) {
        return tile(d, "Tentang & Donasi") && d.tap(s("Periksa")) && d.waitForSnackBar();
    }));
    // Needs a web service that offers an update (the demo stand-in).
    list.push_back(scene("update-dialog", "the update dialog (with a web service)",
                         [](Director &d) { return tile(d, "Tentang & Donasi") && d.open(s("Periksa")); }));

    // The six tabs.
    list.push_back(scene("zikir", "the dhikr tab", [](Director &d) { return d.tab(s("Zikir")); }));
    list.push_back(scene("zikir-evening", "the dhikr tab, evening",
                         [](Director &d) { return d.tab(s("Zikir")) && d.tap(s("Zikir Petang")); }));
    // scrollBy() takes a distance, unlike the 0 to 1 fraction of scrollTo().
    list.push_back(scene("zikir-scrolled", "the dhikr tab, further down",
                         [](Director &d) { return d.tab(s("Zikir")) && d.scrollBy(1400); }));
    // Three separate taps give the count of three, and each one must succeed for the scene to
    // report true.
    list.push_back(scene("zikir-counter", "the focus counter, three counted", [](Director &d) {
        return d.tab(s("Zikir")) && d.open(s("Mode Tasbih Fokus")) && d.tap(s("Ketuk untuk Menghitung")) &&
               d.tap(s("Ketuk untuk Menghitung")) && d.tap(s("Ketuk untuk Menghitung"));
    }));
    list.push_back(scene("zikir-settings", "the dhikr reading settings",
                         [](Director &d) { return d.tab(s("Zikir")) && d.open(s("Pengaturan Bacaan")); }));
    list.push_back(scene("zikir-reset-dialog", "the dhikr reset confirmation",
                         [](Director &d) { return d.tab(s("Zikir")) && d.open(s("Reset Semua Hitungan")); }));
    // Beranda, the remaining tab, is covered by the "home" scenes at the top of the list.
    list.push_back(scene("prayer", "the prayer times tab", [](Director &d) { return d.tab(s("Sholat")); }));
    list.push_back(scene("city-sheet", "the city picker",
                         [](Director &d) { return d.tab(s("Sholat")) && d.open(s("Pilih Kota / Lokasi")); }));
    list.push_back(scene("prayer-scrolled", "the prayer times tab at its end",
                         [](Director &d) { return d.tab(s("Sholat")) && d.scrollTo(1.0); }));
    list.push_back(scene("qibla", "the Qibla tab", [](Director &d) { return d.tab(s("Kiblat")); }));
    list.push_back(scene("calendar", "the calendar tab", [](Director &d) { return d.tab(s("Kalender")); }));
    list.push_back(scene("calendar-scrolled", "the calendar tab at its end",
                         [](Director &d) { return d.tab(s("Kalender")) && d.scrollTo(1.0); }));
    list.push_back(scene("notes-tab", "the notes tab, signed out", [](Director &d) { return d.tab(s("Catatan")); }));
    list.push_back(scene(
        "notes-tab-signed-in", "the notes tab with notes", [](Director &d) { return d.tab(s("Catatan")); }, true));
    return list;
}

} // namespace

const std::vector<Scene> &scenes() {
    // A function-local static is initialised on the first call, once even if several threads
    // arrive together. Later calls return the same vector, so references to its scenes stay valid
    // until the program's statics are destroyed.
    static const std::vector<Scene> list = makeScenes();
    return list;
}

} // namespace qalbenta::shots
