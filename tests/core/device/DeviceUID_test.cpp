/*
 * Checks how the device identifier is chosen and kept. Sources are tried in order: a keychain
 * item, a user defaults value, a per-vendor identifier computed from the machine id and the
 * application's bundle identifier, and last a random UUID. A store with no value receives a copy
 * of the chosen one; a store already holding something is left as it is. SetUp gives every test a
 * fixed machine id, and some tests swap the machine id source or the main bundle root.
 */
#include "core/DeviceUID.h"
#include "core/NSString_OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/UserDefaults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same text serves as both account and service of the keychain item and as the defaults key.
const QString kKey = "deviceUID";
const QString kInKeychain = "0B3F2C52-1111-4C2B-9D7E-6A5F00000001";
const QString kInDefaults = "0B3F2C52-2222-4C2B-9D7E-6A5F00000002";

class DeviceUIDTest : public testing::Test {
protected:
    void SetUp() override {
        // Fixing the machine id makes the computed identifier the same on every run and machine.
        DeviceUID::setMachineIdSourceForTesting(
            [] { return QByteArray("5f0c1d2e3b4a59687766554433221100"); });
    }

    static kit::Keychain& keychain() { return kit::Keychain::sharedKeychain(); }
    static kit::UserDefaults& defaults() { return kit::UserDefaults::standardUserDefaults(); }

    // An absent item reads as a null text.
    static QString keychainValue() {
        const auto item = keychain().itemForService(kKey, kKey);
        return item ? QString::fromUtf8(item->password) : QString();
    }
};

} // namespace

TEST_F(DeviceUIDTest, KeychainValueFromAnEarlierInstallIsUsedAndCopiedToTheDefaults) {
    keychain().setPassword(kInKeychain.toUtf8(), kKey, kKey, kit::KeychainAccessibility::Always);
    EXPECT_EQ(DeviceUID::uid(), kInKeychain);
    // Only the defaults, which lacked the value, receive the copy.
    EXPECT_EQ(defaults().stringForKey(kKey), kInKeychain);
    EXPECT_EQ(keychainValue(), kInKeychain);
}

TEST_F(DeviceUIDTest, KeychainWinsOverADifferentDefaultsValueAndNeitherChanges) {
    keychain().setPassword(kInKeychain.toUtf8(), kKey, kKey, kit::KeychainAccessibility::Always);
    defaults().setString(kInDefaults, kKey);
    EXPECT_EQ(DeviceUID::uid(), kInKeychain);
    // The defaults keep their own differing value; uid does not align the two stores.
    EXPECT_EQ(defaults().stringForKey(kKey), kInDefaults);
    EXPECT_EQ(keychainValue(), kInKeychain);
}

TEST_F(DeviceUIDTest, DefaultsValueIsUsedWithoutAKeychainItemAndCopiedThere) {
    defaults().setString(kInDefaults, kKey);
    EXPECT_EQ(DeviceUID::uid(), kInDefaults);
    EXPECT_EQ(keychainValue(), kInDefaults);
}

TEST_F(DeviceUIDTest, WithNeitherStoreThePerVendorIdentifierGoesToBoth) {
    const QString vendorId = DeviceUID::appleIFV();
    ASSERT_FALSE(vendorId.isNull());
    EXPECT_EQ(DeviceUID::uid(), vendorId);
    EXPECT_EQ(defaults().stringForKey(kKey), vendorId);

    const auto item = keychain().itemForService(kKey, kKey);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->account, kKey);
    EXPECT_EQ(item->password, vendorId.toUtf8());
    // The copy is stored with Always accessibility, the same as the helper's query item.
    EXPECT_EQ(item->accessibility, kit::KeychainAccessibility::Always);
}

TEST_F(DeviceUIDTest, WithoutAMachineIdARandomIdentifierIsMadeAndKept) {
    // An empty machine id yields no per-vendor identifier, so uid falls through to a random UUID.
    DeviceUID::setMachineIdSourceForTesting([] { return QByteArray(); });
    EXPECT_TRUE(DeviceUID::appleIFV().isNull());
    const QString made = DeviceUID::uid();
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(made)) << made.toStdString();
    // A second call returns the same value, now found in both stores.
    EXPECT_EQ(DeviceUID::uid(), made);
    EXPECT_EQ(keychainValue(), made);
    EXPECT_EQ(defaults().stringForKey(kKey), made);
}

