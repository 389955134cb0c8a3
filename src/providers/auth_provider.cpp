/*
 * Keeps the signed-in account and a list of remembered profiles in memory and mirrors both to
 * preferences. Construction loads the stored state, dropping a fixed set of test accounts until a
 * purge flag is set. After that, account changes follow one path: alter the members, write them
 * all out through saveToPrefs, then notify listeners. Email addresses identify accounts, so they
 * are trimmed and lowercased before they are compared or stored as the current user. Storage
 * errors are logged here and do not reach the caller.
 */
#include "providers/auth_provider.h"

#include "platform/preferences.h"

#include <QDebug>

#include <algorithm>

#include <stdexcept>
#include <string>

namespace qalbenta {
namespace {

const auto kGuestName = QStringLiteral("Sahabat Jamaah");

// These strings locate values saved by earlier runs, so changing one makes its stored value
// unreachable.
const std::string kLoggedIn = "auth_is_logged_in";
const std::string kUserName = "auth_user_name";
const std::string kUserEmail = "auth_user_email";
const std::string kVerified = "auth_is_verified";
const std::string kProfiles = "auth_custom_profiles";
const std::string kPurged = "auth_legacy_mock_purged_v2";

QString normalisedEmail(const QString &email) {
    return email.trimmed().toLower();
}

// Turns a refused write into an exception, so a run of writes stops at the first one that fails.
void require(bool written, const std::string &key) {
    if (!written)
        throw std::runtime_error("could not write " + key);
}

// Throws when the text is not a list or an element cannot be read.
std::vector<GoogleProfileOption> readProfiles(const QString &text) {
    const Json parsed = Json::parse(text.toStdString());
    if (!parsed.is_array())
        throw std::invalid_argument("saved profiles are not a list");
    std::vector<GoogleProfileOption> profiles;
    for (const Json &element : parsed) {
        // A stray number or string in the list is skipped, so it does not cost the user the other
        // profiles.
        if (!element.is_object())
            continue;
        GoogleProfileOption profile = GoogleProfileOption::fromMap(element);
        if (!profile.email.isEmpty())
            profiles.push_back(std::move(profile));
    }
    return profiles;
}

QString profilesText(const std::vector<GoogleProfileOption> &profiles) {
    Json list = Json::array();
    for (const auto &profile : profiles)
        list.push_back(profile.toMap());
    return QString::fromStdString(list.dump());
}

void removeEmail(std::vector<GoogleProfileOption> &profiles, const QString &email) {
    std::erase_if(profiles, [&](const GoogleProfileOption &p) { return p.email.toLower() == email; });
}

} // namespace

// The guest name is set before loading, because a load that fails leaves the members as they were.
AuthProvider::AuthProvider(Preferences &preferences, QObject *parent)
    : ChangeNotifier(parent), preferences_(preferences), userName_(kGuestName) {
    loadUser();
}

// loadUser looks up the lowercased session address here by exact match, so entries must be
// lowercase.
const QStringList &AuthProvider::legacyTestAccounts() {
    // On a reserved domain, so that no real person's account is ever purged.
    static const QStringList accounts{
        QStringLiteral("demo@example.com"),
        QStringLiteral("tester@example.com"),
        QStringLiteral("jamaah.demo@example.com"),
        QStringLiteral("akun.uji@example.com"),
    };
    return accounts;
}

// A signed-in user whose name is blank is shown under the guest name too.
QString AuthProvider::displayName() const {
    return isLoggedIn() && !userName_.trimmed().isEmpty() ? userName_ : kGuestName;
}

QString AuthProvider::initials() const {
    if (!isLoggedIn() || userName_.trimmed().isEmpty())
        return QStringLiteral("U");
    return GoogleProfileOption::computeInitials(userName_);
}

std::vector<GoogleProfileOption> AuthProvider::allAvailableProfiles() const {
    std::vector<GoogleProfileOption> unique;
    for (const auto &profile : customProfiles_) {
        if (profile.email.trimmed().isEmpty())
            continue;
        const QString key = profile.email.toLower();
        const auto same = std::find_if(unique.begin(), unique.end(),
                                       [&](const GoogleProfileOption &p) { return p.email.toLower() == key; });
        if (same == unique.end())
            unique.push_back(profile);
        else
            *same = profile;
    }
    return unique;
}

void AuthProvider::becomeGuest() {
    isLoggedIn_ = false;
    userName_ = kGuestName;
    userEmail_.clear();
    isVerified_ = false;
}

void AuthProvider::loadUser() {
    try {
        const bool purged = preferences_.boolean(kPurged).value_or(false);
        const auto isLegacy = [](const QString &email) { return legacyTestAccounts().contains(email); };

        // An unreadable list is ignored here and replaced by the next save.
        std::vector<GoogleProfileOption> profiles;
        if (const auto stored = preferences_.string(kProfiles)) {
            try {
                auto read = readProfiles(*stored);
                if (!purged) {
                    std::erase_if(read, [&](const GoogleProfileOption &p) { return isLegacy(p.email); });
                    require(preferences_.setString(kProfiles, profilesText(read)), kProfiles);
                }
                // Reached only after parsing and any purge rewrite succeed; otherwise the list
                // stays empty and loading goes on with the session.
                profiles = std::move(read);
            } catch (const std::exception &e) {
                qDebug().noquote() << "Saved profiles ignored:" << e.what();
            }
        }

        const bool signedIn = preferences_.boolean(kLoggedIn).value_or(false);
        const QString email = normalisedEmail(preferences_.string(kUserEmail).value_or(QString()));

        // Taken over only once every write has gone through.
        bool loggedIn = false;
        QString userName = kGuestName;
        QString userEmail;
        bool verified = false;
        if (!purged && isLegacy(email)) {
            require(preferences_.remove(kUserEmail), kUserEmail);
            require(preferences_.remove(kUserName), kUserName);
            require(preferences_.setBoolean(kLoggedIn, false), kLoggedIn);
        } else if (signedIn && !email.isEmpty()) {
            // Needs both the flag and an address: a stored flag without an email loads as guest.
            loggedIn = true;
            userName = preferences_.string(kUserName).value_or(kGuestName);
            userEmail = email;
            // A session stored without this key counts as verified.
            verified = preferences_.boolean(kVerified).value_or(true);
        }
        // Set after the account removal above, so a write that fails there leaves the flag unset
        // and the next load tries again.
        if (!purged)
            require(preferences_.setBoolean(kPurged, true), kPurged);
        isLoggedIn_ = loggedIn;
        userName_ = userName;
        userEmail_ = userEmail;
        isVerified_ = verified;
        customProfiles_ = std::move(profiles);
        notifyListeners();
    } catch (const std::exception &e) {
        qDebug().noquote() << "Error loading auth user: " + QString::fromUtf8(e.what());
    }
}

// Writes the whole state in a fixed order. A failure skips the remaining keys, keeps those already
// written and is only logged, so callers still notify.
void AuthProvider::saveToPrefs() {
    try {
        require(preferences_.setBoolean(kLoggedIn, isLoggedIn_), kLoggedIn);
        require(preferences_.setString(kUserName, userName_), kUserName);
        require(preferences_.setString(kUserEmail, normalisedEmail(userEmail_)), kUserEmail);
        require(preferences_.setBoolean(kVerified, isVerified_), kVerified);
        require(preferences_.setString(kProfiles, profilesText(customProfiles_)), kProfiles);
    } catch (const std::exception &e) {
        qDebug().noquote() << "Error saving auth to prefs: " + QString::fromUtf8(e.what());
    }
}

void AuthProvider::switchAccount(const QString &email, const QString &name) {
    const QString account = normalisedEmail(email);
    QString shownName = name.trimmed();
    if (shownName.isEmpty())
        shownName = account.section(QLatin1Char('@'), 0, 0);
    userName_ = shownName;
    userEmail_ = account;
    isLoggedIn_ = !account.isEmpty();
    isVerified_ = true;
    if (!account.isEmpty()) {
        // Removing before inserting keeps one entry per address and puts the latest account first.
        removeEmail(customProfiles_, account);
        customProfiles_.insert(
            customProfiles_.begin(),
            GoogleProfileOption{shownName, account, GoogleProfileOption::computeInitials(shownName)});
    }
    saveToPrefs();
    notifyListeners();
}

void AuthProvider::removeProfile(const QString &email) {
    const QString account = normalisedEmail(email);
    removeEmail(customProfiles_, account);
    // Both sides are normalised, so a plain comparison is enough. logout saves the shortened list
    // and notifies, hence the early return.
    if (userEmail_ == account) {
        logout();
        return;
    }
    saveToPrefs();
    notifyListeners();
}

// The remembered profiles stay, so the account is still listed after signing out.
void AuthProvider::logout() {
    becomeGuest();
    saveToPrefs();
    notifyListeners();
}

void AuthProvider::clearAllProfiles() {
    // Cleared before logout, whose save then writes the empty list.
    customProfiles_.clear();
    logout();
}

} // namespace qalbenta
