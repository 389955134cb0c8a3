#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qalbenta::test {

// Sets environment variables for a test and puts back what was there, so
// that no later test falls through to a real outside address.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.c_str(), *it->second);
            else
                qunsetenv(it->first.c_str());
        }
    }
    void set(const char *key, const QByteArray &value) {
        saved_.emplace_back(key, qEnvironmentVariableIsSet(key) ? std::optional(qgetenv(key)) : std::nullopt);
        qputenv(key, value);
    }

private:
    std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

} // namespace qalbenta::test
