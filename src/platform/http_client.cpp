#include "platform/http_client.h"

#include <qcoro/qcorofuture.h>

#include <QFuture>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QSslConfiguration>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

#include <memory>

namespace qalbenta {
namespace {

enum class Abort { None, ConnectTimeout, Silence, TooLarge, Cancelled, SinkRefused };

// Network, proxy and protocol errors mean the exchange itself failed; the
// content and server ranges are only Qt's reading of the HTTP status.
// Qt also files an HTTP 400 answer under the protocol range, as an invalid
// operation; it is a status like any other.
bool isTransportError(QNetworkReply::NetworkError e) {
    if (e == QNetworkReply::ProtocolInvalidOperationError)
        return false;
    const int code = static_cast<int>(e);
    return (code > 0 && code < 200) || (code >= 300 && code < 400);
}

// Loading the TLS back end takes milliseconds and some megabytes: on a
// worker, once the first encrypted request is made, rather than inside that
// request on the loop, or at every start that asks nothing over TLS at all.
QFuture<void> tlsLoaded() {
    static const QFuture<void> loaded =
        QtConcurrent::run([] { (void)QSslConfiguration::defaultConfiguration(); });
    return loaded;
}

} // namespace

HttpClient::HttpClient(QNetworkAccessManager *manager) : manager_(manager) {}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request, Progress onProgress) {
    if (request.url.scheme() == QLatin1String("https"))
        co_await tlsLoaded();
    const std::shared_ptr<HttpCancel> cancel = request.cancel;
    if (cancel && cancel->cancelled())
        throw HttpError("the request was cancelled");
    QNetworkRequest req(request.url);
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);
    // Our own timers watch for silence; Qt's would count from the start.
    req.setTransferTimeout(0);

    const QByteArray method = request.method.toUpper();
    QNetworkReply *raw = nullptr;
    if (method == "GET")
        raw = manager_->get(req);
    else if (method == "HEAD")
        raw = manager_->head(req);
    else
        raw = manager_->sendCustomRequest(req, method, request.body);
    // The manager deletes its replies when it goes; the request then ends
    // as a failure instead of waiting for ever.
    const QPointer<QNetworkReply> reply(raw);
    struct Release {
        QPointer<QNetworkReply> reply;
        std::shared_ptr<HttpCancel> cancel;
        ~Release() {
            if (cancel)
                cancel->abort_ = nullptr;
            if (reply) {
                reply->disconnect();
                reply->deleteLater();
            }
        }
    } releaseAtEnd{reply, cancel};

    // Shared with the reply's handlers, which live no longer than the reply.
    struct State {
        QByteArray body;
        qint64 received = 0;
        qint64 total = -1;
        Abort abort = Abort::None;
        bool firstByte = false;
    };
    auto state = std::make_shared<State>();

    auto *timer = new QTimer(raw);
    timer->setSingleShot(true);
    const int connectTimeoutMs = request.connectTimeoutMs;
    const int silenceTimeoutMs = request.silenceTimeoutMs;
    const qint64 maxBodyBytes = request.maxBodyBytes;
    QObject::connect(timer, &QTimer::timeout, raw, [raw, state] {
        state->abort = state->firstByte ? Abort::Silence : Abort::ConnectTimeout;
        raw->abort();
    });
    timer->start(connectTimeoutMs);

    auto activity = [timer, state, silenceTimeoutMs] {
        state->firstByte = true;
        if (silenceTimeoutMs > 0)
            timer->start(silenceTimeoutMs);
        else
            timer->stop();
    };
    if (cancel) {
        cancel->abort_ = [reply, state] {
            if (reply && !reply->isFinished()) {
                state->abort = Abort::Cancelled;
                reply->abort();
            }
        };
    }
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, [activity](qint64 sent, qint64) {
        if (sent > 0)
            activity();
    });
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, state, activity, maxBodyBytes] {
        activity();
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        state->total = length.isValid() ? length.toLongLong() : -1;
        if (state->total > maxBodyBytes) {
            state->abort = Abort::TooLarge;
            raw->abort();
        }
    });
    const auto sink = request.bodySink;
    // Takes what has arrived; false once the request is being dropped.
    auto take = [raw, state, maxBodyBytes, sink] {
        const QByteArray chunk = raw->readAll();
        if (chunk.isEmpty())
            return state->abort == Abort::None;
        state->received += chunk.size();
        if (state->received > maxBodyBytes) {
            state->abort = Abort::TooLarge;
            raw->abort();
            return false;
        }
        // Only a successful answer's body is the caller's content; an
        // error page stays in the response.
        const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!sink || status < 200 || status >= 300) {
            state->body += chunk;
        } else if (!sink(chunk)) {
            state->abort = Abort::SinkRefused;
            raw->abort();
            return false;
        }
        return true;
    };
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [state, activity, onProgress, take] {
        activity();
        if (take() && onProgress)
            onProgress(state->received, state->total);
    });

    auto done = std::make_shared<QPromise<void>>();
    done->start();
    const QFuture<void> finished = done->future();
    auto finish = [done] {
        if (!done->future().isFinished())
            done->finish();
    };
    QObject::connect(raw, &QNetworkReply::finished, finish);
    QObject::connect(raw, &QObject::destroyed, finish);
    if (raw->isFinished())
        finish();
    co_await finished;
    if (!reply)
        throw HttpError("the request was dropped with its network manager");
    timer->stop();

    const QString where = request.url.toDisplayString();
    // The last piece may still wait in the reply, and a sink may refuse it.
    if (state->abort == Abort::None)
        take();
    switch (state->abort) {
    case Abort::ConnectTimeout:
        throw HttpError(
            QStringLiteral("no answer within %1 ms from %2").arg(connectTimeoutMs).arg(where).toStdString());
    case Abort::Silence:
        throw HttpError(QStringLiteral("no data for %1 ms from %2").arg(silenceTimeoutMs).arg(where).toStdString());
    case Abort::TooLarge:
        throw HttpError(QStringLiteral("body larger than %1 bytes from %2").arg(maxBodyBytes).arg(where).toStdString());
    case Abort::Cancelled: throw HttpError("the request was cancelled");
    case Abort::SinkRefused:
        throw HttpError(QStringLiteral("the body from %1 could not be stored").arg(where).toStdString());
    case Abort::None: break;
    }

    HttpResponse response;
    response.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (response.status == 0)
        throw HttpError(raw->errorString().toStdString());
    response.contentLength = state->total;
    response.received = state->received;
    response.body = std::move(state->body);
    // A HEAD answer, a 204 and a 304 declare a length they never send.
    const bool bodyExpected = method != "HEAD" && response.status != 204 && response.status != 304;
    if (bodyExpected && !response.complete())
        throw HttpError(QStringLiteral("body cut at %1 of %2 bytes from %3")
                            .arg(response.received)
                            .arg(response.contentLength)
                            .arg(where)
                            .toStdString());
    if (isTransportError(raw->error()))
        throw HttpError(raw->errorString().toStdString());
    co_return response;
}

} // namespace qalbenta
