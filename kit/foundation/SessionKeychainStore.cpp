/*
 * Keeps for the session every keychain change the wrapped store refused, and lays those kept
 * changes over the store's answers. setItem and removeItem take a ticket from m_changes before
 * calling the store, which may run the event loop. settle() then ends that ticket, and only when
 * no newer change of the item began meanwhile does it keep the refused change or forget the older
 * kept one. item() and accounts() prefer or merge in kept changes, and storeKeptChanges() offers
 * them to the store again.
 */
#include "kit/foundation/SessionKeychainStore.h"

#include <QtDebug>

namespace kit {

SessionKeychainStore::SessionKeychainStore(std::unique_ptr<KeychainStore> store)
    : m_store(std::move(store)) {}

qsizetype SessionKeychainStore::keptIndex(const QString& service, const QString& account) const {
    for (qsizetype index = 0; index < m_kept.size(); ++index) {
        if (m_kept[index].service == service && m_kept[index].account == account) {
            return index;
        }
    }
    return -1;
}

// Forgetting first leaves at most one kept change per service and account, and appending keeps the
// list oldest first, the order nextToStore() walks.
void SessionKeychainStore::keep(Change change) {
    forget(change.service, change.account);
    m_kept.append(std::move(change));
    qWarning("kit keychain: a change could not be stored; it is kept for this session and offered to the "
             "keychain again when the application goes to the background or quits");
}

bool SessionKeychainStore::forget(const QString& service, const QString& account) {
    const qsizetype index = keptIndex(service, account);
    if (index < 0) {
        return false;
    }
    m_kept.removeAt(index);
    return true;
}

void SessionKeychainStore::settle(const Change& change, KeychainStatus status) {
    // A stale answer changes nothing: if ticket 5 of an item still waits when ticket 6 begins and
    // finishes, ticket 5's status no longer touches m_kept.
    if (!m_changes.end({change.service, change.account}, change.ticket)) {
        return;
    }
    if (status == KeychainStatus::WriteFailed) {
        keep(change);
    } else {
        forget(change.service, change.account);
    }
}

std::optional<SessionKeychainStore::Change> SessionKeychainStore::nextToStore(quint64 since) const {
    for (const Change& change : m_kept) {
        // A change whose item has a newer one still waiting is skipped, so an older value cannot
        // be stored over it.
        if (change.ticket > since && !m_changes.isWaiting({change.service, change.account})) {
            return change;
        }
    }
    return std::nullopt;
}

KeychainStatus SessionKeychainStore::setItem(const KeychainItem& item) {
    const Change change{item.service, item.account, item, m_changes.begin({item.service, item.account})};
    const KeychainStatus status = m_store->setItem(item);
    settle(change, status);
    return status;
}

std::optional<KeychainItem> SessionKeychainStore::item(const QString& service, const QString& account) {
    // A kept change wins over the store; a kept removal has no item, so the read returns nothing.
    if (const qsizetype index = keptIndex(service, account); index >= 0) {
        return m_kept[index].item;
    }
    std::optional<KeychainItem> stored = m_store->item(service, account);
    // A change the store refused while the read waited is newer than what was read.
    const qsizetype index = keptIndex(service, account);
    return index < 0 ? stored : m_kept[index].item;
}

KeychainStatus SessionKeychainStore::removeItem(const QString& service, const QString& account) {
    const qsizetype index = keptIndex(service, account);
    // Read before the store call, because the wait may change m_kept. When the item existed only
    // as a kept write, any status but WriteFailed is reported as Success, since settle() drops
    // that kept write.
    const bool keptItem = index >= 0 && m_kept[index].item.has_value();
    const Change change{service, account, std::nullopt, m_changes.begin({service, account})};
    const KeychainStatus status = m_store->removeItem(service, account);
    settle(change, status);
    // An item kept here only is gone with its kept change: nothing is left to store.
    return status != KeychainStatus::WriteFailed && keptItem ? KeychainStatus::Success : status;
}

QStringList SessionKeychainStore::accounts(const QString& service) {
    QStringList accounts = m_store->accounts(service);
    for (const Change& change : std::as_const(m_kept)) {
        if (change.service != service) {
            continue;
        }
        // A kept removal hides the account; a kept write adds it once.
        if (!change.item) {
            accounts.removeAll(change.account);
        } else if (!accounts.contains(change.account)) {
            accounts.append(change.account);
        }
    }
    return accounts;
}

bool SessionKeychainStore::storeKeptChanges(quint64 since) {
    int stored = 0;
    // Each change is copied out of the list before the store waits: what arrives meanwhile may
    // keep a newer change of its item, forget it, or store it.
    while (const std::optional<Change> change = nextToStore(since)) {
        const KeychainStatus status = change->item ? m_store->setItem(*change->item)
                                                   : m_store->removeItem(change->service, change->account);
        if (status == KeychainStatus::WriteFailed) {
            break;
        }
        ++stored;
        // Looked up again after the wait: if a newer change of the item was kept meanwhile, its
        // ticket differs and it stays to be offered later.
        const qsizetype index = keptIndex(change->service, change->account);
        if (index >= 0 && m_kept[index].ticket == change->ticket) {
            m_kept.removeAt(index);
        }
    }
    if (stored > 0) {
        qInfo("kit keychain: %d change(s) kept for the session are stored now", stored);
    }
    // Changes that began before `since` were not offered, yet still make this false.
    return m_kept.isEmpty();
}

} // namespace kit
