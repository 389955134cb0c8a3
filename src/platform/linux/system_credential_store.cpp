/*
 * Keeps secrets in the desktop's keychain through QtKeychain jobs. Reading and writing each build
 * a job for one key, start it, suspend until it reports finished and turn its error code into a
 * plain result. A failure is logged and comes back as an empty optional or false.
 */
#include "platform/system_credential_store.h"

#include <qt6keychain/keychain.h>

#include <qcoro/qcorosignal.h>

#include <QDebug>

#include <memory>

namespace qalbenta {
namespace {

const QString kService = QStringLiteral("Qalbenta");

// The job may still be delivering its signal when the awaiting coroutine
// resumes, so it goes at the next turn of the loop.
struct LaterDeleter {
    void operator()(QObject *o) const { o->deleteLater(); }
};

template <typename J> std::unique_ptr<J, LaterDeleter> makeJob(const QString &key) {
    std::unique_ptr<J, LaterDeleter> job(new J(kService));
    // The unique_ptr owns the job. With auto-delete on, the job would also delete itself after
    // finishing, while the coroutine still reads its error and text.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

QCoro::Task<std::optional<QString>> SystemCredentialStore::read(QString key) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    QKeychain::ReadPasswordJob *raw = job.get();
    raw->start();
    co_await qCoro(raw, &QKeychain::Job::finished);
    if (raw->error() == QKeychain::NoError)
        co_return raw->textData();
    // A missing entry is an ordinary answer and stays out of the log, though the caller gets the
    // same empty optional for both.
    if (raw->error() != QKeychain::EntryNotFound)
        qWarning().noquote() << "Credential store unavailable for reading:" << raw->errorString();
    co_return std::nullopt;
}

QCoro::Task<bool> SystemCredentialStore::write(QString key, QString secret) {
    auto job = makeJob<QKeychain::WritePasswordJob>(key);
    QKeychain::WritePasswordJob *raw = job.get();
    raw->setTextData(secret);
    raw->start();
    co_await qCoro(raw, &QKeychain::Job::finished);
    if (raw->error() == QKeychain::NoError)
        co_return true;
    qWarning().noquote() << "Credential store unavailable for writing:" << raw->errorString();
    co_return false;
}

} // namespace qalbenta
