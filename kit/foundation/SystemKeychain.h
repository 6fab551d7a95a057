#pragma once

#include "kit/foundation/KeychainChanges.h"
#include "kit/foundation/KeychainJobs.h"
#include "kit/foundation/KeychainStore.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <memory>

namespace kit {

class KeychainFile;

/// The keychain's items in the system keychain, through its jobs. Each item is kept under the
/// service "<namespace>/<service>" and the account as its key, so items of other applications
/// never meet ours. The jobs finish asynchronously; each call here waits for its job (the
/// event loop runs meanwhile, without user input). What was read or written is remembered for
/// the rest of the process, so an item is fetched at most once. The accessibility is not kept
/// by the system keychain: an item read back reports the one it was written with in this
/// process, else "when unlocked". A write or removal that hears back after a newer change of its
/// item began leaves what is known of the item to that change, and a read that hears back after
/// a change of its item finished leaves it to that change too.
///
/// The system keychain cannot list items, so the accounts of each service are kept in an item of
/// their own (service "<namespace>/.accounts", the service as its key, a JSON array of the
/// accounts), updated as items are written and removed. Items written before that list existed
/// are not in it. A list is written once at a time; changes made while it waits are written
/// together after it.
class SystemKeychain final : public KeychainStore {
public:
    SystemKeychain(std::shared_ptr<KeychainJobs> jobs, QString itemNamespace);

    KeychainStatus setItem(const KeychainItem& item) override;
    std::optional<KeychainItem> item(const QString& service, const QString& account) override;
    KeychainStatus removeItem(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;

    /// Moves every item of `file` into the system keychain: each one written here is then
    /// removed from the file; one that cannot be written stays there. Returns how many moved.
    int adoptItemsOf(KeychainFile& file);

    /// Runs one job and waits until it finishes (or until `timeoutMilliseconds` of real time
    /// passed, which counts as a failure: a secret service that never answers).
    static KeychainJobs::Result wait(const std::function<void(KeychainJobs::Finished)>& start,
                                     int timeoutMilliseconds = DefaultTimeoutMilliseconds);

    /// How long a job may take; the system may ask the user to unlock the keychain.
    static constexpr int DefaultTimeoutMilliseconds = 60000;

private:
    QString serviceName(const QString& service) const;
    /// The listed accounts of `service`, read once; none when the list cannot be read.
    std::optional<QStringList> accountList(const QString& service);
    /// Adds `account` to the list of `service`, or takes it out.
    void listAccount(const QString& service, const QString& account, bool listed);
    /// Writes the list of `service` as known now.
    void writeAccountList(const QString& service);

    std::shared_ptr<KeychainJobs> m_jobs;
    QString m_namespace;
    /// What is known of each item: present (with its value) or absent.
    QHash<QPair<QString, QString>, std::optional<KeychainItem>> m_known;
    /// The account lists read or written so far, by service.
    QHash<QString, QStringList> m_accountLists;
    /// The services whose list is being written, and those changed again meanwhile.
    QSet<QString> m_accountListsWriting;
    QSet<QString> m_accountListsToRewrite;
    /// The writes and removals of items waiting for their answers.
    KeychainChanges m_changes;
};

} // namespace kit
