/*
 * Keeps secrets as generic credentials of the Windows Credential Manager. Reading and writing
 * build the same target name from the key, so what was written under a key is what a later read
 * finds. The secret is held as raw UTF-16 without a terminator, its length given by the blob size
 * alone.
 */
#include "platform/system_credential_store.h"

#include <QDebug>

#include <windows.h>
#include <wincred.h>

namespace qalbenta {
namespace {

// One generic credential per key, in the signed-in user's Credential Manager,
// which protects it with the user's logon secret.
std::wstring targetOf(const QString &key) { return (QStringLiteral("Qalbenta/") + key).toStdWString(); }

} // namespace

QCoro::Task<std::optional<QString>> SystemCredentialStore::read(QString key) {
    const std::wstring target = targetOf(key);
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        const DWORD error = GetLastError();
        // A key that was never written is an ordinary miss and stays out of the log; the caller
        // gets nullopt either way.
        if (error != ERROR_NOT_FOUND)
            qWarning().noquote() << "Credential store unavailable for reading: error" << error;
        co_return std::nullopt;
    }
    // The blob size counts bytes, two for each UTF-16 unit: 12 bytes make 6 units.
    const QString secret = QString::fromUtf16(reinterpret_cast<const char16_t *>(credential->CredentialBlob),
                                              static_cast<qsizetype>(credential->CredentialBlobSize / 2));
    // Wiped before CredFree, since the memory may not be touched after it.
    SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
    CredFree(credential);
    co_return secret;
}

QCoro::Task<bool> SystemCredentialStore::write(QString key, QString secret) {
    std::wstring target = targetOf(key);
    std::wstring user = L"Qalbenta";
    std::wstring blob = secret.toStdWString();
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const bool stored = CredWriteW(&credential, 0);
    // Taken at once, before another call can replace the thread's last error.
    const DWORD error = stored ? 0 : GetLastError();
    SecureZeroMemory(blob.data(), blob.size() * sizeof(wchar_t));
    if (!stored)
        qWarning().noquote() << "Credential store unavailable for writing: error" << error;
    co_return stored;
}

} // namespace qalbenta
