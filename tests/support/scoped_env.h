#pragma once

#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qalbenta::test {

// Sets environment variables for a test and puts back what was there, so
// that no later test falls through to a real outside address.
//
// The C library's environment has no lock: a variable set while another
// thread reads it can pull the array from under the reader. The program
// never sets one, but its first HTTP client loads the TLS back end on a
// pooled worker, which reads the environment; so each change waits for the
// pool to be idle.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;
    ~ScopedEnv() {
        QThreadPool::globalInstance()->waitForDone();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.c_str(), *it->second);
            else
                qunsetenv(it->first.c_str());
        }
    }
    void set(const char *key, const QByteArray &value) {
        saved_.emplace_back(key, qEnvironmentVariableIsSet(key) ? std::optional(qgetenv(key)) : std::nullopt);
        QThreadPool::globalInstance()->waitForDone();
        qputenv(key, value);
    }

private:
    std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

} // namespace qalbenta::test
