// qalbenta_standin --demo DIR [--tools DIR] [--installer FILE]
//
// Makes a private authority, starts a private PostgreSQL cluster and the
// stand-in service, prints the deployment variables (and writes them to
// DIR/deployment.env for a shell to source) and every e-mailed code, and
// runs until interrupted; then it stops the cluster.
#include "standin.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) { interrupted = 1; }

QTextStream &out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err() {
    static QTextStream stream(stderr);
    return stream;
}

// Runs a script and gives its standard output, or nothing on failure.
std::optional<QByteArray> runScript(const QString &script, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("bash"), QStringList{script} + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        err() << "failed: " << QFileInfo(script).fileName() << ' ' << arguments.join(QLatin1Char(' ')) << Qt::endl;
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// The authority is made again when it runs out: the copy follows it.
bool copyIfChanged(const QString &from, const QString &to) {
    QFile source(from), target(to);
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::ReadOnly) && source.readAll() == target.readAll())
        return true;
    target.close();
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString conninfoValue(const QString &value) {
    QString out = QStringLiteral("'");
    for (const QChar c : value) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('\'');
}

// The program's settings name this database by default, so the direct path
// finds it as well as the relay.
bool ensureDatabase(const qalbenta::StandInDatabase &db, const QString &name) {
    const QString conninfo = QStringLiteral("host=%1 port=%2 dbname=postgres user=%3 password=%4 sslmode=verify-full "
                                            "sslrootcert=%5 connect_timeout=5")
                                 .arg(conninfoValue(db.host))
                                 .arg(db.port)
                                 .arg(conninfoValue(db.user), conninfoValue(db.password), conninfoValue(db.caFile));
    PGconn *connection = PQconnectdb(conninfo.toUtf8().constData());
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
        const QByteArray nameBytes = name.toUtf8();
        const char *values[] = {nameBytes.constData()};
        PGresult *found =
            PQexecParams(connection, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values, nullptr,
                         nullptr, 0);
        ok = PQresultStatus(found) == PGRES_TUPLES_OK;
        const bool exists = ok && PQntuples(found) > 0;
        PQclear(found);
        if (ok && !exists) {
            char *quoted = PQescapeIdentifier(connection, nameBytes.constData(), static_cast<size_t>(nameBytes.size()));
            PGresult *created = PQexec(connection, (QByteArray("CREATE DATABASE ") + quoted).constData());
            PQfreemem(quoted);
            ok = PQresultStatus(created) == PGRES_COMMAND_OK;
            PQclear(created);
        }
    }
    if (!ok)
        err() << "database setup failed: " << PQerrorMessage(connection) << Qt::endl;
    PQfinish(connection);
    return ok;
}

QByteArray shellQuoted(const QByteArray &value) {
    QByteArray q = value;
    q.replace('\'', "'\\''");
    return '\'' + q + '\'';
}

int usage() {
    err() << "usage: qalbenta_standin --demo DIR [--tools DIR] [--installer FILE]" << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString demoDir;
    QString toolsDir = QStringLiteral(QALBENTA_STANDIN_TOOLS);
    QString installer;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if ((a == QLatin1String("--demo") || a == QLatin1String("--tools") || a == QLatin1String("--installer")) &&
            i + 1 < args.size()) {
            (a == QLatin1String("--demo") ? demoDir : a == QLatin1String("--tools") ? toolsDir : installer) = args[++i];
        } else {
            return usage();
        }
    }
    if (demoDir.isEmpty())
        return usage();
    const QString dir = QDir(demoDir).absolutePath();
    QDir().mkpath(dir + QStringLiteral("/pg/tls"));
    const QString envFile = dir + QStringLiteral("/deployment.env");
    QFile::remove(envFile);

    // One authority for the web ports and the database, so the program
    // trusts a single file.
    const QString tls = dir + QStringLiteral("/tls");
    if (!runScript(toolsDir + QStringLiteral("/make_certs.sh"), {tls}))
        return 1;
    for (const char *name : {"ca.pem", "server.pem", "server.key"}) {
        const QString file = QString::fromLatin1(name);
        if (!copyIfChanged(tls + QLatin1Char('/') + file, dir + QStringLiteral("/pg/tls/") + file))
            return 1;
    }
    const QString cluster = toolsDir + QStringLiteral("/pg_cluster.sh");
    const std::optional<QByteArray> started = runScript(cluster, {QStringLiteral("start"), dir + QStringLiteral("/pg")});
    if (!started)
        return 1;
    const auto stopCluster = [&] { runScript(cluster, {QStringLiteral("stop"), dir + QStringLiteral("/pg")}); };

    qalbenta::StandInOptions options;
    options.certificateFile = tls + QStringLiteral("/server.pem");
    options.keyFile = tls + QStringLiteral("/server.key");
    options.caFile = tls + QStringLiteral("/ca.pem");
    options.database.caFile = dir + QStringLiteral("/pg/tls/ca.pem");
    for (const QByteArray &line : started->split('\n')) {
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "QALBENTA_TEST_PG_HOST")
            options.database.host = value;
        else if (key == "QALBENTA_TEST_PG_PORT")
            options.database.port = value.toInt();
        else if (key == "QALBENTA_TEST_PG_USER")
            options.database.user = value;
        else if (key == "QALBENTA_TEST_PG_PASSWORD")
            options.database.password = value;
    }
    options.database.database = QStringLiteral("db_quvelo");
    if (!ensureDatabase(options.database, options.database.database)) {
        stopCluster();
        return 1;
    }
    if (!installer.isEmpty()) {
        const QFileInfo file(installer);
        options.installerDir = file.absolutePath();
        options.installerFile = file.fileName();
    }
    options.mailSink = [](const QString &email, const QString &code) {
        out() << "[email] kode OTP untuk " << email << ": " << code << Qt::endl;
    };

    QLoggingCategory::setFilterRules(QStringLiteral("qalbenta.standin.info=true"));
    std::optional<qalbenta::StandIn> service;
    try {
        service.emplace(options);
    } catch (const std::exception &e) {
        err() << "cannot start: " << e.what() << Qt::endl;
        stopCluster();
        return 1;
    }

    QFile env(envFile);
    if (!env.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        stopCluster();
        return 1;
    }
    env.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out() << "Layanan pengganti berjalan. Variabel penerapan:" << Qt::endl;
    for (const auto &[key, value] : service->deploymentVariables()) {
        env.write("export " + key + '=' + shellQuoted(value) + '\n');
        // The password stays in the file, off the terminal.
        out() << "  " << key << '='
              << (key == "QALBENTA_DATABASE_PASSWORD" ? QStringLiteral("(lihat %1)").arg(envFile) : QString::fromUtf8(value))
              << Qt::endl;
    }
    env.close();
    out() << "Masuk paling mudah dengan kode email: kodenya muncul di sini. Halaman masuk di browser memakai "
             "otoritas sertifikat demo sendiri (" << options.caFile << "), jadi browser akan memperingatkannya."
          << Qt::endl;
    out() << "Tekan Ctrl+C untuk berhenti." << Qt::endl;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A handler may do next to nothing, so the loop looks at the flag.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [] {
        if (interrupted)
            QCoreApplication::quit();
    });
    watch.start(200);
    const int code = QCoreApplication::exec();
    service.reset();
    QFile::remove(envFile);
    stopCluster();
    out() << "Berhenti." << Qt::endl;
    return code;
}
