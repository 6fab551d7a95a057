#pragma once

#include <QString>

/// Sends the preferences that earlier versions kept on the device to the passenger's account,
/// once: the record stored for the current user is sent as an account update and then removed,
/// whether the update succeeded or not. Runs at launch, after sign-out and after sign-in or
/// registration.
class ORVMigratePushSettingsToRemoteHelper {
public:
    ORVMigratePushSettingsToRemoteHelper() = delete;

    /// "OV-USR-SETTINGS-" followed by the current user's name, or by the anonymous user name
    /// ("OV-ANON-UUID") when the current user is anonymous.
    static QString settingsKeyForCurrentUser();
    /// The migration; nothing without a current user or a stored record.
    static void sendSettingsForCurrentUserToRemoteIfExists();
};
