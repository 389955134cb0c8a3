#pragma once

#include <QString>

namespace qalbenta {

// Renames a damaged file or folder to a name beside it that nothing else uses,
// "<name>.corrupt-<yyyyMMdd-HHmmss>", with "-2", "-3", ... after a second one
// in the same second, so that no earlier copy is lost. Gives the new name, or
// an empty text when it could not be renamed.
QString setAside(const QString &path);

} // namespace qalbenta
