#pragma once

#include <QString>
#include <QStringList>

class ORVUser;

/// Where the passengers' secrets live: passwords and login tokens are kept in the keychain, one
/// item per environment ("" for production, "Test" for stage), kind and user name, and never in
/// the user defaults. The per-install anonymous password has an item of its own.
class ORVUserSecrets {
public:
    ORVUserSecrets() = delete;

    /// Puts `user`'s password and login token into the keychain of `environment`; an absent or
    /// empty secret removes its item.
    static void storeSecretsOfUser(const ORVUser& user, const QString& environment);
    /// Fills `user`'s password and login token from the keychain of `environment`; what is not
    /// there stays absent.
    static void fillSecretsOfUser(ORVUser& user, const QString& environment);
    /// Removes the password and login token of `username` in `environment`.
    static void removeSecretsOfUsername(const QString& username, const QString& environment);

    /// The generated password of the anonymous account `username`; absent when there is none.
    static QString anonymousPassword(const QString& username);
    static void setAnonymousPassword(const QString& password, const QString& username);
    /// The user names of every anonymous password in the keychain.
    static QStringList anonymousUsernames();
};
