#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kit {

/// When a keychain item may be read. Kept with the item where the store can keep it; this
/// keychain does not lock, so it is not enforced.
enum class KeychainAccessibility { WhenUnlocked, AfterFirstUnlock, Always };

enum class KeychainStatus { Success, ItemNotFound, WriteFailed };

/// One generic-password item.
struct KeychainItem {
    QString service;
    QString account;
    QByteArray password;
    KeychainAccessibility accessibility = KeychainAccessibility::WhenUnlocked;
};

/// Where the keychain's items are kept: the owner-only file or the system keychain. Items are
/// found by service and account. Passwords are secrets: no store logs them.
class KeychainStore {
public:
    virtual ~KeychainStore() = default;

    /// Adds the item, or replaces the password and accessibility of the one with its service
    /// and account.
    virtual KeychainStatus setItem(const KeychainItem& item) = 0;
    /// The item with this service and account, if there is one and it can be read.
    virtual std::optional<KeychainItem> item(const QString& service, const QString& account) = 0;
    virtual KeychainStatus removeItem(const QString& service, const QString& account) = 0;
    /// The accounts of the items kept under `service`, in the order they were added.
    virtual QStringList accounts(const QString& service) = 0;
};

} // namespace kit
