/*
 * Builds messages that name an account, and checks typed input. Each check returns the message to
 * show, or nullopt when the input passes.
 */
#include "views/account/account_texts.h"

#include "core/services/google_auth_service.h"

namespace qalbenta::AccountTexts {

QString switchedTo(const QString &name, const QString &email) {
    // One arg() call with both values fills the places in a single pass, so a "%2" inside a name
    // stays as it is.
    return QStringLiteral("Beralih ke akun %1 (%2)").arg(name, email);
}

QString signedInAs(const QString &email) {
    return QStringLiteral("Alhamdulillah! Berhasil masuk dengan akun: ") + email;
}

QString accountRowName(const QString &name, const QString &email) {
    return QStringLiteral("%1 (%2)").arg(name, email);
}

std::optional<QString> bridgeCodeProblem(const QString &code) {
    // Spaces around the code do not count: " 123456 " has six characters once trimmed and passes.
    if (code.trimmed().size() == 6)
        return std::nullopt;
    return QStringLiteral("Masukkan 6 digit kode konfirmasi dari halaman browser.");
}

std::optional<QString> emailProblem(const QString &email) {
    // Trimming and lower case apply to this local copy alone; the caller's string stays as typed.
    const QString address = email.trimmed().toLower();
    if (!address.isEmpty() && GoogleAuthService::isValidEmail(address))
        return std::nullopt;
    return QStringLiteral("Masukkan alamat Gmail yang valid (contoh: ") + kExampleGmail + QStringLiteral(").");
}

std::optional<QString> otpCodeProblem(const QString &code) {
    if (code.trimmed().size() == 6)
        return std::nullopt;
    return QStringLiteral("Masukkan 6 digit kode OTP yang dikirim ke email Anda.");
}

} // namespace qalbenta::AccountTexts
