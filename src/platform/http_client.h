#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace qalbenta {

class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Time to establish the connection and receive the first byte.
    int connectTimeoutMs = 15000;
    // Longest silence while the body arrives; past it the request fails.
    int silenceTimeoutMs = 60000;
    // Bodies larger than this fail instead of filling memory.
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    // Declared Content-Length, or -1.
    qint64 contentLength = -1;
    [[nodiscard]] bool ok() const { return status >= 200 && status < 300; }
    // The whole declared body arrived.
    [[nodiscard]] bool complete() const { return contentLength < 0 || body.size() == contentLength; }
};

// The one HTTP layer. Certificates are always verified. A connection failure,
// a time-out or a cut body throws HttpError; any status is a response.
class HttpClient {
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit HttpClient(QNetworkAccessManager *manager);
    QCoro::Task<HttpResponse> send(HttpRequest request, Progress onProgress = {});

private:
    QNetworkAccessManager *manager_;
};

} // namespace qalbenta
