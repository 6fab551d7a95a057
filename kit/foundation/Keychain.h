#pragma once

#include "kit/foundation/JsonFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace kit {

/// When a keychain item may be read. Kept with the item; this keychain does not lock, so it
/// is not enforced.
enum class KeychainAccessibility { WhenUnlocked, AfterFirstUnlock, Always };

enum class KeychainStatus { Success, ItemNotFound, WriteFailed };

/// One generic-password item.
struct KeychainItem {
    QString service;
    QString account;
    QByteArray password;
    KeychainAccessibility accessibility = KeychainAccessibility::WhenUnlocked;
};

/// Generic-password items by service and account, in "keychain.json" under the data root: a
/// file of its own (apart from the user defaults), readable and writable by its owner alone
/// and replaced atomically on every change. A change that cannot be written is not made.
/// Passwords are secrets: nothing here logs them.
///
/// A file that cannot be read is moved aside ("keychain.json.corrupt-<time>", owner-only) and
/// the keychain starts empty.
class Keychain {
public:
    static Keychain& sharedKeychain();

    explicit Keychain(const QString& filePath);

    /// Adds the item, or replaces the password and accessibility of the one with this service
    /// and account.
    KeychainStatus setPassword(const QByteArray& password, const QString& service, const QString& account,
                               KeychainAccessibility accessibility = KeychainAccessibility::WhenUnlocked);
    /// The item with this service and account, if there is one.
    std::optional<KeychainItem> itemForService(const QString& service, const QString& account) const;
    KeychainStatus deletePasswordForService(const QString& service, const QString& account);

private:
    qsizetype indexOf(const QString& service, const QString& account) const;
    KeychainStatus save(const QList<KeychainItem>& items);

    JsonFile m_file;
    QList<KeychainItem> m_items;
};

} // namespace kit
