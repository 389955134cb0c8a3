#pragma once

#include "platform/credential_store.h"
#include "support/gate.h"

namespace qalbenta::test {

// A keychain that holds nothing and answers a read only once the test opens
// its gate, as a slow or locked desktop keyring does.
class LateCredentials final : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString) override {
        co_await gate.wait();
        co_return std::nullopt;
    }
    QCoro::Task<bool> write(QString, QString) override { co_return true; }

    Gate gate;
};

} // namespace qalbenta::test
