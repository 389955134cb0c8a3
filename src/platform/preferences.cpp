#include "platform/preferences.h"

#include "platform/set_aside.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <limits>

namespace qalbenta {
namespace {

// Another copy holds the lock only for one read and one write.
constexpr int kLockWaitMs = 5000;
// Far deeper than any value of ours; the writer and copies recurse, so a file
// nested deeper would overflow the stack.
constexpr int kMaxDepth = 64;

QString lockPath(const QString &filePath) { return filePath + QStringLiteral(".lock"); }

// Accepts well-formed JSON no deeper than kMaxDepth, without building it.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &) override { return true; }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_object(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool key(string_t &) override { return true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    int depth_ = 0;
};

// The stored object, when the store can take the text whole.
std::optional<Json> parseWhole(const QByteArray &bytes) {
    DepthCheck check;
    if (!Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &check, nlohmann::detail::input_format_t::json, true,
                         false))
        return std::nullopt;
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

Preferences::Preferences(QString filePath) : filePath_(std::move(filePath)) { reload(); }

void Preferences::reload() {
    if (!QFileInfo::exists(filePath_)) {
        values_ = Json::object();
        return;
    }
    QLockFile lock(lockPath(filePath_));
    // The lock only orders setting a bad file aside; files are replaced whole,
    // so a read without it still sees a complete one.
    lock.tryLock(kLockWaitMs);
    values_ = readFile().value_or(Json::object());
}

std::optional<Json> Preferences::readFile() const {
    const QFileInfo info(filePath_);
    if (!info.exists())
        return Json::object();
    std::optional<Json> parsed;
    // A folder in the file's place is as unusable as a file that does not parse.
    if (!info.isDir()) {
        QFile file(filePath_);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("Cannot read preferences %1: %2").arg(filePath_, file.errorString());
            return std::nullopt;
        }
        parsed = parseWhole(file.readAll());
    }
    if (parsed)
        return parsed;

    const QString aside = setAside(filePath_);
    if (aside.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Preferences %1 cannot be read whole and cannot be set aside").arg(filePath_);
        return std::nullopt;
    }
    qWarning().noquote() << QStringLiteral("Preferences %1 cannot be read whole; set aside as %2").arg(filePath_, aside);
    setAside_ = aside;
    return Json::object();
}

bool Preferences::write(const std::string &key, const std::optional<Json> &value) {
    const auto fail = [&](const QString &reason) {
        qWarning().noquote() << QStringLiteral("Cannot save preference \"%1\" to %2: %3")
                                    .arg(QString::fromStdString(key), filePath_, reason);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return fail(QStringLiteral("the folder cannot be created"));
    // Re-read under the lock and change only this key, so another running
    // copy's keys survive.
    QLockFile lock(lockPath(filePath_));
    if (!lock.tryLock(kLockWaitMs))
        return fail(QStringLiteral("the file is locked or the folder is not writable"));
    const QString asideBefore = setAside_;
    std::optional<Json> stored = readFile();
    if (!stored)
        return false;
    // The file was lost to damage: what this copy holds is the best left of it.
    if (setAside_ != asideBefore)
        stored = values_;
    if (value)
        (*stored)[key] = *value;
    else
        stored->erase(key);

    const std::string text = stored->dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
        return fail(file.errorString());
    // Only a stored value is shown, so a failed write leaves the old one.
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    return true;
}

std::optional<Json> Preferences::value(const std::string &key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return *found;
}

std::optional<QString> Preferences::string(const std::string &key) const {
    const auto found = value(key);
    if (!found || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

std::optional<bool> Preferences::boolean(const std::string &key) const {
    const auto found = value(key);
    if (!found || !found->is_boolean())
        return std::nullopt;
    return found->get<bool>();
}

std::optional<qint64> Preferences::integer(const std::string &key) const {
    const auto found = value(key);
    if (!found || !found->is_number_integer())
        return std::nullopt;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return found->get<qint64>();
}

std::optional<double> Preferences::real(const std::string &key) const {
    const auto found = value(key);
    if (!found || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

std::optional<QStringList> Preferences::stringList(const std::string &key) const {
    const auto found = value(key);
    if (!found || !found->is_array())
        return std::nullopt;
    QStringList list;
    for (const Json &item : *found) {
        if (!item.is_string())
            return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

bool Preferences::setValue(const std::string &key, const Json &value) { return write(key, value); }

bool Preferences::setString(const std::string &key, const QString &value) { return write(key, value.toStdString()); }

bool Preferences::setBoolean(const std::string &key, bool value) { return write(key, value); }

bool Preferences::setInteger(const std::string &key, qint64 value) { return write(key, std::int64_t(value)); }

bool Preferences::setReal(const std::string &key, double value) { return write(key, value); }

bool Preferences::setStringList(const std::string &key, const QStringList &value) {
    Json list = Json::array();
    for (const QString &item : value)
        list.push_back(item.toStdString());
    return write(key, list);
}

bool Preferences::remove(const std::string &key) { return write(key, std::nullopt); }

} // namespace qalbenta
