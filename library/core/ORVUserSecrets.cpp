/*
 * Stores user passwords, login tokens and anonymous passwords as items of the shared keychain,
 * each addressed by a service name and an account. The service is a fixed prefix with the
 * environment appended, e.g. "OV-Password" with "Test" gives "OV-PasswordTest", and the account is
 * the user name; anonymous passwords use one service with no environment.
 */
#include "core/ORVUserSecrets.h"

#include "core/ORVUser.h"
#include "kit/foundation/Keychain.h"

namespace {

const QString kPasswordService = QStringLiteral("OV-Password");
const QString kLoginTokenService = QStringLiteral("OV-LoginToken");
const QString kAnonymousPasswordService = QStringLiteral("OV-ANON-PWD");

QString secret(const QString& service, const QString& account) {
    const auto item = kit::Keychain::sharedKeychain().itemForService(service, account);
    // A missing item gives a null QString; the stored bytes are read as UTF-8, the encoding
    // setSecret writes.
    return item ? QString::fromUtf8(item->password) : QString();
}

void setSecret(const QString& value, const QString& service, const QString& account) {
    kit::Keychain& keychain = kit::Keychain::sharedKeychain();
    // An empty value deletes the item, so an empty secret is never stored.
    if (value.isEmpty()) {
        keychain.deletePasswordForService(service, account);
    } else {
        keychain.setPassword(value.toUtf8(), service, account, kit::KeychainAccessibility::AfterFirstUnlock);
    }
}

} // namespace

void ORVUserSecrets::storeSecretsOfUser(const ORVUser& user, const QString& environment) {
    // Without a user name there is no account to key the items by, so nothing is written.
    if (user.username().isEmpty()) {
        return;
    }
    setSecret(user.password(), kPasswordService + environment, user.username());
    setSecret(user.loginToken(), kLoginTokenService + environment, user.username());
}

void ORVUserSecrets::fillSecretsOfUser(ORVUser& user, const QString& environment) {
    if (user.username().isEmpty()) {
        return;
    }
    user.setPassword(secret(kPasswordService + environment, user.username()));
    user.setLoginToken(secret(kLoginTokenService + environment, user.username()));
}

void ORVUserSecrets::removeSecretsOfUsername(const QString& username, const QString& environment) {
    if (username.isEmpty()) {
        return;
    }
    kit::Keychain& keychain = kit::Keychain::sharedKeychain();
    keychain.deletePasswordForService(kPasswordService + environment, username);
    keychain.deletePasswordForService(kLoginTokenService + environment, username);
}

QString ORVUserSecrets::anonymousPassword(const QString& username) {
    // An empty name returns absent without querying the keychain.
    return username.isEmpty() ? QString() : secret(kAnonymousPasswordService, username);
}

void ORVUserSecrets::setAnonymousPassword(const QString& password, const QString& username) {
    setSecret(password, kAnonymousPasswordService, username);
}

QStringList ORVUserSecrets::anonymousUsernames() {
    return kit::Keychain::sharedKeychain().accountsForService(kAnonymousPasswordService);
}
