#pragma once

#include "core/utils/change_notifier.h"
#include "models/google_profile_option.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qalbenta {

class Preferences;

// The signed-in account and the accounts saved on this device. An account
// is its e-mail address alone: no password or token is ever kept here.
// Every change is stored before it is announced, so that whoever reacts to
// the announcement finds it saved.
class AuthProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // Loads the stored account at once: the store is read from memory.
    explicit AuthProvider(Preferences &preferences, QObject *parent = nullptr);

    // Test accounts of earlier versions, removed once per device.
    [[nodiscard]] static const QStringList &legacyTestAccounts();

    [[nodiscard]] QString email() const { return userEmail_.trimmed().toLower(); }
    [[nodiscard]] bool isLoggedIn() const { return isLoggedIn_ && !userEmail_.trimmed().isEmpty(); }
    [[nodiscard]] const QString &userName() const { return userName_; }
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] bool isVerified() const { return isVerified_; }
    // Most recently used first, as stored.
    [[nodiscard]] const std::vector<GoogleProfileOption> &customProfiles() const { return customProfiles_; }
    // One entry per e-mail, at its first place, with its last entry's name and avatar.
    [[nodiscard]] std::vector<GoogleProfileOption> allAvailableProfiles() const;

    void switchAccount(const QString &email, const QString &name);
    // Signs out when the e-mail is the current account's.
    void removeProfile(const QString &email);
    // Back to the guest; the saved profiles stay.
    void logout();
    void clearAllProfiles();

private:
    void loadUser();
    void saveToPrefs();
    void becomeGuest();

    Preferences &preferences_;
    QString userName_;
    QString userEmail_;
    bool isLoggedIn_ = false;
    bool isVerified_ = false;
    std::vector<GoogleProfileOption> customProfiles_;
};

} // namespace qalbenta
