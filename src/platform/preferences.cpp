/*
 * Keeps preferences in memory as one JSON object and brings that copy and the file together on
 * loads and saves. Reads look only at values_. A write outside a batch goes through store(), which
 * merges the changed keys into a fresh read of the file, and reaches values_ only once that
 * succeeded. Inside a batch the order is reversed: values_ changes at once, held_ keeps the
 * earlier values, and the end of the outermost batch stores the changes together or puts the
 * earlier values back.
 */
#include "platform/preferences.h"

#include "platform/set_aside.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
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
    // The outermost object counts as 1, so 64 levels pass and the 65th makes this return false,
    // which stops the parse.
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
    // The check runs first because it keeps only a counter, while the parse below builds the
    // nested value whose depth is the danger. Empty input fails here too.
    if (!Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &check, nlohmann::detail::input_format_t::json, true,
                         false))
        return std::nullopt;
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

void logFailure(const std::string &key, const QString &filePath, const QString &reason) {
    qWarning().noquote() << QStringLiteral("Cannot save preference \"%1\" to %2: %3")
                                .arg(QString::fromStdString(key), filePath, reason);
}

} // namespace

Preferences::Preferences(QString filePath) : filePath_(std::move(filePath)) { reload(); }

void Preferences::reload() {
    // What an open batch holds is still to be written, so it stays.
    Changes pending;
    // A key removed in the batch is held as none, so the apply() below removes it again from the
    // freshly read values.
    for (const auto &held : held_)
        pending.emplace_back(held.first, value(held.first));
    const QFileInfo info(filePath_);
    if (!info.exists()) {
        values_ = Json::object();
    } else {
        // Files are replaced whole, so a read without the lock sees a complete
        // one; the lock only orders setting a bad file aside.
        std::optional<Json> parsed;
        if (QFile file(filePath_); !info.isDir() && file.open(QIODevice::ReadOnly))
            parsed = parseWhole(file.readAll());
        if (!parsed) {
            QLockFile lock(lockPath(filePath_));
            lock.tryLock(kLockWaitMs);
            // Reads the file again before renaming anything: another copy may have set it aside
            // and written a new one since the first read.
            parsed = readFile();
        }
        values_ = std::move(parsed).value_or(Json::object());
    }
    for (const auto &[key, held] : pending)
        apply(key, held);
}

std::optional<Json> Preferences::readFile() const {
    const QFileInfo info(filePath_);
    if (!info.exists())
        return Json::object();
    std::optional<Json> parsed;
    // A folder in the file's place is as unusable as a file that does not parse.
    if (!info.isDir()) {
        QFile file(filePath_);
        // A file that cannot be opened may still be whole, so it stays in place, and the none
        // returned here keeps store() from replacing it.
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
    if (batches_ > 0) {
        // Only the first write of a key records its earlier value. With 1 stored, writing 2 and
        // then 3 holds 1, which is what a failed end must restore.
        if (std::none_of(held_.begin(), held_.end(), [&](const auto &held) { return held.first == key; }))
            held_.emplace_back(key, this->value(key));
        apply(key, value);
        return true;
    }
    QString reason;
    if (!store({{key, value}}, reason)) {
        if (!reason.isEmpty())
            logFailure(key, filePath_, reason);
        return false;
    }
    // Only a stored value is shown, so a failed write leaves the old one.
    apply(key, value);
    return true;
}

bool Preferences::store(const Changes &changes, QString &reason) {
    // The folder must exist before the lock is tried, since the lock file lies beside the
    // preferences.
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath())) {
        reason = QStringLiteral("the folder cannot be created");
        return false;
    }
    // Re-read under the lock and change only these keys, so another running
    // copy's keys survive.
    QLockFile lock(lockPath(filePath_));
    if (!lock.tryLock(kLockWaitMs)) {
        reason = QStringLiteral("the file is locked or the folder is not writable");
        return false;
    }
    // Each set-aside name is new, so a changed name shows that the readFile() below has just
    // renamed a damaged file; a merely missing file leaves it unchanged.
    const QString asideBefore = setAside_;
    std::optional<Json> stored = readFile();
    if (!stored)
        return false;
    // The file was lost to damage: what this copy holds is the best left of it.
    if (setAside_ != asideBefore)
        stored = values_;
    for (const auto &[key, value] : changes) {
        if (value)
            (*stored)[key] = *value;
        else
            stored->erase(key);
    }

    // By default dump() throws on text that is not valid UTF-8; replace writes U+FFFD for the bad
    // bytes instead.
    const std::string text = stored->dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    // Writes to a temporary file that commit() renames over the old one, so a failed write leaves
    // the old file as it was.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

void Preferences::apply(const std::string &key, const std::optional<Json> &value) {
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
}

void Preferences::endBatch() {
    // Batches nest by count: with two open, the first end takes batches_ from 2 to 1 and stores
    // nothing, the second reaches 0 and stores what was written in both.
    if (--batches_ > 0 || held_.empty())
        return;
    const Changes held = std::exchange(held_, {});
    Changes changes;
    for (const auto &[key, before] : held)
        changes.emplace_back(key, value(key));
    QString reason;
    if (store(changes, reason))
        return;
    for (const auto &[key, before] : held) {
        // An empty reason only spares a second log line; the earlier values are put back in either
        // case.
        if (!reason.isEmpty())
            logFailure(key, filePath_, reason);
        apply(key, before);
    }
}

Preferences::Batch::Batch(Preferences &preferences) : preferences_(&preferences) { ++preferences.batches_; }

Preferences::Batch::~Batch() { finish(); }

void Preferences::Batch::finish() {
    // Clearing the pointer first makes a later finish() or the destructor do nothing, so batches_
    // falls once per batch.
    if (preferences_)
        std::exchange(preferences_, nullptr)->endBatch();
}

std::optional<Json> Preferences::value(const std::string &key) const {
    // A stored JSON null comes back as a null value, unlike an absent key, which gives none; the
    // typed readers treat both as absent.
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
    // The parser keeps non-negative integers as unsigned. One such as 9223372036854775808 is past
    // the qint64 maximum and would turn negative in the conversion, so it reads as absent.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return found->get<qint64>();
}

std::optional<double> Preferences::real(const std::string &key) const {
    const auto found = value(key);
    // Integers count too: a stored 3 reads as 3.0.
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
        // One item of another type rejects the whole list, so ["a", 1] reads as absent, while []
        // gives an empty list.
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
