#include "data/json_asset.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace qalbenta {
namespace {

// One asset, parsed once by whichever thread asks first.
struct Entry {
    std::mutex mutex;
    std::optional<Json> value;
};

} // namespace

Json readJsonAsset(const QString &resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing asset " + resourcePath.toStdString());
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

const Json &jsonAsset(const QString &resourcePath) {
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<Entry>> cache;
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard lock(mutex);
        std::shared_ptr<Entry> &slot = cache[resourcePath];
        if (!slot)
            slot = std::make_shared<Entry>();
        entry = slot;
    }
    // Another thread parsing the same asset is waited for, not repeated.
    const std::lock_guard lock(entry->mutex);
    if (!entry->value)
        entry->value = readJsonAsset(resourcePath);
    return *entry->value;
}

} // namespace qalbenta
