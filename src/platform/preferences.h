#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qalbenta {

using Json = nlohmann::ordered_json;

// The key-value preference store: one flat JSON object in one file.
// Reads come from memory; every write re-reads the file under a lock, applies
// only the keys this process changed, and replaces the file atomically, so
// two running copies never erase each other's keys. A file the store cannot
// take whole (one that does not parse, is not an object, is nested too deep,
// or a folder in its place) is set aside, never overwritten.
class Preferences {
public:
    explicit Preferences(QString filePath);
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    [[nodiscard]] std::optional<Json> value(const std::string &key) const;
    [[nodiscard]] std::optional<QString> string(const std::string &key) const;
    [[nodiscard]] std::optional<bool> boolean(const std::string &key) const;
    [[nodiscard]] std::optional<qint64> integer(const std::string &key) const;
    [[nodiscard]] std::optional<double> real(const std::string &key) const;
    // A list of texts; a stored value of another shape reads as absent.
    [[nodiscard]] std::optional<QStringList> stringList(const std::string &key) const;

    // Each returns false, after a log line, when the file could not be written;
    // then what is read stays what is stored.
    bool setValue(const std::string &key, const Json &value);
    bool setString(const std::string &key, const QString &value);
    bool setBoolean(const std::string &key, bool value);
    bool setInteger(const std::string &key, qint64 value);
    bool setReal(const std::string &key, double value);
    bool setStringList(const std::string &key, const QStringList &value);
    bool remove(const std::string &key);

    // Holds back the writes made while it is open and stores them at its end
    // (or at finish()) in one write, under one lock. Meanwhile a write reports
    // true and reads give its value; a key the end cannot store reads as
    // stored again, after a log line. Meant for writes that a later run makes
    // again, such as those of a start.
    class Batch {
    public:
        explicit Batch(Preferences &preferences);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        void finish();

    private:
        Preferences *preferences_;
    };

    // Re-reads the file, for keys another running copy may have written.
    void reload();
    [[nodiscard]] const QString &filePath() const { return filePath_; }
    // The name the latest damaged file was set aside as; empty when none was.
    [[nodiscard]] const QString &setAsideCopy() const { return setAside_; }

private:
    // Keys with their new values; none removes the key.
    using Changes = std::vector<std::pair<std::string, std::optional<Json>>>;

    bool write(const std::string &key, const std::optional<Json> &value);
    // Writes the changes over what the file holds now. On a failure, gives the
    // reason, left empty when it was logged already.
    [[nodiscard]] bool store(const Changes &changes, QString &reason);
    void endBatch();
    void apply(const std::string &key, const std::optional<Json> &value);
    // The stored object: empty when there is no file or it was set aside;
    // none when the file is there but cannot be read, so it must not be replaced.
    [[nodiscard]] std::optional<Json> readFile() const;

    QString filePath_;
    Json values_ = Json::object();
    mutable QString setAside_;
    int batches_ = 0;
    // Each key written in the open batch, with what was read before.
    Changes held_;
};

} // namespace qalbenta
