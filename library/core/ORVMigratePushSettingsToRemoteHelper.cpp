/*
 * Moves a settings archive kept on the device to the account: the key is built from the current
 * user, the archive is decoded, and its five flags become "true"/"false" strings in an account
 * update. The record is removed after success and after failure alike; an unreadable archive is
 * removed without sending.
 */
#include "core/ORVMigratePushSettingsToRemoteHelper.h"

#include "core/ORVUserManager.h"
#include "core/ORVUserSettings.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/UserDefaults.h"

namespace {

QString trueOrFalse(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString ORVMigratePushSettingsToRemoteHelper::settingsKeyForCurrentUser() {
    ORVUserManager& manager = ORVUserManager::sharedManager();
    const std::shared_ptr<ORVUser> user = manager.currentUser();
    // A missing or anonymous user falls back to the manager's anonymous name, so all anonymous
    // settings share one key.
    const QString username = user && !user->isAnonymous() ? user->username() : manager.anonymousUserName();
    return QStringLiteral("OV-USR-SETTINGS-%1").arg(username);
}

void ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    const QString key = settingsKeyForCurrentUser();
    const QByteArray archive = defaults.dataForKey(key);
    // An absent or empty record means there is nothing to migrate.
    if (archive.isEmpty()) {
        return;
    }
    const auto settings = kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVUserSettings>(archive);
    if (!settings) {
        // A record that cannot be read says nothing worth sending; the account keeps its values.
        defaults.removeObjectForKey(key);
        return;
    }
    const QJsonObject objects{
        {QStringLiteral("EnvironmentallyFriendlyCar"), trueOrFalse(settings->wantEcoFriendlyCab())},
        {QStringLiteral("StationWagon"), trueOrFalse(settings->wantStationWagon())},
        {QStringLiteral("PushNotification1"), trueOrFalse(settings->wantPush1())},
        {QStringLiteral("PushNotification2"), trueOrFalse(settings->wantPush2())},
        {QStringLiteral("SMSNotification"), trueOrFalse(settings->wantSMSNotification())},
    };
    // The key is captured by value because the callbacks may run after this function returns;
    // removing in both keeps the migration to one attempt.
    auto removeRecord = [key] { kit::UserDefaults::standardUserDefaults().removeObjectForKey(key); };
    ORVUserManager::sharedManager().updateObjectsCurrentUser(
        objects, [removeRecord](const std::shared_ptr<ORVUser>&) { removeRecord(); },
        [removeRecord](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { removeRecord(); });
}
