#pragma once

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
class SessionKeychainStore final : public KeychainStore {
public:
    explicit SessionKeychainStore(std::unique_ptr<KeychainStore> store);

    /// The store's status: `WriteFailed` when the store refused and the change is kept here.
    KeychainStatus setItem(const KeychainItem& item) override;
    std::optional<KeychainItem> item(const QString& service, const QString& account) override;
    KeychainStatus removeItem(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;

    /// Offers the kept changes to the store again, oldest first, and stops at the first it still
    /// refuses (the others would meet the same refusal). True when none is left.
    bool storeKeptChanges();
    bool hasKeptChanges() const { return !m_kept.isEmpty(); }

private:
    /// A change the store refused: the item written, or its removal.
    struct Change {
        QString service;
        QString account;
        std::optional<KeychainItem> item;
    };

    qsizetype keptIndex(const QString& service, const QString& account) const;
    void keep(Change change);
    /// Forgets the kept change of this item; whether there was one.
    bool forget(const QString& service, const QString& account);

    std::unique_ptr<KeychainStore> m_store;
    QList<Change> m_kept;
};

} // namespace kit
