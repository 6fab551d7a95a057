#pragma once

#include "kit/foundation/KeychainChanges.h"
#include "kit/foundation/KeychainStore.h"

#include <QList>
#include <memory>

namespace kit {

/// In front of the store that keeps the keychain's items (the file or the system keychain):
/// a change that store refuses (a read-only data folder, a locked collection, a dismissed
/// unlock prompt, a secret service that does not answer) is kept here for the rest of the
/// session, so this session's reads still find it, and is told in one console line (never with
/// the secret). `storeKeptChanges()` offers the kept changes to the store again; the
/// application calls it when it goes to the background and when it quits.
///
/// The store may run the event loop while it waits for an answer (the system keychain does), so
/// any change may arrive during any wait. The newest change of each item wins: a change that
/// hears back after a newer one of its item began leaves the item to that one, and nothing here
/// holds on to a kept change across a wait.
class SessionKeychainStore final : public KeychainStore {
public:
    explicit SessionKeychainStore(std::unique_ptr<KeychainStore> store);

    /// The store's status: `WriteFailed` when the store refused and the change is kept here.
    KeychainStatus setItem(const KeychainItem& item) override;
    std::optional<KeychainItem> item(const QString& service, const QString& account) override;
    KeychainStatus removeItem(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;

    /// Offers the kept changes to the store again, oldest first, and stops at the first it still
    /// refuses (the others would meet the same refusal). An item with a newer change waiting for
    /// the store is left to that change. With `since` (a `lastChange()`), only the changes that
    /// began after it are offered: one the store refused since is not offered twice. True when
    /// none is left.
    bool storeKeptChanges(quint64 since = 0);
    /// The moment of the last change that began.
    quint64 lastChange() const { return m_changes.lastTicket(); }
    bool hasKeptChanges() const { return !m_kept.isEmpty(); }

private:
    /// A change the store refused: the item written, or its removal.
    struct Change {
        QString service;
        QString account;
        std::optional<KeychainItem> item;
        /// The change's ticket (`KeychainChanges`), which tells it apart from a newer one.
        quint64 ticket = 0;
    };

    qsizetype keptIndex(const QString& service, const QString& account) const;
    /// After the store answered the change: keeps it when refused, else forgets the older one
    /// kept of its item; nothing when a newer change of the item began meanwhile.
    void settle(const Change& change, KeychainStatus status);
    void keep(Change change);
    /// Forgets the kept change of this item; whether there was one.
    bool forget(const QString& service, const QString& account);
    /// The oldest kept change that began after `since` and whose item has no newer change
    /// waiting, copied.
    std::optional<Change> nextToStore(quint64 since) const;

    std::unique_ptr<KeychainStore> m_store;
    QList<Change> m_kept;
    KeychainChanges m_changes;
};

} // namespace kit
