#pragma once

#include "platform/credential_store.h"

namespace qalbenta::test {

// A keychain that holds nothing and refuses nothing.
class NoCredentials final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }
};

} // namespace qalbenta::test
