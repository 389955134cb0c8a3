/*
 * Extends Qt's process-wide default TLS configuration with the authorities of a PEM file, given by
 * path or named in the deployment settings.
 */
#include "platform/tls_trust.h"

#include "platform/deployment.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace qalbenta {

bool trustAuthorityFile(const QString &pemPath) {
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(pemPath, QSsl::Pem);
    if (authorities.isEmpty())
        return false;
    // Starts from a copy of the current default, so authorities added earlier stay in force.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

QString trustDeploymentAuthority() {
    const QString path = Deployment::value(DeploymentKey::CaFile);
    if (path.isEmpty() || !trustAuthorityFile(path))
        return {};
    return path;
}

} // namespace qalbenta
