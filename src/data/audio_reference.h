#pragma once

#include <QString>

namespace qalbenta {

// Catalogues name a recording by its archive and item ("dua:77",
// "surah:112", "verse:2:255"); the hosts come from the deployment settings.
// An unknown form gives the empty text.
[[nodiscard]] QString audioUrlForReference(const QString &reference);

} // namespace qalbenta
