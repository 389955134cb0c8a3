#pragma once

#include <QString>

namespace qalbenta {

// Adds the deployment's extra certificate authority, when one is set, to the
// authorities every TLS connection of the process trusts, beside the system's.
// Returns the PEM file's path in force, or an empty text.
QString trustDeploymentAuthority();

// Adds the authorities of one PEM file; false when it holds none.
bool trustAuthorityFile(const QString &pemPath);

} // namespace qalbenta
