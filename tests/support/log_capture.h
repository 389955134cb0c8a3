#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace qalbenta::test {

// Keeps every line the program logs while it lives, from empty: to prove what
// is logged once, and what never reaches the log.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList &lines() {
        static QStringList all;
        return all;
    }
    // How many lines begin with the prefix.
    [[nodiscard]] static qsizetype count(const QString &prefix) {
        return std::count_if(lines().begin(), lines().end(), [&](const QString &l) { return l.startsWith(prefix); });
    }
    [[nodiscard]] static bool has(const QString &prefix) { return count(prefix) > 0; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { lines().append(message); }
    QtMessageHandler previous_ = nullptr;
};

} // namespace qalbenta::test
