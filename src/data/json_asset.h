#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace qalbenta {

using Json = nlohmann::ordered_json;

// A compiled-in JSON asset, parsed once and kept. The catalogues are part of
// the program, so a broken one is a build fault and throws. Any thread may
// ask; one that asks while another parses the same asset waits for it.
[[nodiscard]] const Json &jsonAsset(const QString &resourcePath);
// The same asset parsed anew and not kept: for a reader that builds a table of
// its own from it once.
[[nodiscard]] Json readJsonAsset(const QString &resourcePath);

} // namespace qalbenta
