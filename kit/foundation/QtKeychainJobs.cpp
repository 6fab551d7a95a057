/*
 * Runs keychain reads, writes and removals as QtKeychain jobs and reports each result through a
 * callback. Each public method builds one job for the service, and start() sets its key, turns off
 * the insecure fallback and connects its finished signal before starting it. The job deletes
 * itself once it has finished, and outcomeOf() turns its error into one of the four outcomes.
 */
#include "kit/foundation/QtKeychainJobs.h"

#include <qt6keychain/keychain.h>

namespace kit {

namespace {

// A missing backend and an unimplemented operation both count as Unavailable; any other error code
// falls to Failed.
KeychainJobs::Outcome outcomeOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return KeychainJobs::Outcome::Done;
    case QKeychain::EntryNotFound:
        return KeychainJobs::Outcome::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return KeychainJobs::Outcome::Unavailable;
    default:
        return KeychainJobs::Outcome::Failed;
    }
}

/// Starts `job` (deleted once it finished) and hands its result to `finished`.
void start(QKeychain::Job* job, const QString& key, KeychainJobs::Finished finished) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    // The job is the connection's context, so the connection ends with the job; the callback is
    // moved into the lambda, which calls it once per finished job.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [finished = std::move(finished)](QKeychain::Job* done) {
                         KeychainJobs::Result result{outcomeOf(done->error()), {}};
                         // Only a read job carries data; write and remove results keep `data`
                         // empty.
                         if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
                             result.data = read->binaryData();
                         }
                         finished(result);
                     });
    job->start();
}

} // namespace

void QtKeychainJobs::read(const QString& service, const QString& key, Finished finished) {
    start(new QKeychain::ReadPasswordJob(service), key, std::move(finished));
}

void QtKeychainJobs::write(const QString& service, const QString& key, const QByteArray& data,
                           Finished finished) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setBinaryData(data);
    start(job, key, std::move(finished));
}

void QtKeychainJobs::remove(const QString& service, const QString& key, Finished finished) {
    start(new QKeychain::DeletePasswordJob(service), key, std::move(finished));
}

} // namespace kit
