#include "core/services/indonesian_holidays.h"

#include "data/holiday_data.h"

#include <QDebug>
#include <QStringDecoder>
#include <QUrl>

#include <exception>

namespace qalbenta {
namespace {

// A year's table is a few kilobytes; anything far larger is not the service.
constexpr qint64 kMaxBodyBytes = 1024 * 1024;
constexpr int kTimeoutMs = 5000;

std::optional<HolidayItem> fixedDate(const QString &monthDay) {
    static const QHash<QString, QString> fixed{
        {QStringLiteral("01-01"), QStringLiteral("Tahun Baru Masehi")},
        {QStringLiteral("05-01"), QStringLiteral("Hari Buruh Internasional")},
        {QStringLiteral("06-01"), QStringLiteral("Hari Lahir Pancasila")},
        {QStringLiteral("08-17"), QStringLiteral("Hari Kemerdekaan RI")},
        {QStringLiteral("12-25"), QStringLiteral("Hari Raya Natal")},
    };
    const auto it = fixed.constFind(monthDay);
    if (it == fixed.constEnd())
        return std::nullopt;
    return HolidayItem{*it, false};
}

std::optional<QString> decodeUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

IndonesianHolidays::IndonesianHolidays(const Clock &clock, Preferences &preferences, HttpClient &http, QString origin)
    : clock_(clock), preferences_(preferences), http_(http), origin_(std::move(origin)) {}

QString IndonesianHolidays::formatDateKey(QDate date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::string IndonesianHolidays::bodyKey(int year) {
    return "qalbenta_holidays_" + std::to_string(year);
}
std::string IndonesianHolidays::timeKey(int year) {
    return "qalbenta_holidays_time_" + std::to_string(year);
}

std::optional<HolidayItem> IndonesianHolidays::getHolidayForDate(QDate date) const {
    if (!date.isValid())
        return std::nullopt;
    const QString key = formatDateKey(date);
    // A synced year does not hide the built-in rows or the fixed dates.
    if (const auto year = runtimeCache_.constFind(date.year()); year != runtimeCache_.constEnd()) {
        if (const auto item = year->constFind(key); item != year->constEnd())
            return *item;
    }
    const auto &builtIn = builtInHolidays();
    if (const auto item = builtIn.constFind(key); item != builtIn.constEnd())
        return *item;
    return fixedDate(key.mid(5));
}

bool IndonesianHolidays::parseAndPopulate(int year, const QByteArray &body) {
    QHash<QString, HolidayItem> table;
    try {
        const Json doc = Json::parse(body.constBegin(), body.constEnd());
        if (!doc.is_object() || !doc.contains("data") || !doc.at("data").is_array())
            return false;
        for (const Json &entry : doc.at("data")) {
            if (!entry.is_object())
                continue;
            const auto date = entry.find("date");
            const auto description = entry.find("description");
            const bool hasDate = date != entry.end() && !date->is_null();
            const bool hasDescription = description != entry.end() && !description->is_null();
            // A member of the wrong type means the shape changed: trust none of it.
            if ((hasDate && !date->is_string()) || (hasDescription && !description->is_string()))
                return false;
            if (!hasDate || !hasDescription)
                continue;
            const QString text = QString::fromStdString(description->get<std::string>());
            table.insert(QString::fromStdString(date->get<std::string>()),
                         {text.trimmed(), text.toLower().contains(QLatin1String("cuti bersama"))});
        }
    } catch (const std::exception &) {
        return false;
    }
    auto &slot = runtimeCache_[year];
    if (slot != table)
        ++revision_;
    slot = std::move(table);
    return true;
}

QCoro::Task<bool> IndonesianHolidays::syncHolidays(int year, bool force) {
    if (!force) {
        const qint64 storedAt = preferences_.integer(timeKey(year)).value_or(0);
        const qint64 now = clock_.now().toMSecsSinceEpoch();
        const std::optional<QString> stored = preferences_.string(bodyKey(year));
        if (stored && now - storedAt < kFreshForMs) {
            if (parsedStoredTime_.value(year, -1) == storedAt && runtimeCache_.contains(year))
                co_return true;
            if (parseAndPopulate(year, stored->toUtf8())) {
                parsedStoredTime_.insert(year, storedAt);
                co_return true;
            }
            // A stored body that no longer reads is no table at all: fetch.
        }
    }
    co_return co_await fetch(year);
}

QCoro::Task<bool> IndonesianHolidays::fetch(int year) {
    const LifeToken alive = lifetime_.token();
    HttpRequest request;
    request.url = QUrl(origin_ + QStringLiteral("/api?year=%1").arg(year));
    request.headers = {{"Accept", "application/json"}, {"User-Agent", "Qalbenta-App/1.2.21"}};
    request.connectTimeoutMs = kTimeoutMs;
    // A server that falls silent mid-body must not hold the sync for ever.
    request.silenceTimeoutMs = kTimeoutMs;
    request.maxBodyBytes = kMaxBodyBytes;
    HttpClient &http = http_;
    HttpResponse response;
    try {
        response = co_await http.send(std::move(request));
    } catch (const std::exception &e) {
        qInfo().noquote() << QStringLiteral("Holiday sync for %1 failed:").arg(year) << e.what();
        co_return false;
    }
    if (!alive || response.status != 200)
        co_return false;
    const std::optional<QString> text = decodeUtf8(response.body);
    if (!text || !parseAndPopulate(year, response.body))
        co_return false;
    const qint64 now = clock_.now().toMSecsSinceEpoch();
    if (!preferences_.setString(bodyKey(year), *text) || !preferences_.setInteger(timeKey(year), now))
        co_return false;
    parsedStoredTime_.insert(year, now);
    co_return true;
}

} // namespace qalbenta
