/*
 * Checks the signed-in account and the saved profile list that AuthProvider keeps in a Preferences
 * file. A test makes a Home, may write raw JSON into it, then opens a store and builds the
 * provider on it, so loading and purging run against exactly that content. Calls on the provider
 * change its state in memory and on disk; the tests compare its getters with a second store opened
 * on the same path. Home is declared first, then the store, then the provider, so each outlives
 * what is built on it.
 */
#include "providers/auth_provider.h"

#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace qalbenta {
namespace {

// A preference file in a temporary home; each store() reads it afresh, as a restart would.
struct Home {
    // Deletes the directory when the Home goes out of scope, so each test, and each loop pass that
    // makes its own Home, starts without leftovers.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("prefs.json")); }
    // Returns a new object on each call. Reading through a second store therefore shows what
    // reached the disk, not what the provider's own store holds in memory.
    std::unique_ptr<Preferences> store() const { return std::make_unique<Preferences>(path()); }
    // Replaces the whole file, and must run before store() for the provider to load the values.
    // The QFile closes on return, which flushes the text. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on.
    void write(const Json &values) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(values.dump()));
    }
};

// The list is kept as JSON text inside a string preference, so it needs a parse of its own after
// the file's. A missing key counts as "[]" and gives an empty vector.
std::vector<GoogleProfileOption> storedProfiles(const Preferences &prefs) {
    std::vector<GoogleProfileOption> out;
    for (const Json &element : Json::parse(prefs.string("auth_custom_profiles").value_or("[]").toStdString()))
        out.push_back(GoogleProfileOption::fromMap(element));
    return out;
}

// Keeps the order of the profiles, so comparing the result checks their positions as well as their
// addresses.
QStringList emails(const std::vector<GoogleProfileOption> &profiles) {
    QStringList out;
    for (const auto &p : profiles)
        out.append(p.email);
    return out;
}

// Taken from the provider's own list, so the purge tests follow any change to it. front() needs
// that list to be non-empty.
const QString kLegacy = AuthProvider::legacyTestAccounts().front();

TEST(AuthProvider, FirstStartIsAGuestAndRecordsThePurge) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_EQ(auth.userName(), "Sahabat Jamaah");
    EXPECT_EQ(auth.displayName(), "Sahabat Jamaah");
    // The guest's initials are not computed from the placeholder name: "Sahabat Jamaah" would give
    // "SJ" by the two-word rule.
    EXPECT_EQ(auth.initials(), "U");
    EXPECT_EQ(auth.email(), "");
    EXPECT_TRUE(auth.allAvailableProfiles().empty());
    // Construction alone writes the marker; no account call has been made by this point.
    EXPECT_EQ(home.store()->boolean("auth_legacy_mock_purged_v2"), true);
}

TEST(AuthProvider, LoadsTheStoredAccountWithItsDefaults) {
    // The first case leaves out name and verified flag, which load as the placeholder and true. In
    // the third, the address is blank once trimmed, so the account loads as a guest although the
    // flag is true, and the stored "Ali" is not used.
    const struct {
        Json stored;
        bool loggedIn;
        QString email, name;
        bool verified;
    } cases[] = {
        {{{"auth_is_logged_in", true}, {"auth_user_email", " Ali@Example.COM "}},
         true,
         "ali@example.com",
         "Sahabat Jamaah",
         true},
        {{{"auth_is_logged_in", true},
          {"auth_user_email", "ali@example.com"},
          {"auth_user_name", "Ali Akbar"},
          {"auth_is_verified", false}},
         true,
         "ali@example.com",
         "Ali Akbar",
         false},
        {{{"auth_is_logged_in", true}, {"auth_user_email", "  "}, {"auth_user_name", "Ali"}},
         false,
         "",
         "Sahabat Jamaah",
         false},
        {{{"auth_is_logged_in", false}, {"auth_user_email", "ali@example.com"}}, false, "", "Sahabat Jamaah", false},
    };
    for (const auto &c : cases) {
        Home home;
        home.write(c.stored);
        auto prefs = home.store();
        AuthProvider auth(*prefs);
        // The cases share the same assertion lines, so the stored JSON in the failure message
        // tells which one broke.
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(auth.isLoggedIn(), c.loggedIn);
        EXPECT_EQ(auth.email(), c.email);
        EXPECT_EQ(auth.userName(), c.name);
        EXPECT_EQ(auth.isVerified(), c.verified);
    }
}

