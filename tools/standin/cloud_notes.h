#pragma once

#include "standin.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <stdexcept>

struct pg_conn;

namespace qalbenta::standin {

// A request the relay refuses as malformed (the client's fault, not ours).
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The relay's side of the cloud notes table. Statements block; they are short
// and the service is only ever used on loopback.
class CloudNotes {
public:
    CloudNotes(StandInDatabase database, QString schema);
    ~CloudNotes();
    CloudNotes(const CloudNotes &) = delete;
    CloudNotes &operator=(const CloudNotes &) = delete;

    // Whether a sync could run now (connects and creates the tables if need be).
    bool reachable(QString *error);

    // Applies the account's pending notes in one transaction and gives the
    // answer object's "notes" and "renamed". Throws BadRequest for a
    // malformed note, std::runtime_error for a database failure (rolled back).
    struct Outcome {
        nlohmann::ordered_json notes = nlohmann::ordered_json::array();
        nlohmann::ordered_json renamed = nlohmann::ordered_json::object();
    };
    Outcome sync(const QString &email, const nlohmann::ordered_json &notes);

private:
    void connect();
    void ensureTables();
    void drop();

    StandInDatabase database_;
    QString schema_;
    std::string quotedSchema_;
    pg_conn *connection_ = nullptr;
    bool tablesReady_ = false;
};

} // namespace qalbenta::standin
