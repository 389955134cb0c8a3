#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace qalbenta {

class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lets the caller drop a running request at once; the request then fails
// with HttpError. One handle serves one request.
class HttpCancel {
public:
    void cancel() {
        cancelled_ = true;
        if (abort_)
            abort_();
    }
    [[nodiscard]] bool cancelled() const { return cancelled_; }

private:
    friend class HttpClient;
    bool cancelled_ = false;
    std::function<void()> abort_;
};

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Time to establish the connection and receive the first byte.
    int connectTimeoutMs = 15000;
    // Longest silence while the body arrives; past it the request fails.
    // Zero or less waits for as long as the body takes.
    int silenceTimeoutMs = 60000;
    // Bodies larger than this fail instead of filling memory.
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    // When set, each piece of a successful (2xx) answer's body goes here as
    // it arrives instead of into the response; returning false drops the
    // request. Other answers' bodies stay in the response.
    std::function<bool(const QByteArray &chunk)> bodySink;
    std::shared_ptr<HttpCancel> cancel;
};

struct HttpResponse {
    int status = 0;
    // Empty when a body sink took it.
    QByteArray body;
    // Body bytes received, also those handed to a sink.
    qint64 received = 0;
    // Declared Content-Length, or -1.
    qint64 contentLength = -1;
    [[nodiscard]] bool ok() const { return status >= 200 && status < 300; }
    // The whole declared body arrived.
    [[nodiscard]] bool complete() const {
        return contentLength < 0 || (received > 0 ? received : body.size()) == contentLength;
    }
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
