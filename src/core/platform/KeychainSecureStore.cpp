/*
 * Reads, writes and removes secrets through QtKeychain jobs, each run to completion in a local
 * event loop before its result is read. Missing items are kept apart from failures: read answers
 * NotFound, remove counts them as success, and isReachable counts them as an answer.
 */
#include "core/platform/KeychainSecureStore.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/SessionBus.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace quillo {

namespace {

// Runs a job to its end; the job is deleted by its owner.
void runToEnd(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // User input is held back while waiting, so the learner cannot act in the middle of a keychain
    // call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

SecureStore::ReadResult KeychainSecureStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    runToEnd(job);
    switch (job.error()) {
    case QKeychain::NoError:
        return {Status::Ok, job.textData(), {}};
    case QKeychain::EntryNotFound:
        return {Status::NotFound, {}, {}};
    default:
        return {Status::Error, {}, job.errorString()};
    }
}

bool KeychainSecureStore::write(const QString& key, const QString& value) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    runToEnd(job);
    if (job.error() != QKeychain::NoError) {
        CrashLog(u"Keychain item could not be written: %@", {job.errorString()});
        return false;
    }
    return true;
}

bool KeychainSecureStore::remove(const QString& key) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    runToEnd(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) {
        CrashLog(u"Keychain item could not be removed: %@", {job.errorString()});
        return false;
    }
    return true;
}

bool KeychainSecureStore::isReachable() {
    if (!SessionBus::mayExist(QProcessEnvironment::systemEnvironment()))
        return false;
    // The probe key need not exist: NotFound still proves that the service answered.
    const Status status = read(QStringLiteral("quillo.probe")).status;
    return status != Status::Error;
}

} // namespace quillo