TEST(AuthProvider, LegacyTestAccountsArePurgedOnceOnly) {
    // The account address is stored in upper case, so the purge has to compare without regard to
    // case. The list mixes one legacy profile with an ordinary one that must survive.
    const Json stored = {{"auth_is_logged_in", true},
                         {"auth_user_email", kLegacy.toUpper().toStdString()},
                         {"auth_user_name", "Demo"},
                         {"auth_custom_profiles", Json::array({{{"name", "Demo"}, {"email", kLegacy.toStdString()}},
                                                               {{"name", "Siti"}, {"email", "siti@example.com"}}})
                                                      .dump()}};
    {
        Home home;
        home.write(stored);
        auto prefs = home.store();
        AuthProvider auth(*prefs);
        EXPECT_FALSE(auth.isLoggedIn());
        EXPECT_EQ(emails(auth.customProfiles()), QStringList{"siti@example.com"});
        const auto after = home.store();
        // The address and name keys are removed, not set to empty text, while the login flag stays
        // in the file as false.
        EXPECT_FALSE(after->value("auth_user_email").has_value());
        EXPECT_FALSE(after->value("auth_user_name").has_value());
        EXPECT_EQ(after->boolean("auth_is_logged_in"), false);
        EXPECT_EQ(emails(storedProfiles(*after)), QStringList{"siti@example.com"});
    }
    {
        Home home;
        Json purged = stored;
        // With the marker already set, the same data loads untouched: the legacy account stays
        // signed in and its profile stays in the list.
        purged["auth_legacy_mock_purged_v2"] = true;
        home.write(purged);
        auto prefs = home.store();
        AuthProvider auth(*prefs);
        EXPECT_TRUE(auth.isLoggedIn());
        EXPECT_EQ(auth.email(), kLegacy);
        EXPECT_EQ(emails(auth.customProfiles()), (QStringList{kLegacy, "siti@example.com"}));
    }
}

TEST(AuthProvider, ReadsSavedProfilesElementByElement) {
    Home home;
    // Five elements go in and three come out. The one without an address and the bare string are
    // dropped without losing their neighbours. A missing name becomes "Sahabat", and a stored
    // avatar wins over computed initials: "UM" is kept where "Umar" would give "U".
    home.write(
        {{"auth_legacy_mock_purged_v2", true},
         {"auth_custom_profiles", Json::array({{{"name", "Siti Aisyah"}, {"email", " Siti@Example.com "}},
                                               {{"email", "anon@example.com"}},
                                               {{"name", "Tanpa Surel"}},
                                               "not a profile",
                                               {{"name", "Umar"}, {"email", "umar@example.com"}, {"avatar", "UM"}}})
                                      .dump()}});
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    const std::vector<GoogleProfileOption> expected{{"Siti Aisyah", "siti@example.com", "SA"},
                                                    {"Sahabat", "anon@example.com", "S"},
                                                    {"Umar", "umar@example.com", "UM"}};
    EXPECT_EQ(auth.customProfiles(), expected);
}

TEST(AuthProvider, AnUnreadableProfileListIsIgnoredUntilTheNextSave) {
    // Three ways to be unusable: text that is not JSON, an object where an array is expected, and
    // an element whose name is a number.
    for (const std::string text : {"not json", R"({"name": "x"})", R"([{"name": 7, "email": "a@b.c"}])"}) {
        Home home;
        home.write({{"auth_legacy_mock_purged_v2", true}, {"auth_custom_profiles", text}});
        auto prefs = home.store();
        AuthProvider auth(*prefs);
        EXPECT_TRUE(auth.customProfiles().empty()) << text;
        // Loading leaves the unusable text on disk as it was. The account switch below is what
        // overwrites it with a valid list of one profile.
        EXPECT_EQ(home.store()->string("auth_custom_profiles"), QString::fromStdString(text));
        auth.switchAccount("ali@example.com", "Ali");
        EXPECT_EQ(emails(storedProfiles(*home.store())), QStringList{"ali@example.com"});
    }
}

TEST(AuthProvider, SwitchingNormalisesMovesToTheFrontAndIsSavedBeforeItIsAnnounced) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("budi@example.com", "Budi");
    auth.switchAccount("fatimah.z@mail.com", "Fatimah");

    bool storedWhenAnnounced = false;
    // The handler opens its own store while the signal is being delivered, so it sees the file as
    // a listener would at that moment. The flag starts false, so the test also fails if no signal
    // comes.
    QObject::connect(&auth, &ChangeNotifier::changed,
                     [&] { storedWhenAnnounced = home.store()->string("auth_user_email") == "fatimah.z@mail.com"; });
    // A blank name falls back to the part of the address before the @. "fatimah.z" has no space
    // and counts as one word, hence the single initial "F". The known profile is updated in place
    // of adding a second one.
    auth.switchAccount("  Fatimah.Z@Mail.COM ", "  ");
    EXPECT_TRUE(storedWhenAnnounced);
    EXPECT_TRUE(auth.isLoggedIn());
    EXPECT_EQ(auth.email(), "fatimah.z@mail.com");
    EXPECT_EQ(auth.displayName(), "fatimah.z");
    EXPECT_EQ(auth.customProfiles().front(), (GoogleProfileOption{"fatimah.z", "fatimah.z@mail.com", "F"}));
    EXPECT_EQ(emails(auth.customProfiles()), (QStringList{"fatimah.z@mail.com", "budi@example.com"}));

    // A restart finds the same account and list.
    auto again = home.store();
    AuthProvider reloaded(*again);
    EXPECT_EQ(reloaded.email(), "fatimah.z@mail.com");
    EXPECT_EQ(reloaded.userName(), "fatimah.z");
    EXPECT_EQ(reloaded.customProfiles(), auth.customProfiles());
}

