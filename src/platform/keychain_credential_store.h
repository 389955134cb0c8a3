#pragma once

#include "platform/credential_store.h"

namespace qalbenta {

// The desktop's Secret Service, through QtKeychain. Its plain-text fallback
// stays off: without a Secret Service nothing is written at all.
class KeychainCredentialStore final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString secret) override;
};

} // namespace qalbenta
