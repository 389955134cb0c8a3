#include "standin.h"

#include "auth_desk.h"
#include "cloud_notes.h"

#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QLocale>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcStandIn, "qalbenta.standin", QtWarningMsg)

namespace qalbenta {

using nlohmann::ordered_json;
using standin::AuthAnswer;

namespace {

constexpr qsizetype maxHeadBytes = 16 * 1024;
constexpr qsizetype maxBodyBytes = 8 * 1024 * 1024;
constexpr qint64 fileChunkBytes = 64 * 1024;
const QString devPrefix = QStringLiteral("/qalbenta");

struct Request {
    QByteArray method;
    // As asked for, and with the development server's prefix taken off.
    QString rawPath;
    QString path;
    bool prefixed = false;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    bool tls = false;
    QString peer;
};

struct Response {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Streamed from this file instead of the body.
    QString file;
    // Cut the answer short: declare this length, send the body, close.
    std::optional<qint64> declaredLength;
};

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

Response json(int status, const ordered_json &body) {
    Response r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    r.body = QByteArray::fromStdString(body.dump());
    return r;
}

Response failure(int status, const QString &message) {
    return json(status, ordered_json{{"status", "error"}, {"message", message.toStdString()}});
}

Response html(int status, const QByteArray &page) {
    Response r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = page;
    return r;
}

// The body as a JSON object, or a discarded value.
ordered_json parseObject(const QByteArray &body) {
    ordered_json value = ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    return value.is_object() ? value : ordered_json(ordered_json::value_t::discarded);
}

QString dayName(const QDate &date) {
    static const char *const names[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

void bump(QList<QPair<QString, qint64>> &counts, const QString &key) {
    for (auto &[name, count] : counts) {
        if (name == key) {
            ++count;
            return;
        }
    }
    counts.append({key, 1});
}

} // namespace

class StandIn::Impl {
public:
    Impl(StandIn *owner, StandInOptions options)
        : owner_(owner), options_(std::move(options)), auth_(options_.mailSink, options_.now),
          notes_(options_.database, options_.schema) {}

    void listen();
    void accept(QTcpSocket *socket, bool tls);
    void read(QTcpSocket *socket, bool tls);
    void handle(QTcpSocket *socket, Request request);
    void send(QTcpSocket *socket, const Response &response, bool head);
    Response route(const Request &request);

    Response authSession(const Request &request);
    Response bridge(const Request &request);
    Response relay(const Request &request);
    Response stats(const Request &request);
    Response manifest(const Request &request);
    Response installer(const Request &request);
    ordered_json statsData() const;
    QString installerPath() const;

    StandIn *owner_;
    StandInOptions options_;
    standin::AuthDesk auth_;
    standin::CloudNotes notes_;
    std::unique_ptr<QSslServer> https_;
    std::unique_ptr<QTcpServer> http_;
    QHash<QString, QList<StandInFault>> faults_;
    QHash<QString, int> counts_;

    struct Day {
        qint64 visits = 0;
        QSet<QString> visitors;
    };
    qint64 totalVisits_ = 0;
    QSet<QString> visitors_;
    QHash<QString, QDateTime> lastSeen_;
    QList<QPair<QString, qint64>> platforms_;
    QList<QPair<QString, qint64>> features_;
    QMap<QDate, Day> days_;

    struct Digest {
        qint64 size = -1;
        QDateTime modified;
        QByteArray sha256;
    };
    mutable Digest digest_;
};

void StandIn::Impl::listen() {
    QFile certFile(options_.certificateFile);
    QFile keyFile(options_.keyFile);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the TLS certificate or key");
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        throw std::runtime_error("the TLS certificate or key is not valid PEM");

    https_ = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    https_->setSslConfiguration(config);
    http_ = std::make_unique<QTcpServer>();
    QObject::connect(https_.get(), &QTcpServer::pendingConnectionAvailable, owner_, [this] {
        while (QTcpSocket *socket = https_->nextPendingConnection())
            accept(socket, true);
    });
    QObject::connect(http_.get(), &QTcpServer::pendingConnectionAvailable, owner_, [this] {
        while (QTcpSocket *socket = http_->nextPendingConnection())
            accept(socket, false);
    });
    if (!https_->listen(QHostAddress::LocalHost, 0) || !http_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on loopback");
}

void StandIn::Impl::accept(QTcpSocket *socket, bool tls) {
    socket->setParent(owner_);
    QObject::connect(socket, &QTcpSocket::readyRead, owner_, [this, socket, tls] { read(socket, tls); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0)
        read(socket, tls);
}

void StandIn::Impl::read(QTcpSocket *socket, bool tls) {
    if (socket->property("taken").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const auto refuse = [&](int status) {
        socket->setProperty("taken", true);
        send(socket, failure(status, QString::fromLatin1(reason(status))), false);
    };
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > maxHeadBytes)
            return refuse(431);
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = first.value(0).toUpper();
    const QUrl target(QString::fromLatin1(first.value(1)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    if (request.headers.value("transfer-encoding").toLower().contains("chunked"))
        return refuse(411);
    bool ok = true;
    const qint64 length = request.headers.contains("content-length")
                              ? request.headers.value("content-length").toLongLong(&ok)
                              : 0;
    if (!ok || length < 0 || length > maxBodyBytes)
        return refuse(413);
    if (buffer.size() < headEnd + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("taken", true);
    socket->setProperty("buffer", QVariant());
    request.body = buffer.mid(headEnd + 4, length);
    request.rawPath = target.path();
    request.prefixed = request.rawPath == devPrefix || request.rawPath.startsWith(devPrefix + QLatin1Char('/'));
    request.path = request.prefixed ? request.rawPath.mid(devPrefix.size()) : request.rawPath;
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    request.tls = tls;
    request.peer = socket->peerAddress().toString() + QLatin1Char(' ') +
                   QString::fromLatin1(request.headers.value("user-agent"));
    handle(socket, std::move(request));
}

void StandIn::Impl::handle(QTcpSocket *socket, Request request) {
    ++counts_[request.rawPath];
    auto faults = faults_.find(request.rawPath);
    if (faults != faults_.end()) {
        for (StandInFault &fault : *faults) {
            const bool port = fault.on == StandInFault::Port::Any ||
                              (fault.on == StandInFault::Port::Https) == request.tls;
            if (!port || fault.times == 0)
                continue;
            if (fault.times > 0)
                --fault.times;
            qCInfo(lcStandIn).noquote() << request.method << request.rawPath << "faulted";
            switch (fault.kind) {
            case StandInFault::Kind::Stall: return;
            case StandInFault::Kind::Close: socket->abort(); return;
            case StandInFault::Kind::Answer: {
                Response r;
                r.status = fault.status;
                r.contentType = "application/json; charset=utf-8";
                r.body = fault.body;
                r.declaredLength = fault.declaredLength;
                send(socket, r, false);
                return;
            }
            }
        }
    }
    Response response;
    try {
        response = route(request);
    } catch (const std::exception &e) {
        qCWarning(lcStandIn).noquote() << request.method << request.rawPath << "failed:" << e.what();
        response = failure(500, QStringLiteral("Kesalahan server."));
    }
    qCInfo(lcStandIn).noquote() << request.method << request.rawPath << response.status;
    send(socket, response, request.method == "HEAD");
}

void StandIn::Impl::send(QTcpSocket *socket, const Response &response, bool head) {
    std::unique_ptr<QFile> file;
    qint64 length = response.declaredLength.value_or(response.body.size());
    if (!response.file.isEmpty()) {
        file = std::make_unique<QFile>(response.file);
        if (!file->open(QIODevice::ReadOnly))
            return send(socket, failure(404, QStringLiteral("Not Found")), head);
        length = file->size();
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(length) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    socket->write(out);
    if (head) {
        socket->disconnectFromHost();
        return;
    }
    if (!file) {
        socket->write(response.body);
        socket->disconnectFromHost();
        return;
    }
    // A large installer goes out as the socket drains, not all at once.
    QFile *source = file.release();
    source->setParent(socket);
    const auto pump = [socket, source] {
        while (socket->bytesToWrite() < 4 * fileChunkBytes && !source->atEnd()) {
            const QByteArray chunk = source->read(fileChunkBytes);
            if (chunk.isEmpty())
                break;
            socket->write(chunk);
        }
        if (source->atEnd() && socket->property("streamed").toBool() == false) {
            socket->setProperty("streamed", true);
            socket->disconnectFromHost();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, source, pump);
    pump();
}

Response StandIn::Impl::route(const Request &request) {
    const QString &path = request.path;
    if (path == QLatin1String("/api/auth_session.php"))
        return authSession(request);
    if (path == QLatin1String("/auth_bridge.html"))
        return bridge(request);
    if (path == QLatin1String("/api/sync.php"))
        return relay(request);
    if (path == QLatin1String("/api/stats.php"))
        return stats(request);
    if (path == QLatin1String("/version.json"))
        return manifest(request);
    if (path.startsWith(QLatin1String("/client/")))
        return installer(request);
    return failure(404, QStringLiteral("Not Found"));
}

Response StandIn::Impl::authSession(const Request &request) {
    const QString action = request.query.queryItemValue(QStringLiteral("action"), QUrl::FullyDecoded);
    const auto answer = [](const AuthAnswer &a) { return json(a.status, a.body); };
    if (action == QLatin1String("poll")) {
        if (request.method != "GET")
            return failure(405, QStringLiteral("Gunakan GET."));
        return answer(auth_.poll(request.query.queryItemValue(QStringLiteral("session"), QUrl::FullyDecoded)));
    }
    if (request.method != "POST")
        return failure(405, QStringLiteral("Gunakan POST."));
    const ordered_json body = parseObject(request.body);
    if (action == QLatin1String("verify"))
        return answer(auth_.verify(body));
    if (action == QLatin1String("send_otp"))
        return answer(auth_.sendOtp(body));
    if (action == QLatin1String("verify_otp"))
        return answer(auth_.verifyOtp(body));
    return failure(400, QStringLiteral("Aksi tidak dikenal."));
}

Response StandIn::Impl::bridge(const Request &request) {
    if (request.method == "POST") {
        const standin::BridgePage page = auth_.bridgeSubmit(request.body);
        return html(page.status, page.html);
    }
    if (request.method != "GET" && request.method != "HEAD")
        return failure(405, QStringLiteral("Gunakan GET."));
    const auto item = [&](const char *key) {
        return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const standin::BridgePage page = auth_.bridgeForm(item("session"), item("port"), item("platform"));
    return html(page.status, page.html);
}

Response StandIn::Impl::relay(const Request &request) {
    if (request.method == "GET" || request.method == "HEAD") {
        QString error;
        if (!notes_.reachable(&error)) {
            qCWarning(lcStandIn).noquote() << "relay cannot reach the database:" << error;
            return failure(503, QStringLiteral("Database tidak dapat dihubungi."));
        }
        return json(200, ordered_json{{"status", "success"}});
    }
    if (request.method != "POST")
        return failure(405, QStringLiteral("Gunakan GET atau POST."));
    const ordered_json body = parseObject(request.body);
    if (body.is_discarded())
        return failure(400, QStringLiteral("Permintaan bukan objek JSON."));
    const auto email = body.find("email");
    const auto notes = body.find("notes");
    if (email == body.end() || !email->is_string() || (notes != body.end() && !notes->is_array()))
        return failure(400, QStringLiteral("Permintaan tidak lengkap."));
    const QString account = QString::fromStdString(email->get<std::string>()).trimmed().toLower();
    if (account.isEmpty() || !account.contains(QLatin1Char('@')) || account.size() > 160)
        return failure(400, QStringLiteral("Email akun tidak valid."));
    try {
        const standin::CloudNotes::Outcome outcome =
            notes_.sync(account, notes == body.end() ? ordered_json::array() : *notes);
        return json(200, ordered_json{{"status", "success"}, {"notes", outcome.notes}, {"renamed", outcome.renamed}});
    } catch (const standin::BadRequest &e) {
        return failure(400, QStringLiteral("Catatan tidak valid: ") + QString::fromUtf8(e.what()));
    }
}

Response StandIn::Impl::stats(const Request &request) {
    if (request.method == "POST") {
        const ordered_json body = parseObject(request.body);
        const auto platform = body.is_discarded() ? body.end() : body.find("platform");
        if (platform == body.end() || !platform->is_string() || platform->get<std::string>().empty())
            return failure(400, QStringLiteral("Platform tidak disebut."));
        const auto page = body.find("page");
        const QString feature = page != body.end() && page->is_string()
                                    ? QString::fromStdString(page->get<std::string>())
                                    : QStringLiteral("home");
        const QDateTime now = options_.now();
        ++totalVisits_;
        visitors_.insert(request.peer);
        lastSeen_.insert(request.peer, now);
        bump(platforms_, QString::fromStdString(platform->get<std::string>()).left(32));
        bump(features_, feature.left(64));
        Day &day = days_[now.toUTC().date()];
        ++day.visits;
        day.visitors.insert(request.peer);
    } else if (request.method != "GET") {
        return failure(405, QStringLiteral("Gunakan GET atau POST."));
    }
    return json(200, ordered_json{{"status", "success"}, {"data", statsData()}});
}

ordered_json StandIn::Impl::statsData() const {
    const QDateTime now = options_.now();
    const QDate today = now.toUTC().date();
    const Day current = days_.value(today);
    qint64 online = 0;
    for (const QDateTime &seen : lastSeen_)
        online += seen.secsTo(now) < 300 ? 1 : 0;

    ordered_json platforms = ordered_json::object();
    for (const auto &[name, count] : platforms_)
        platforms[name.toStdString()] = count;
    auto features = features_;
    std::stable_sort(features.begin(), features.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    ordered_json popular = ordered_json::array();
    for (const auto &[key, count] : features) {
        const QString name = key == QLatin1String("home") ? QStringLiteral("Beranda") : key;
        popular.push_back({{"key", key.toStdString()}, {"name", name.toStdString()}, {"count", count}});
    }
    ordered_json history = ordered_json::array();
    for (int back = 6; back >= 0; --back) {
        const QDate date = today.addDays(-back);
        const Day day = days_.value(date);
        history.push_back({{"date", date.toString(Qt::ISODate).toStdString()},
                           {"day", dayName(date).toStdString()},
                           {"visits", day.visits},
                           {"visitors", day.visitors.size()}});
    }
    ordered_json data = ordered_json::object();
    data["total_visits"] = totalVisits_;
    data["total_visitors"] = visitors_.size();
    data["today_visits"] = current.visits;
    data["today_visitors"] = current.visitors.size();
    data["online_users"] = online;
    data["platforms"] = platforms;
    data["popular_features"] = popular;
    data["daily_history"] = history;
    data["last_updated"] = now.toUTC().toString(Qt::ISODate).toStdString();
    return data;
}

QString StandIn::Impl::installerPath() const {
    if (options_.installerDir.isEmpty())
        return {};
    return options_.installerDir + QLatin1Char('/') + options_.installerFile;
}

Response StandIn::Impl::manifest(const Request &request) {
    if (request.method != "GET" && request.method != "HEAD")
        return failure(405, QStringLiteral("Gunakan GET."));
    const QString origin = request.tls ? owner_->httpsOrigin() : owner_->httpOrigin();
    ordered_json m = ordered_json::object();
    m["version"] = options_.version.toStdString();
    m["buildNumber"] = options_.buildNumber;
    m["releaseDate"] = options_.now().toUTC().date().toString(Qt::ISODate).toStdString();
    m["apkUrl"] = (origin + (request.prefixed ? devPrefix : QString()) + QStringLiteral("/client/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(options_.installerFile)))
                      .toStdString();
    const QFileInfo info(installerPath());
    if (info.isFile()) {
        if (digest_.size != info.size() || digest_.modified != info.lastModified()) {
            QFile file(info.filePath());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly) && hash.addData(&file)) {
                digest_ = {info.size(), info.lastModified(), hash.result().toHex()};
            }
        }
        m["apkSize"] = QString::number(static_cast<double>(info.size()) / 1048576.0, 'f', 1).toStdString() + " MB";
        m["apkSizeBytes"] = info.size();
    }
    m["title"] = options_.title.toStdString();
    ordered_json changes = ordered_json::array();
    for (const QString &line : options_.changelog)
        changes.push_back(line.toStdString());
    m["changelog"] = changes;
    m["isCrucial"] = false;
    if (info.isFile() && digest_.size == info.size())
        m["sha256"] = digest_.sha256.toStdString();
    Response r = json(200, m);
    return r;
}

Response StandIn::Impl::installer(const Request &request) {
    if (request.method != "GET" && request.method != "HEAD")
        return failure(405, QStringLiteral("Gunakan GET."));
    // Only the one file is served; nothing else of the folder.
    const QString name = QUrl::fromPercentEncoding(request.path.mid(8).toLatin1());
    if (name != options_.installerFile || !QFileInfo(installerPath()).isFile())
        return failure(404, QStringLiteral("Not Found"));
    Response r;
    r.contentType = "application/vnd.android.package-archive";
    r.file = installerPath();
    return r;
}

StandIn::StandIn(StandInOptions options, QObject *parent)
    : QObject(parent), impl_(std::make_unique<Impl>(this, std::move(options))) {
    impl_->listen();
}

StandIn::~StandIn() = default;

quint16 StandIn::httpsPort() const { return impl_->https_->serverPort(); }
quint16 StandIn::httpPort() const { return impl_->http_->serverPort(); }
QString StandIn::httpsOrigin() const { return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort()); }
QString StandIn::httpOrigin() const { return QStringLiteral("http://127.0.0.1:%1").arg(httpPort()); }

QList<QPair<QByteArray, QByteArray>> StandIn::deploymentVariables() const {
    const QByteArray web = "127.0.0.1:" + QByteArray::number(httpsPort());
    const StandInDatabase &db = impl_->options_.database;
    return {
        {"QALBENTA_PRIMARY_WEB_HOST", web},
        {"QALBENTA_SECOND_WEB_HOST", web},
        {"QALBENTA_RELAY_HOST", web},
        {"QALBENTA_DEV_SERVER", "127.0.0.1:" + QByteArray::number(httpPort())},
        {"QALBENTA_DATABASE_HOST", db.host.toUtf8()},
        {"QALBENTA_DATABASE_PORT", QByteArray::number(db.port)},
        {"QALBENTA_DATABASE_PASSWORD", db.password.toUtf8()},
        {"QALBENTA_CA_FILE", impl_->options_.caFile.toUtf8()},
    };
}

void StandIn::setFault(const QString &path, StandInFault fault) { impl_->faults_[path].append(std::move(fault)); }

void StandIn::clearFaults() { impl_->faults_.clear(); }

int StandIn::requestCount(const QString &path) const { return impl_->counts_.value(path); }

} // namespace qalbenta
