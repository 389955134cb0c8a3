#pragma once

#include <QString>

#include <optional>

namespace qalbenta::AccountTexts {

// The address shown as an example wherever an e-mail is asked for.
inline const QString kExampleGmail = QStringLiteral("nama.anda@gmail.com");

[[nodiscard]] QString switchedTo(const QString &name, const QString &email);
[[nodiscard]] QString signedInAs(const QString &email);
// What a saved account's row is called by a screen reader.
[[nodiscard]] QString accountRowName(const QString &name, const QString &email);

// The dialog's own checks before anything is sent; none when the input passes.
[[nodiscard]] std::optional<QString> bridgeCodeProblem(const QString &code);
[[nodiscard]] std::optional<QString> emailProblem(const QString &email);
[[nodiscard]] std::optional<QString> otpCodeProblem(const QString &code);

} // namespace qalbenta::AccountTexts
