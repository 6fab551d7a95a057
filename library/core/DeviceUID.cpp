/*
 * Gives the device a lasting identifier, kept both in the keychain and in the user defaults. Each
 * lookup reads the stores in order, falls back to a name-based UUID derived from the machine id
 * and the bundle identifier, and finally to a random UUID. It then writes the result to whichever
 * store lacks it. A test hook can replace the source of the machine id.
 */
#include "core/DeviceUID.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <QUuid>

namespace {

const QString kSharedKey = QStringLiteral("deviceUID");

/// The namespace of the application-specific identifiers derived from the machine id.
const QUuid kApplicationIdNamespace(QStringLiteral("22ce546c-c6c9-4b0d-92f6-603b646d069f"));

// One shared instance holds the test override; while its function is empty, the system's machine
// id is used.
struct MachineId {
    DeviceUID::MachineIdSource source;
};

QByteArray machineUniqueId() {
    const DeviceUID::MachineIdSource& source = kit::shared<MachineId>().source;
    return source ? source() : QSysInfo::machineUniqueId();
}

QString uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

QString DeviceUID::uid() {
    // Each call builds a fresh instance, so nothing is cached between calls. Every call reads the
    // stores again and saves again.
    return DeviceUID(kSharedKey).instanceUid();
}

DeviceUID::DeviceUID(QString key) : m_uidKey(std::move(key)) {}

QString DeviceUID::instanceUid() {
    // The keychain is read first because its item survives a reinstall; the user defaults come
    // second.
    if (m_uid.isNull()) {
        m_uid = valueForKeychainKey(m_uidKey, m_uidKey);
    }
    if (m_uid.isNull()) {
        m_uid = valueForUserDefaultsKey(m_uidKey);
    }
    // Each later source is consulted only while every earlier one has returned a null text.
    if (m_uid.isNull()) {
        m_uid = appleIFV();
    }
    if (m_uid.isNull()) {
        m_uid = randomUUID();
    }
    save();
    return m_uid;
}

void DeviceUID::save() {
    if (m_uid.isNull()) {
        return;
    }
    // Only a missing key is written, so a value already in either store is never overwritten, even
    // when it differs.
    if (!kit::UserDefaults::standardUserDefaults().contains(m_uidKey)) {
        setValue(m_uid, m_uidKey);
    }
    if (!kit::Keychain::sharedKeychain().itemForService(m_uidKey, m_uidKey)) {
        setValue(m_uid, m_uidKey, m_uidKey); // a failed add is ignored: the defaults still hold it
    }
}

kit::KeychainItem DeviceUID::keychainItemForKey(const QString& key, const QString& service) {
    kit::KeychainItem item;
    item.account = key;
    item.service = service;
    item.accessibility = kit::KeychainAccessibility::Always;
    return item;
}

kit::KeychainStatus DeviceUID::setValue(const QString& value, const QString& key, const QString& service) {
    const kit::KeychainItem query = keychainItemForKey(key, service);
    return kit::Keychain::sharedKeychain().setPassword(value.toUtf8(), query.service, query.account,
                                                       query.accessibility);
}

QString DeviceUID::valueForKeychainKey(const QString& key, const QString& service) {
    const kit::KeychainItem query = keychainItemForKey(key, service);
    const std::optional<kit::KeychainItem> item =
        kit::Keychain::sharedKeychain().itemForService(query.service, query.account);
    if (!item) {
        return {};
    }
    // A stateless decoder flags invalid bytes as an error. The item is then treated as absent, and
    // the lookup falls through to the next source.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(item->password);
    if (decoder.hasError()) {
        return {};
    }
    // An item with empty data yields an empty but non-null text, which `instanceUid` accepts as
    // found.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

bool DeviceUID::setValue(const QString& value, const QString& key) {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setString(value, key);
    // The result is the result of flushing the defaults to storage.
    return defaults.synchronize();
}

QString DeviceUID::valueForUserDefaultsKey(const QString& key) {
    return kit::UserDefaults::standardUserDefaults().stringForKey(key);
}

QString DeviceUID::appleIFV() {
    const QByteArray machineId = machineUniqueId();
    if (machineId.isEmpty()) {
        return {};
    }
    // The newline separates the two parts before hashing. The same machine and application
    // therefore always give the same version-5 UUID under the fixed namespace.
    const QByteArray name = machineId + '\n' + kit::Bundle::mainBundle().bundleIdentifier().toUtf8();
    return uuidText(QUuid::createUuidV5(kApplicationIdNamespace, name));
}

QString DeviceUID::randomUUID() {
    return uuidText(QUuid::createUuid());
}

void DeviceUID::setMachineIdSourceForTesting(MachineIdSource source) {
    kit::shared<MachineId>().source = std::move(source);
}
