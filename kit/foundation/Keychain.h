#pragma once

#include "kit/foundation/KeychainStore.h"

#include <QString>
#include <memory>
#include <optional>

namespace kit {

class KeychainJobs;
class SessionKeychainStore;

/// Generic-password items by service and account. The shared keychain keeps them in the system
/// keychain (Secret Service or KWallet, through QtKeychain) when the session offers a secret
/// service, and otherwise in "keychain.json" under the data root, a file of its own (apart
/// from the user defaults), readable and writable by its owner alone. Items found in that file
/// while the system keychain is in use are moved into it once and removed from the file.
/// A change that the file or the system keychain refuses is kept for the rest of the session
/// (`SessionKeychainStore`) and offered to it again by `storeKeptChanges()`.
/// Passwords are secrets: nothing here logs them.
class Keychain {
public:
    enum class Backend { File, System };

    static Keychain& sharedKeychain();

    /// A keychain over its own file.
    explicit Keychain(const QString& filePath);
    explicit Keychain(std::unique_ptr<KeychainStore> store);
    ~Keychain();

    /// The backend of this process: chosen on first use (the system keychain when the session
    /// bus offers a secret service that answers, else the file) and told in one console line.
    static Backend backend();
    /// Fixes the backend of this process before anything asked for it (tests keep the file).
    static void setBackend(Backend backend);
    /// The system keychain's jobs; QtKeychain unless a test installed a fake.
    static std::shared_ptr<KeychainJobs> systemJobs();
    static void setSystemJobs(std::shared_ptr<KeychainJobs> jobs);
    /// Under which namespace this application's items are kept in the system keychain.
    static QString systemNamespace();

    /// Adds the item, or replaces the password and accessibility of the one with this service
    /// and account.
    KeychainStatus setPassword(const QByteArray& password, const QString& service, const QString& account,
                               KeychainAccessibility accessibility = KeychainAccessibility::WhenUnlocked);
    /// The item with this service and account, if there is one.
    std::optional<KeychainItem> itemForService(const QString& service, const QString& account) const;
    KeychainStatus deletePasswordForService(const QString& service, const QString& account);
    /// The accounts of the items kept under `service`.
    QStringList accountsForService(const QString& service) const;

    /// A moment in the keychain's changes: the changes that begin later are "since" it.
    using Moment = quint64;
    /// Offers the changes kept for the session to the store again (with `since`, only those that
    /// began after it); true when none is left.
    bool storeKeptChanges(Moment since = 0);
    /// Now, in the keychain's changes.
    Moment lastChange() const;
    /// `storeKeptChanges` for the shared keychain, when it was made (the application calls it
    /// when it goes to the background and when it quits).
    static void storeKeptChangesOfSharedKeychain(Moment since = 0);
    /// `lastChange` of the shared keychain; 0 before it was made.
    static Moment lastChangeOfSharedKeychain();

private:
    std::unique_ptr<SessionKeychainStore> m_store;
};

} // namespace kit
