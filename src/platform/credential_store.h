#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace qalbenta {

// The operating system's per-user protected store of secrets. It never keeps
// a secret in the clear: without a protected store a write simply fails.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // nullopt: no entry, or no store to ask.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // false: not stored.
    virtual QCoro::Task<bool> write(QString key, QString secret) = 0;
};

} // namespace qalbenta
