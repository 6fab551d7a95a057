/*
 * Stores keychain items in the system keychain by running asynchronous KeychainJobs and blocking
 * on each in wait, which spins a local event loop until the job's callback fires or a timeout
 * passes. Item reads, writes and removals feed m_known, a per-process cache of present or absent
 * items. Writes and removals bracket their job with a ticket from m_changes, so only the newest
 * change of an item updates that cache. Each service's accounts are tracked in a separate JSON
 * list item: accountList reads it lazily, listAccount edits it and writeAccountList persists it,
 * running one write of a list at a time.
 */
#include "kit/foundation/SystemKeychain.h"

#include "kit/foundation/KeychainFile.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QtDebug>

namespace kit {

namespace {

// Gives the short text that the warnings below append in parentheses; Failed, and any value
// outside the enum, falls through to "failed".
const char* describe(KeychainJobs::Outcome outcome) {
    switch (outcome) {
    case KeychainJobs::Outcome::Done:
        return "done";
    case KeychainJobs::Outcome::NotFound:
        return "no such item";
    case KeychainJobs::Outcome::Unavailable:
        return "no secret service";
    case KeychainJobs::Outcome::Failed:
        break;
    }
    return "failed";
}

} // namespace

SystemKeychain::SystemKeychain(std::shared_ptr<KeychainJobs> jobs, QString itemNamespace)
    : m_jobs(std::move(jobs)), m_namespace(std::move(itemNamespace)) {}

// For namespace "app" and service "mail" the jobs see the service "app/mail".
QString SystemKeychain::serviceName(const QString& service) const {
    return m_namespace + QLatin1Char('/') + service;
}

// The result sits in a shared_ptr and the loop is watched through a QPointer because the callback
// may run after this call has returned. A job answering after the timeout still writes into the
// optional it co-owns, and finds the pointer null instead of quitting a destroyed loop.
KeychainJobs::Result SystemKeychain::wait(const std::function<void(KeychainJobs::Finished)>& start,
                                          int timeoutMilliseconds) {
    auto result = std::make_shared<std::optional<KeychainJobs::Result>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    start([result, waiting](const KeychainJobs::Result& finished) {
        *result = finished;
        if (waiting) {
            waiting->quit();
        }
    });
    // A job that finished inside start has already filled the result, so the loop is skipped;
    // otherwise the timer, tied to the loop as its context, ends the wait after the timeout.
    if (!*result) {
        QTimer::singleShot(timeoutMilliseconds, &loop, &QEventLoop::quit);
        // Only user input is held back: timers and other events still run, so other methods of
        // this object may be re-entered while a call waits here.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!*result) {
        qWarning("kit keychain: the system keychain did not answer in time");
    }
    return result->value_or(KeychainJobs::Result{});
}

KeychainStatus SystemKeychain::setItem(const KeychainItem& item) {
    const KeychainChanges::Key key{item.service, item.account};
    // The ticket marks this write; end's answer after the wait, kept as newest, decides whether
    // this write may update the cache.
    const quint64 ticket = m_changes.begin(key);
    // start is invoked inside wait before it returns, so the references captured here are used
    // while item is still alive.
    const KeychainJobs::Result result = wait([&](KeychainJobs::Finished finished) {
        m_jobs->write(serviceName(item.service), item.account, item.password, std::move(finished));
    });
    // end runs before the outcome is checked, so every begun ticket is ended on both the failing
    // and the succeeding path.
    const bool newest = m_changes.end(key, ticket);
    if (result.outcome != KeychainJobs::Outcome::Done) {
        qWarning("kit keychain: an item could not be written to the system keychain (%s)",
                 describe(result.outcome));
        return KeychainStatus::WriteFailed;
    }
    // Only the newest change records the item and lists its account; a newer change that is still
    // waiting sets them itself when it answers.
    if (newest) {
        m_known.insert(key, item);
        listAccount(item.service, item.account, true);
    }
    return KeychainStatus::Success;
}

std::optional<KeychainItem> SystemKeychain::item(const QString& service, const QString& account) {
    // A cached absence is found here too and yields nullopt without a job.
    const auto known = m_known.constFind({service, account});
    if (known != m_known.constEnd()) {
        return *known;
    }
    const KeychainJobs::Result result = wait([&](KeychainJobs::Finished finished) {
        m_jobs->read(serviceName(service), account, std::move(finished));
    });
    // A change of the item that finished while the read waited is newer than what was read.
    if (const auto changed = m_known.constFind({service, account}); changed != m_known.constEnd()) {
        return *changed;
    }
    switch (result.outcome) {
    case KeychainJobs::Outcome::Done: {
        const KeychainItem item{service, account, result.data, KeychainAccessibility::WhenUnlocked};
        m_known.insert({service, account}, item);
        return item;
    }
    case KeychainJobs::Outcome::NotFound:
        // A definite NotFound is cached as absence, so no job is run for the item again until a
        // write or removal here changes it.
        m_known.insert({service, account}, std::nullopt);
        return std::nullopt;
    case KeychainJobs::Outcome::Unavailable:
    case KeychainJobs::Outcome::Failed:
        break;
    }
    // Not remembered: a keychain that was locked or busy may answer the next time.
    qWarning("kit keychain: an item could not be read from the system keychain (%s)",
             describe(result.outcome));
    return std::nullopt;
}

KeychainStatus SystemKeychain::removeItem(const QString& service, const QString& account) {
    const KeychainChanges::Key key{service, account};
    // Bracketed by a ticket for the same reason as in setItem.
    const quint64 ticket = m_changes.begin(key);
    const KeychainJobs::Result result = wait([&](KeychainJobs::Finished finished) {
        m_jobs->remove(serviceName(service), account, std::move(finished));
    });
    // A newer change of the item, made while this one waited, tells what the item is now.
    const bool newest = m_changes.end(key, ticket);
    switch (result.outcome) {
    case KeychainJobs::Outcome::Done:
    case KeychainJobs::Outcome::NotFound:
        // Done and NotFound both leave the item gone, so both cache absence and unlist the
        // account; only the returned status tells them apart.
        if (newest) {
            m_known.insert(key, std::nullopt);
            listAccount(service, account, false);
        }
        return result.outcome == KeychainJobs::Outcome::Done ? KeychainStatus::Success
                                                             : KeychainStatus::ItemNotFound;
    case KeychainJobs::Outcome::Unavailable:
    case KeychainJobs::Outcome::Failed:
        break;
    }
    qWarning("kit keychain: an item could not be removed from the system keychain (%s)",
             describe(result.outcome));
    // After a failed removal the item's state is unknown, so its cache entry is dropped and the
    // next item call asks the keychain again.
    if (newest) {
        m_known.remove(key);
    }
    return KeychainStatus::WriteFailed;
}

QStringList SystemKeychain::accounts(const QString& service) {
    // An unreadable list comes out empty here; accountList keeps the difference.
    return accountList(service).value_or(QStringList());
}

std::optional<QStringList> SystemKeychain::accountList(const QString& service) {
    const auto known = m_accountLists.constFind(service);
    if (known != m_accountLists.constEnd()) {
        return *known;
    }
    const KeychainJobs::Result result = wait([&](KeychainJobs::Finished finished) {
        // The list is read as an ordinary item with the service as its account, so the same read
        // job and outcomes apply.
        m_jobs->read(m_namespace + QStringLiteral("/.accounts"), service, std::move(finished));
    });
    // A change of the list made while the read waited already knows the list, and is newer.
    if (const auto changed = m_accountLists.constFind(service); changed != m_accountLists.constEnd()) {
        return *changed;
    }
    QStringList accounts;
    switch (result.outcome) {
    case KeychainJobs::Outcome::Done:
        // Non-strings and duplicates are dropped, so ["a", 3, "a", "b"] reads as a, b; data that
        // is not a JSON array gives an empty list.
        for (const QJsonValue& account : QJsonDocument::fromJson(result.data).array()) {
            if (account.isString() && !accounts.contains(account.toString())) {
                accounts << account.toString();
            }
        }
        break;
    case KeychainJobs::Outcome::NotFound:
        break;
    case KeychainJobs::Outcome::Unavailable:
    case KeychainJobs::Outcome::Failed:
        qWarning("kit keychain: the list of accounts could not be read from the system keychain (%s)",
                 describe(result.outcome));
        // Nothing is cached, so the next call tries the read again.
        return std::nullopt;
    }
    m_accountLists.insert(service, accounts);
    return accounts;
}

void SystemKeychain::listAccount(const QString& service, const QString& account, bool listed) {
    std::optional<QStringList> accounts = accountList(service);
    // A list that cannot be read is left alone rather than written over with this account only.
    if (!accounts || accounts->contains(account) == listed) {
        return;
    }
    if (listed) {
        accounts->append(account);
    } else {
        accounts->removeAll(account);
    }
    // Known at once, so a change made while the list is written changes this list.
    m_accountLists.insert(service, *accounts);
    writeAccountList(service);
}

void SystemKeychain::writeAccountList(const QString& service) {
    // One write of a service's list at a time: a change made while it waits has the list written
    // again once it is done, so the last write holds every change.
    if (m_accountListsWriting.contains(service)) {
        // The write already running sees this mark after its wait and writes again, taking the
        // list as it is then.
        m_accountListsToRewrite.insert(service);
        return;
    }
    m_accountListsWriting.insert(service);
    bool again = true;
    while (again) {
        // Cleared before the list is serialised, so a change landing during this pass's wait sets
        // it again and forces one more pass; two such changes are carried by a single extra pass.
        m_accountListsToRewrite.remove(service);
        const QByteArray data = QJsonDocument(QJsonArray::fromStringList(m_accountLists.value(service)))
                                    .toJson(QJsonDocument::Compact);
        const KeychainJobs::Result result = wait([&](KeychainJobs::Finished finished) {
            m_jobs->write(m_namespace + QStringLiteral("/.accounts"), service, data, std::move(finished));
        });
        again = m_accountListsToRewrite.contains(service);
        if (result.outcome != KeychainJobs::Outcome::Done) {
            qWarning("kit keychain: the list of accounts could not be written to the system keychain (%s)",
                     describe(result.outcome));
            // Read again next time, unless a newer change tries its own write now.
            if (!again) {
                m_accountLists.remove(service);
            }
        }
    }
    // Cleared only after the last pass, so calls made while any pass waits keep being queued.
    m_accountListsWriting.remove(service);
}

int SystemKeychain::adoptItemsOf(KeychainFile& file) {
    int moved = 0;
    // A local copy is walked, so removing items from the file does not disturb the loop.
    const QList<KeychainItem> items = file.items();
    for (const KeychainItem& item : items) {
        // An item leaves the file only after it was written here; one written but not removed
        // stays in both and is not counted.
        if (setItem(item) == KeychainStatus::Success &&
            file.removeItem(item.service, item.account) == KeychainStatus::Success) {
            ++moved;
        }
    }
    if (moved > 0) {
        qInfo("kit keychain: %d item(s) moved from the keychain file into the system keychain", moved);
    }
    return moved;
}

} // namespace kit