TEST(AuthProvider, SwitchingToAnEmptyAddressSignsOutButKeepsTheProfiles) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("budi@example.com", "Budi");
    auth.switchAccount("  ", "Siapa");
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_EQ(auth.displayName(), "Sahabat Jamaah");
    EXPECT_EQ(auth.initials(), "U");
    // Signing out this way leaves the verified flag true, unlike a guest loaded from a blank
    // stored address, which reports false.
    EXPECT_TRUE(auth.isVerified());
    EXPECT_EQ(emails(auth.customProfiles()), QStringList{"budi@example.com"});
}

TEST(AuthProvider, InitialsTakeTheFirstLettersOfTwoWords) {
    // Runs of spaces and tabs separate words, and words after the second are ignored. The last
    // case starts with a character outside the basic plane, which takes two QChars in a QString;
    // taking only the first would cut it in half.
    const struct {
        QString name, initials;
    } cases[] = {{"ahmad", "A"},
                 {"ahmad fauzi rahman", "AF"},
                 {"  siti \t  aisyah ", "SA"},
                 {"   ", "U"},
                 {"", "U"},
                 {"émile zola", "ÉZ"},
                 {"𝒜lif ba", "𝒜B"}};
    for (const auto &c : cases)
        EXPECT_EQ(GoogleProfileOption::computeInitials(c.name), c.initials) << c.name.toStdString();

    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("ahmad@example.com", "ahmad fauzi rahman");
    EXPECT_EQ(auth.initials(), "AF");
}

TEST(AuthProvider, RemovingAProfileSignsOutOnlyForTheCurrentAccount) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("budi@example.com", "Budi");
    auth.switchAccount("siti@example.com", "Siti");

    // The address is trimmed and lower-cased before the lookup. Siti is the current account here,
    // so removing Budi leaves the session alone.
    auth.removeProfile(" BUDI@example.com");
    EXPECT_TRUE(auth.isLoggedIn());
    EXPECT_EQ(emails(auth.customProfiles()), QStringList{"siti@example.com"});

    auth.switchAccount("budi@example.com", "Budi");
    // Removing the current account signs out; the provider does not move on to Siti, who is still
    // in the list.
    auth.removeProfile("budi@example.com");
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_EQ(emails(auth.customProfiles()), QStringList{"siti@example.com"});
    EXPECT_EQ(emails(storedProfiles(*home.store())), QStringList{"siti@example.com"});
}

TEST(AuthProvider, LogoutKeepsTheProfilesAndClearingForgetsThem) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("budi@example.com", "Budi");
    // Attached after the switch, so the count covers the logout alone.
    QSignalSpy spy(&auth, &ChangeNotifier::changed);
    auth.logout();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_EQ(auth.customProfiles().size(), 1u);
    EXPECT_EQ(home.store()->boolean("auth_is_logged_in"), false);

    // Signs in again so that clearing has a current account to end as well as a list to empty.
    auth.switchAccount("budi@example.com", "Budi");
    auth.clearAllProfiles();
    EXPECT_FALSE(auth.isLoggedIn());
    EXPECT_TRUE(auth.customProfiles().empty());
    EXPECT_TRUE(storedProfiles(*home.store()).empty());
}

TEST(AuthProvider, DuplicateProfilesAreListedOnceAtTheirFirstPlace) {
    Home home;
    home.write({{"auth_legacy_mock_purged_v2", true},
                {"auth_custom_profiles", Json::array({{{"name", "Siti"}, {"email", "siti@example.com"}},
                                                      {{"name", "Budi"}, {"email", "budi@example.com"}},
                                                      {{"name", "Siti Aisyah"}, {"email", "SITI@example.com"}}})
                                             .dump()}});
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    // The merged entry keeps the place of the first duplicate but takes the data of the last:
    // "Siti Aisyah" stands at index 0. customProfiles() still returns all three stored entries.
    const std::vector<GoogleProfileOption> expected{{"Siti Aisyah", "siti@example.com", "SA"},
                                                    {"Budi", "budi@example.com", "B"}};
    EXPECT_EQ(auth.allAvailableProfiles(), expected);
    EXPECT_EQ(auth.customProfiles().size(), 3u);
}

TEST(AuthProvider, StoresTheAddressAndNothingSecret) {
    Home home;
    auto prefs = home.store();
    AuthProvider auth(*prefs);
    auth.switchAccount("budi@example.com", "Budi");
    QFile file(home.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    // Held in a named variable because items() refers to the object it is called on, which must
    // live through the loop.
    const Json stored = Json::parse(file.readAll().toStdString());
    for (const auto &[key, value] : stored.items())
        keys.append(QString::fromStdString(key));
    keys.sort();
    // Compares the complete key set, so storing any further key fails the test. The expected names
    // must stay in sorted order to match the sorted list.
    EXPECT_EQ(keys, (QStringList{"auth_custom_profiles", "auth_is_logged_in", "auth_is_verified",
                                 "auth_legacy_mock_purged_v2", "auth_user_email", "auth_user_name"}));
}

} // namespace
} // namespace qalbenta
