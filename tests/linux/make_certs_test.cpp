// The private authority of the test servers and the demo: kept while it
// holds, made again before it runs out, so that a run a month after the first
// is still served by a certificate its clients accept.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>

namespace qalbenta {
namespace {

bool run(const QString &program, const QStringList &args, const QString &dir) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool makeCerts(const QString &dir) { return run(QStringLiteral(QALBENTA_TOOLS_DIR "/make_certs.sh"), {dir}, dir); }

QByteArray bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a client checks: the server's certificate chains to the authority
// now, and still will at the end of a long run.
void expectServable(const QString &dir) {
    EXPECT_TRUE(run(QStringLiteral("openssl"), {QStringLiteral("verify"), QStringLiteral("-CAfile"),
                                                QStringLiteral("ca.pem"), QStringLiteral("server.pem")},
                    dir));
    const QList<QSslCertificate> server = QSslCertificate::fromPath(dir + QStringLiteral("/server.pem"));
    ASSERT_EQ(server.size(), 1);
    EXPECT_GT(server.first().expiryDate(), QDateTime::currentDateTimeUtc().addDays(1));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/server.key")));
}

TEST(MakeCertsTest, AnEmptyFolderGetsAnAuthorityAndACertificateItSigned) {
    QTemporaryDir dir;
    ASSERT_TRUE(makeCerts(dir.path()));
    expectServable(dir.path());
}

TEST(MakeCertsTest, AValidAuthorityIsKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(makeCerts(dir.path()));
    const QByteArray ca = bytes(dir.filePath(QStringLiteral("ca.pem")));
    const QByteArray server = bytes(dir.filePath(QStringLiteral("server.pem")));
    ASSERT_TRUE(makeCerts(dir.path()));
    EXPECT_EQ(bytes(dir.filePath(QStringLiteral("ca.pem"))), ca);
    EXPECT_EQ(bytes(dir.filePath(QStringLiteral("server.pem"))), server);
}

// Left from a first run: an authority and a certificate that end tomorrow.
TEST(MakeCertsTest, ACertificateThatEndsWithinTheDayIsMadeAgain) {
    QTemporaryDir dir;
    const QString d = dir.path();
    const auto openssl = [&](QStringList args) { return run(QStringLiteral("openssl"), args, d); };
    ASSERT_TRUE(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=Old Authority",
                         "-addext", "basicConstraints=critical,CA:TRUE", "-keyout", "ca.key", "-out", "ca.pem"}));
    ASSERT_TRUE(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "server.key",
                         "-out", "server.csr"}));
    ASSERT_TRUE(openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-days", "1", "-out", "server.pem"}));
    const QByteArray old = bytes(dir.filePath(QStringLiteral("server.pem")));
    ASSERT_FALSE(old.isEmpty());

    ASSERT_TRUE(makeCerts(d));
    EXPECT_NE(bytes(dir.filePath(QStringLiteral("server.pem"))), old);
    expectServable(d);
}

} // namespace
} // namespace qalbenta
