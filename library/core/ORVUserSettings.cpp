/*
 * Holds five per-user booleans and moves them to and from a keyed archive. The constructor applies
 * initUserSettings over the member defaults. Decoding overwrites every flag, and uses
 * initUserSettings for the push and SMS flags when the archive lacks "wantPush1". saveSettings
 * does not archive this record but asks the user manager to save its current user.
 */
#include "core/ORVUserSettings.h"

#include "core/ORVUserManager.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

namespace {

const QString kWantEcoFriendlyCabArchiveKey = QStringLiteral("wantEcoFriendlyCab");
const QString kWantStationWagonArchiveKey = QStringLiteral("wantStationWagon");
const QString kWantSMSNotificationArchiveKey = QStringLiteral("wantSMSNotification");
const QString kWantPush1ArchiveKey = QStringLiteral("wantPush1");
const QString kWantPush2ArchiveKey = QStringLiteral("wantPush2");

} // namespace

ORVUserSettings::ORVUserSettings() {
    initUserSettings();
}

// Returns a new default record on each call; nothing is cached.
std::shared_ptr<ORVUserSettings> ORVUserSettings::settings() {
    return std::make_shared<ORVUserSettings>();
}

void ORVUserSettings::initUserSettings() {
    // The eco-friendly and station-wagon flags are left as they are, so in initWithCoder their
    // decoded values survive the fallback.
    m_wantSMSNotification = false;
    m_wantPush1 = true;
    m_wantPush2 = true;
}

void ORVUserSettings::saveSettings() {
    ORVUserManager& manager = ORVUserManager::sharedManager();
    if (manager.currentUser()) {
        manager.saveCurrentUser();
    }
}

QString ORVUserSettings::className() const {
    return QStringLiteral("ORVUserSettings");
}

void ORVUserSettings::encodeWithCoder(kit::KeyedArchiver& coder) const {
    coder.encodeBool(m_wantEcoFriendlyCab, kWantEcoFriendlyCabArchiveKey);
    coder.encodeBool(m_wantStationWagon, kWantStationWagonArchiveKey);
    coder.encodeBool(m_wantSMSNotification, kWantSMSNotificationArchiveKey);
    coder.encodeBool(m_wantPush1, kWantPush1ArchiveKey);
    coder.encodeBool(m_wantPush2, kWantPush2ArchiveKey);
}

bool ORVUserSettings::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_wantEcoFriendlyCab = coder.decodeBoolForKey(kWantEcoFriendlyCabArchiveKey);
    m_wantStationWagon = coder.decodeBoolForKey(kWantStationWagonArchiveKey);
    m_wantSMSNotification = coder.decodeBoolForKey(kWantSMSNotificationArchiveKey);
    // Only wantPush1 is checked. Without it the SMS flag decoded just before is reset, e.g. a
    // stored true reads as false.
    if (coder.containsValueForKey(kWantPush1ArchiveKey)) {
        m_wantPush1 = coder.decodeBoolForKey(kWantPush1ArchiveKey);
        m_wantPush2 = coder.decodeBoolForKey(kWantPush2ArchiveKey);
    } else {
        initUserSettings();
    }
    return true;
}
