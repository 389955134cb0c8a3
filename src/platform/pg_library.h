#pragma once

#include <libpq-fe.h>

#include <QString>

namespace qalbenta {

// The PostgreSQL client library, opened on the first connection instead of
// at start: it brings Kerberos, LDAP and TLS libraries of its own, and most
// starts of the program never sync directly.
struct PgLibrary {
    decltype(&::PQconnectStartParams) connectStartParams = nullptr;
    decltype(&::PQconnectPoll) connectPoll = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQsocket) socket = nullptr;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&::PQsetnonblocking) setnonblocking = nullptr;
    decltype(&::PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&::PQflush) flush = nullptr;
    decltype(&::PQisBusy) isBusy = nullptr;
    decltype(&::PQconsumeInput) consumeInput = nullptr;
    decltype(&::PQgetResult) getResult = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQnfields) nfields = nullptr;
    decltype(&::PQftype) ftype = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQcmdTuples) cmdTuples = nullptr;
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQfinish) finish = nullptr;

    // Why it could not be opened; empty when every function was found.
    QString error;
};

// Opened once, from any thread; check error before use.
const PgLibrary &pgLibrary();

} // namespace qalbenta
