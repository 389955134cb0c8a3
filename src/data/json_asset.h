#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace qalbenta {

using Json = nlohmann::ordered_json;

// A compiled-in JSON asset, parsed once and kept. The catalogues are part of
// the program, so a broken one is a build fault and throws.
[[nodiscard]] const Json &jsonAsset(const QString &resourcePath);

} // namespace qalbenta
