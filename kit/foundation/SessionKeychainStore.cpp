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

KeychainStatus SessionKeychainStore::setItem(const KeychainItem& item) {
    const KeychainStatus status = m_store->setItem(item);
    if (status == KeychainStatus::WriteFailed) {
        keep({item.service, item.account, item});
    } else {
        forget(item.service, item.account);
    }
    return status;
}

std::optional<KeychainItem> SessionKeychainStore::item(const QString& service, const QString& account) {
    const qsizetype index = keptIndex(service, account);
    return index < 0 ? m_store->item(service, account) : m_kept[index].item;
}

KeychainStatus SessionKeychainStore::removeItem(const QString& service, const QString& account) {
    const qsizetype index = keptIndex(service, account);
    const bool keptItem = index >= 0 && m_kept[index].item.has_value();
    const KeychainStatus status = m_store->removeItem(service, account);
    if (status == KeychainStatus::WriteFailed) {
        keep({service, account, std::nullopt});
        return status;
    }
    forget(service, account);
    // An item kept here only is gone with its kept change: nothing is left to store.
    return keptItem ? KeychainStatus::Success : status;
}

QStringList SessionKeychainStore::accounts(const QString& service) {
    QStringList accounts = m_store->accounts(service);
    for (const Change& change : std::as_const(m_kept)) {
        if (change.service != service) {
            continue;
        }
        if (!change.item) {
            accounts.removeAll(change.account);
        } else if (!accounts.contains(change.account)) {
            accounts.append(change.account);
        }
    }
    return accounts;
}

bool SessionKeychainStore::storeKeptChanges() {
    int stored = 0;
    while (!m_kept.isEmpty()) {
        const Change& change = m_kept.first();
        const KeychainStatus status = change.item ? m_store->setItem(*change.item)
                                                  : m_store->removeItem(change.service, change.account);
        if (status == KeychainStatus::WriteFailed) {
            break;
        }
        m_kept.removeFirst();
        ++stored;
    }
    if (stored > 0) {
        qInfo("kit keychain: %d change(s) kept for the session are stored now", stored);
    }
    return m_kept.isEmpty();
}

} // namespace kit