TEST_F(DeviceUIDTest, PerVendorIdentifierIsAnApplicationSpecificUuidNotTheMachineId) {
    const QByteArray machineId = "5f0c1d2e3b4a59687766554433221100";
    const QString vendorId = DeviceUID::appleIFV();
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(vendorId)) << vendorId.toStdString();
    EXPECT_EQ(DeviceUID::appleIFV(), vendorId);
    // The identifier is a UUID computed from the machine id and stable across calls. It does not
    // contain the machine id's hex digits, and changing the machine id changes it.
    EXPECT_FALSE(QString(vendorId).remove('-').contains(QString::fromLatin1(machineId), Qt::CaseInsensitive));

    DeviceUID::setMachineIdSourceForTesting([] { return QByteArray("another machine"); });
    EXPECT_NE(DeviceUID::appleIFV(), vendorId);

    // Another application on the same machine gets another identifier.
    DeviceUID::setMachineIdSourceForTesting([machineId] { return machineId; });
    QTemporaryDir otherApp;
    QFile info(QDir(otherApp.path()).filePath("Info.json"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(R"({"CFBundleIdentifier": "se.other.taxi"})");
    info.close();
    // A main bundle whose Info.json names another bundle identifier yields another identifier;
    // restoring :/app restores the first one.
    kit::Bundle::setMainBundleRoot(otherApp.path());
    EXPECT_NE(DeviceUID::appleIFV(), vendorId);
    kit::Bundle::setMainBundleRoot(":/app");
    EXPECT_EQ(DeviceUID::appleIFV(), vendorId);

    // An empty source function means the real machine id is used, which may be missing, so the
    // result is null or a UUID.
    DeviceUID::setMachineIdSourceForTesting({});
    const QString onThisMachine = DeviceUID::appleIFV();
    EXPECT_TRUE(onThisMachine.isNull() || NSString_OrvantaLibrary::isUUID(onThisMachine));
}

TEST_F(DeviceUIDTest, RandomIdentifiersAreUpperCaseUuidsThatDiffer) {
    const QString first = DeviceUID::randomUUID();
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(first)) << first.toStdString();
    EXPECT_NE(first, DeviceUID::randomUUID());
}

TEST_F(DeviceUIDTest, AnUnreadableKeychainItemCountsAsMissing) {
    keychain().setPassword(QByteArray("\xff\xfe not text"), kKey, kKey);
    defaults().setString(kInDefaults, kKey);
    // An item whose bytes do not read as text gives a null value, so uid falls back to the
    // defaults.
    EXPECT_TRUE(DeviceUID::valueForKeychainKey(kKey, kKey).isNull());
    EXPECT_EQ(DeviceUID::uid(), kInDefaults);
    // The unreadable item is not replaced either.
    EXPECT_EQ(keychain().itemForService(kKey, kKey)->password, QByteArray("\xff\xfe not text"));
}

TEST_F(DeviceUIDTest, AnInstanceKeepsTheIdentifierItDetermined) {
    DeviceUID device(kKey);
    EXPECT_EQ(device.uidKey(), kKey);
    const QString first = device.instanceUid();
    keychain().setPassword(kInKeychain.toUtf8(), kKey, kKey);
    // The instance keeps its first answer even after a keychain item is written, while a new
    // instance picks that item up.
    EXPECT_EQ(device.instanceUid(), first);
    EXPECT_EQ(DeviceUID(kKey).instanceUid(), kInKeychain);
}

TEST_F(DeviceUIDTest, KeychainQueryAndStoreHelpers) {
    const kit::KeychainItem query = DeviceUID::keychainItemForKey("account", "service");
    EXPECT_EQ(query.account, "account");
    EXPECT_EQ(query.service, "service");
    EXPECT_EQ(query.accessibility, kit::KeychainAccessibility::Always);
    EXPECT_TRUE(query.password.isEmpty());

    // The three-argument form writes the keychain and returns a status; text with non-ASCII
    // letters reads back intact.
    EXPECT_EQ(DeviceUID::setValue("åäö-1", "account", "service"), kit::KeychainStatus::Success);
    EXPECT_EQ(DeviceUID::valueForKeychainKey("account", "service"), "åäö-1");
    EXPECT_TRUE(DeviceUID::valueForKeychainKey("account", "other").isNull());

    // The two-argument form writes the user defaults, and a key never written reads as null.
    EXPECT_TRUE(DeviceUID::setValue("value", "key"));
    EXPECT_EQ(DeviceUID::valueForUserDefaultsKey("key"), "value");
    EXPECT_TRUE(DeviceUID::valueForUserDefaultsKey("missing").isNull());
}
