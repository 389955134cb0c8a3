#include "data/json_asset.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

namespace qalbenta {

const Json &jsonAsset(const QString &resourcePath) {
    static QHash<QString, Json> cache;
    auto it = cache.find(resourcePath);
    if (it != cache.end())
        return *it;
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing asset " + resourcePath.toStdString());
    const QByteArray bytes = file.readAll();
    return *cache.insert(resourcePath, Json::parse(bytes.constBegin(), bytes.constEnd()));
}

} // namespace qalbenta
