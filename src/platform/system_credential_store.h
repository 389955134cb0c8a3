#pragma once

#include "platform/credential_store.h"

namespace qalbenta {

// The system's own store: on Linux the desktop's Secret Service, through
// QtKeychain, with its plain-text fallback off, so that without a Secret
// Service nothing is written at all; on Windows the user's Credential Manager.
class SystemCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString secret) override;
};

} // namespace qalbenta
