/*
 * Loads the PostgreSQL client library at run time and fills a table of its functions, which
 * pgLibrary() shares with the whole process. A failed load or a missing function leaves a text in
 * error, which a caller has to test before calling through a pointer.
 */
#include "platform/pg_library.h"

#include <QLibrary>

namespace qalbenta {

namespace {

PgLibrary open() {
    PgLibrary pq;
#ifdef Q_OS_WIN
    static QLibrary library(QStringLiteral("libpq"));
#else
    // The 5 selects the versioned name, such as libpq.so.5 on Linux.
    static QLibrary library(QStringLiteral("pq"), 5);
#endif
    if (!library.load()) {
        pq.error = library.errorString();
        return pq;
    }
    // Keeps only the first missing name in error; the search still goes on, leaving that pointer
    // null.
    auto find = [&pq](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function && pq.error.isEmpty())
            pq.error = QStringLiteral("the PostgreSQL client library lacks %1").arg(QLatin1String(name));
    };
    find(pq.connectStartParams, "PQconnectStartParams");
    find(pq.connectPoll, "PQconnectPoll");
    find(pq.status, "PQstatus");
    find(pq.errorMessage, "PQerrorMessage");
    find(pq.socket, "PQsocket");
    find(pq.setNoticeProcessor, "PQsetNoticeProcessor");
    find(pq.setnonblocking, "PQsetnonblocking");
    find(pq.sendQueryParams, "PQsendQueryParams");
    find(pq.flush, "PQflush");
    find(pq.isBusy, "PQisBusy");
    find(pq.consumeInput, "PQconsumeInput");
    find(pq.getResult, "PQgetResult");
    find(pq.resultStatus, "PQresultStatus");
    find(pq.resultErrorMessage, "PQresultErrorMessage");
    find(pq.ntuples, "PQntuples");
    find(pq.nfields, "PQnfields");
    find(pq.ftype, "PQftype");
    find(pq.getisnull, "PQgetisnull");
    find(pq.getvalue, "PQgetvalue");
    find(pq.getlength, "PQgetlength");
    find(pq.cmdTuples, "PQcmdTuples");
    find(pq.clear, "PQclear");
    find(pq.finish, "PQfinish");
    return pq;
}

} // namespace

const PgLibrary &pgLibrary() {
    // The first call's outcome is kept, a failure included, so the load is not tried again.
    static const PgLibrary pq = open();
    return pq;
}

} // namespace qalbenta
