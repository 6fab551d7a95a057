#pragma once

#include "kit/foundation/Keychain.h"

#include <QByteArray>
#include <QString>
#include <functional>

/// A stable identifier of the device, kept both in the keychain (which outlives a reinstall) and
/// in the user defaults. Identifiers are upper-case UUID texts.
class DeviceUID {
public:
    using MachineIdSource = std::function<QByteArray()>;

    /// The identifier under the shared key "deviceUID", determined and saved on first use.
    static QString uid();

    /// An instance with that key and no identifier yet.
    explicit DeviceUID(QString key);

    QString uidKey() const { return m_uidKey; }
    /// The identifier: the one already held, else the first present of the keychain item, the
    /// user-defaults value, `appleIFV` and `randomUUID`; saved every time before it is returned.
    QString instanceUid();
    /// Writes the identifier to whichever of the two stores lacks it; an existing value in
    /// either store is never replaced.
    void save();

    /// The keychain query of the item: a generic password, accessible always, with `key` as its
    /// account and `service` as its service.
    static kit::KeychainItem keychainItemForKey(const QString& key, const QString& service);
    /// Adds the item with the value's UTF-8 bytes; the keychain's status.
    static kit::KeychainStatus setValue(const QString& value, const QString& key, const QString& service);
    /// The item's data as UTF-8 text; absent when the item is missing or cannot be read.
    static QString valueForKeychainKey(const QString& key, const QString& service);
    /// Stores the value and answers whether the store could be written.
    static bool setValue(const QString& value, const QString& key);
    /// The stored value, or absent.
    static QString valueForUserDefaultsKey(const QString& key);
    /// The per-vendor identifier: an application-specific UUID derived from the machine's id and
    /// the bundle identifier (a name-based UUID, so the machine id itself never leaves); absent
    /// when the machine has no id.
    static QString appleIFV();
    /// A new random UUID from the system's secure random source.
    static QString randomUUID();

    /// For tests: where the machine id comes from (an empty function restores the system's).
    static void setMachineIdSourceForTesting(MachineIdSource source);

private:
    QString m_uidKey;
    QString m_uid;
};
