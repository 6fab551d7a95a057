/*
 * Keeps the passenger's account: an anonymous per-install account made on demand and an
 * authenticated one, each archived in user defaults, with secrets held apart through
 * ORVUserSecrets for the current environment. currentUser reads the authenticated archive first
 * and falls back to the anonymous one. It caches the result until persistUser, a clear or an
 * environment change resets the cache. Every read from the service goes through refresh, which
 * fills the user from the record, stores favourites, persists it and posts an update; the
 * register, update and sign-in paths all end in such a read. A read tied to an account is dropped
 * once that passenger is no longer signed in, both before sending and at the answer. The manager
 * also signs the API client's requests through a provider that holds a guarded pointer back to it.
 */
#include "core/ORVUserManager.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravellerNumber.h"
#include "core/DeviceUID.h"
#include "core/ORVAddress.h"
#include "core/ORVLenientJson.h"
#include "core/ORVUserSecrets.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>
#include <QtDebug>

namespace {

// The collection path; userPath appends a name or an id to it.
const QString kUserPath = QStringLiteral("user");

/// Signs the client's requests with the current user for as long as the manager lives.
class CurrentUserCredentials : public ORVCurrentUserProvider {
public:
    explicit CurrentUserCredentials(ORVUserManager* manager) : m_manager(manager) {}

    std::optional<ORVRequestCredentials> currentUserCredentials() const override {
        // Gives no credentials once the manager is destroyed, because the QPointer then reads
        // null.
        return m_manager ? m_manager->currentUserCredentials() : std::nullopt;
    }

private:
    // Guarded so the client, which keeps this provider through a shared pointer, never calls into
    // a destroyed manager.
    QPointer<ORVUserManager> m_manager;
};

kit::UserDefaults& defaults() {
    return kit::UserDefaults::standardUserDefaults();
}

/// "user/<name>" with the name percent-encoded but for ASCII letters and digits.
QString userPath(const QString& username) {
    return kUserPath + QLatin1Char('/') + ORVRequestSerializer::percentEncodedCredential(username);
}

/// "user/<id>".
QString userPath(qint64 userId) {
    return kUserPath + QLatin1Char('/') + QString::number(userId);
}

void insertText(QJsonObject& body, const QString& key, const QString& value) {
    // A null text leaves the key out, while an empty but non-null text is sent as an empty string.
    if (!value.isNull()) {
        body.insert(key, value);
    }
}

QJsonObject favoriteEntry(const DbFavorite& favorite) {
    // Every favourite is sent as a road address in the favourite scope; a favourite without an
    // address sends only the scope, type and label.
    QJsonObject entry{{QStringLiteral("Scope"), QStringLiteral("favourite")},
                      {QStringLiteral("Type"), ORVAddress::RoadType}};
    insertText(entry, QStringLiteral("Label"), favorite.label());
    if (const std::shared_ptr<DbAddress> address = favorite.address()) {
        insertText(entry, QStringLiteral("city"), address->city());
        // The numeric parts are written only when present; the street id travels under the key Id.
        if (const auto streetId = address->streetId()) {
            entry.insert(QStringLiteral("Id"), *streetId);
        }
        insertText(entry, QStringLiteral("streetLetter"), address->streetLetter());
        insertText(entry, QStringLiteral("streetName"), address->streetName());
        if (const auto streetNumber = address->streetNumber()) {
            entry.insert(QStringLiteral("streetNumber"), *streetNumber);
        }
    }
    return entry;
}

/// Forgets the anonymous archives of both environments and "HasDoneAnonymousBooking": the
/// account they name can no longer be signed in to.
void forgetStoredAnonymousUsers() {
    // The empty suffix is production, as environment() returns it, so both environments' anonymous
    // archives go whichever one is active.
    for (const QString& environment : {QString(), ORVUserManager::StageEnvironmentSuffix}) {
        defaults().removeObjectForKey(ORVUserManager::AnonymousUserKey + environment);
    }
    defaults().removeObjectForKey(ORVUserManager::HasDoneAnonymousBookingKey);
    defaults().synchronize();
}

/// Calls `failure` at once with an unsent request of "user" and the manager's error `code`.
void failUnsent(const ORVUserManager::Failure& failure, const QString& method, int code,
                const QString& description) {
    // Without a failure handler there is no one to tell, so nothing is built.
    if (!failure) {
        return;
    }
    // The request is never sent; it only gives the handler an operation that carries the method
    // and the URL.
    kit::URLRequest request(QUrl(OrvantaAPIClient::sharedClient().URLStringForPath(kUserPath)));
    request.setHTTPMethod(method);
    kit::HTTPRequestOperation unsent(request);
    failure(
        unsent,
        kit::Error{ORVUserManager::ErrorDomain, code, {{kit::Error::LocalizedDescriptionKey, description}}});
}

} // namespace

ORVUserManager::ORVUserManager() : m_credentialsProvider(std::make_shared<CurrentUserCredentials>(this)) {
    // Makes sure an anonymous name and password exist before anything else asks for them.
    createAnonymousCredentialsIfNeeded();
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // Any earlier registration of this object is removed first, so it never observes activation
    // twice.
    center.removeObserver(this);
    center.addObserver(this, kit::Application::DidBecomeActiveNotification,
                       [this](const kit::Notification& notification) { appDidBecomeActive(notification); });
    // From here on the client signs its requests with whatever currentUser returns at the time.
    OrvantaAPIClient::sharedClient().setCurrentUserProvider(m_credentialsProvider);
}

ORVUserManager::~ORVUserManager() = default;

ORVUserManager& ORVUserManager::sharedManager() {
    return kit::shared<ORVUserManager>();
}

void ORVUserManager::createAnonymousCredentialsIfNeeded() {
    // Three cases: a name whose keychain password is there is kept; a name whose password is lost
    // is replaced; no name at all tries the keychain before making a new account.
    if (defaults().contains(AnonymousUserNameKey)) {
        if (!anonymousPassword().isEmpty()) {
            return;
        }
        // The keychain lost the password (it was damaged, unreadable or gone): the account at
        // the service can no longer be signed in to, so a new one is made, as on a first run.
        qWarning("The anonymous account's password is gone from the keychain; a new anonymous account "
                 "will be registered");
        forgetStoredAnonymousUsers();
        // Drops the cache so currentUser no longer returns the account just forgotten.
        m_internalCurrentUser.reset();
    } else if (adoptAnonymousCredentialsOfKeychain()) {
        return;
    }
    // The name is a random UUID at the anonymous mail domain and the password a second random
    // UUID. The password is stored before the name, so a name in the defaults always has a
    // password written ahead of it.
    const QString username = DeviceUID::randomUUID() + QLatin1Char('@') + AnonymousMailDomain;
    ORVUserSecrets::setAnonymousPassword(DeviceUID::randomUUID(), username);
    defaults().setString(username, AnonymousUserNameKey);
    defaults().synchronize();
}

bool ORVUserManager::adoptAnonymousCredentialsOfKeychain() {
    // The defaults file was lost (damaged or removed) while the keychain kept this install's
    // anonymous account: the account is taken up again, so the passenger keeps its trips. With
    // several accounts there it cannot be told which one was this install's.
    const QStringList usernames = ORVUserSecrets::anonymousUsernames();
    // Needs exactly one keychain account with a non-empty password; none, or two or more, lead to
    // a new account.
    if (usernames.size() != 1 || ORVUserSecrets::anonymousPassword(usernames.first()).isEmpty()) {
        return false;
    }
    qWarning("The anonymous account's name is gone from the user defaults; the one in the keychain is used");
    defaults().setString(usernames.first(), AnonymousUserNameKey);
    defaults().synchronize();
    // Stored as the anonymous user, it is read from the service at the next activation rather
    // than registered. Should the service not know it, its refusal signs it out as for any
    // stored account, and the next sign-up creates it under the same name.
    if (!getAnonymousUser()) {
        // Archived only when no anonymous archive exists, so an archive that is there keeps its
        // fields.
        persistUser(*ORVUser::anonymousUserWithUsername(usernames.first(), anonymousPassword()));
    }
    return true;
}

// ---- stored users ----

QString ORVUserManager::environment() const {
    // Empty for production and the stage suffix otherwise; secrets are stored and read under this
    // value.
    return OrvantaAPIClient::sharedClient().useProduction() ? QString() : StageEnvironmentSuffix;
}

std::shared_ptr<ORVUser> ORVUserManager::storedUser(const QString& key) const {
    const QByteArray archive = defaults().dataForKey(key);
    // No archive means no user, and a failed decode also gives none.
    if (archive.isEmpty()) {
        return nullptr;
    }
    std::shared_ptr<ORVUser> user = kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(archive);
    if (user) {
        // The secrets come from ORVUserSecrets because the archive lacks them.
        ORVUserSecrets::fillSecretsOfUser(*user, environment());
    }
    return user;
}

std::shared_ptr<ORVUser> ORVUserManager::currentUser() const {
    // Cached across calls; the authenticated account takes precedence over the anonymous one.
    if (!m_internalCurrentUser) {
        m_internalCurrentUser = storedUser(authenticatedKey());
    }
    if (!m_internalCurrentUser) {
        m_internalCurrentUser = storedUser(anonymousKey());
        if (m_internalCurrentUser && !hasSecret(*m_internalCurrentUser)) {
            // Never sign a request with the anonymous user name alone: the service refuses it
            // for good. The next registration makes a new anonymous account instead.
            qWarning("The stored anonymous account has no password in the keychain; it is forgotten");
            m_internalCurrentUser.reset();
            forgetStoredAnonymousUsers();
        }
    }
    return m_internalCurrentUser;
}

ORVUserManager::Account ORVUserManager::accountSignedIn() const {
    const std::shared_ptr<ORVUser> current = currentUser();
    // With no user the result is an Account with no id and an empty name.
    return current ? Account{current->userId(), current->username()} : Account{};
}

bool ORVUserManager::isSignedIn(const Account& account) const {
    const std::shared_ptr<ORVUser> current = currentUser();
    if (!current) {
        // With nobody signed in, only the empty account matches.
        return !account.userId && account.username.isEmpty();
    }
    // The ids decide when both sides have one, so an account whose e-mail has changed still
    // matches by id.
    if (current->userId() && account.userId) {
        return current->userId() == account.userId;
    }
    // Otherwise the user names decide, compared without regard to case: "Anna" matches "anna". An
    // empty name never matches a signed-in user.
    return !account.username.isEmpty() &&
           current->username().compare(account.username, Qt::CaseInsensitive) == 0;
}

bool ORVUserManager::hasSecret(const ORVUser& user) {
    // Either secret is enough to sign a request.
    return !user.password().isEmpty() || !user.loginToken().isEmpty();
}

QString ORVUserManager::storedUsername(const QString& key) const {
    // Reads only the name and fills no secrets, so the keychain is not touched.
    const auto user = kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(defaults().dataForKey(key));
    return user ? user->username() : QString();
}

void ORVUserManager::persistUser(const ORVUser& user) {
    // The anonymous flag picks the slot, so storing an anonymous user never overwrites the
    // authenticated archive.
    const QString key = user.isAnonymous() ? anonymousKey() : authenticatedKey();
    // Read before the overwrite so the old name's secrets can be removed below.
    const QString replaced = storedUsername(key);
    // The secrets go in before the archive, so the archive is never written ahead of its name's
    // secrets.
    ORVUserSecrets::storeSecretsOfUser(user, environment());
    defaults().setArchivedObject(user, key);
    if (!defaults().synchronize()) {
        qWarning("Data not saved as it should!");
    }
    // The cache is dropped so the next currentUser reads storage. The result may differ from the
    // object just stored, for example when an anonymous user is stored while someone is signed in.
    m_internalCurrentUser.reset();
    // A user name no stored account has any longer (the former address after an e-mail change)
    // keeps no secrets: they go once the new name's are stored.
    const QString otherKey = user.isAnonymous() ? authenticatedKey() : anonymousKey();
    // Renaming "anna" to "anne": the replaced name "anna" differs from the new one and from the
    // other slot's name, so its secrets go. A name the other slot still uses keeps its secrets.
    if (!replaced.isEmpty() && replaced != user.username() && replaced != storedUsername(otherKey)) {
        ORVUserSecrets::removeSecretsOfUsername(replaced, environment());
    }
}

void ORVUserManager::saveCurrentUser() {
    // Writes the cached object back, edits made to it in place included.
    if (const std::shared_ptr<ORVUser> user = currentUser()) {
        persistUser(*user);
    }
}

std::shared_ptr<ORVUser> ORVUserManager::getAnonymousUser() const {
    return storedUser(anonymousKey());
}

std::shared_ptr<ORVUser> ORVUserManager::getAuthenticatedUser() const {
    return storedUser(authenticatedKey());
}

void ORVUserManager::clearAuthenticatedUser() {
    if (const std::shared_ptr<ORVUser> user = getAuthenticatedUser()) {
        // The secrets and the kept traveller number go with the account; when no archive exists
        // they stay as they are.
        ORVUserSecrets::removeSecretsOfUsername(user->username(), environment());
        ORVTravellerNumber::forgetKeptNumber(user->username());
    }
    defaults().removeObjectForKey(authenticatedKey());
    defaults().synchronize();
    m_internalCurrentUser.reset();
}

void ORVUserManager::clearAnonymousUser() {
    if (const std::shared_ptr<ORVUser> user = getAnonymousUser()) {
        ORVUserSecrets::removeSecretsOfUsername(user->username(), environment());
    }
    defaults().removeObjectForKey(anonymousKey());
    // Also clears the flag that the anonymous account has booked, so the next registration posts a
    // new account instead of only reading one.
    defaults().removeObjectForKey(HasDoneAnonymousBookingKey);
    defaults().synchronize();
    m_internalCurrentUser.reset();
}

void ORVUserManager::changedEnvironment() {
    // Only the cache is dropped; the stored archives of both environments stay.
    m_internalCurrentUser.reset();
}

bool ORVUserManager::currentUserIsAnonymous() const {
    const std::shared_ptr<ORVUser> user = currentUser();
    // Having no user at all counts as anonymous.
    return !user || user->isAnonymous();
}

bool ORVUserManager::currentUserIsBusinessUser() const {
    const std::shared_ptr<ORVUser> user = currentUser();
    if (!user) {
        return false;
    }
    // A travel account or an invoice method makes a business user; null entries are skipped.
    for (const auto& method : user->paymentTypes().value_or(ORVUser::PaymentTypes())) {
        if (method && (method->isTravelAccount() || method->isInvoice())) {
            return true;
        }
    }
    return false;
}

QString ORVUserManager::anonymousUserName() const {
    return defaults().stringForKey(AnonymousUserNameKey);
}

QString ORVUserManager::anonymousPassword() const {
    // Empty when there is no name or the keychain has lost the password;
    // createAnonymousCredentialsIfNeeded treats empty as missing.
    return ORVUserSecrets::anonymousPassword(anonymousUserName());
}

bool ORVUserManager::userExistsOnServer() const {
    // Taken from a local flag, not from the service; registerAnonymousUserWithOperation uses it to
    // skip the create request.
    return defaults().boolForKey(HasDoneAnonymousBookingKey);
}

std::optional<ORVRequestCredentials> ORVUserManager::currentUserCredentials() const {
    const std::shared_ptr<ORVUser> user = currentUser();
    return user ? std::optional<ORVRequestCredentials>(credentialsOfUser(*user)) : std::nullopt;
}

ORVRequestCredentials ORVUserManager::credentialsOfUser(const ORVUser& user) {
    return {user.username(), user.password(), user.loginToken()};
}

// ---- requests ----

QJsonObject ORVUserManager::JSONDictionaryWithUser(const ORVUser& user,
                                                   const std::optional<Favorites>& favoriteAddresses) {
    QJsonObject body;
    // The user name is sent as Email; null texts and an absent default payment id are left out.
    insertText(body, QStringLiteral("Email"), user.username());
    insertText(body, QStringLiteral("Password"), user.password());
    insertText(body, QStringLiteral("FirstName"), user.firstName());
    insertText(body, QStringLiteral("LastName"), user.lastName());
    insertText(body, QStringLiteral("MobilePhoneNumber"), user.mobilePhoneNr());
    if (const auto paymentId = user.defaultPaymentId()) {
        body.insert(QStringLiteral("DefaultPaymentId"), *paymentId);
    }
    // Absent favourites leave AddressList out and a present but empty list sends []; null
    // favourites are skipped.
    if (favoriteAddresses) {
        QJsonArray entries;
        for (const auto& favorite : *favoriteAddresses) {
            if (favorite) {
                entries.append(favoriteEntry(*favorite));
            }
        }
        body.insert(QStringLiteral("AddressList"), entries);
    }
    return body;
}

void ORVUserManager::refresh(const std::shared_ptr<ORVUser>& user, const std::optional<Account>& madeFor,
                             bool onlyIfUserHasChanged, const QString& customBroadcastIdentifier,
                             std::optional<qint64> newPaymentId, UserAndOperationSuccess success,
                             Failure failure) {
    // A read for a change is for the passenger it was made for: once they have signed out (or in
    // as another) it is dropped, as a cancelled read is, whether before it is sent or at its
    // answer. A read without one (a sign-in's, a new account's) makes its account the current one.
    const auto forThePassenger = [this, madeFor] { return !madeFor || isSignedIn(*madeFor); };
    if (!forThePassenger()) {
        return;
    }
    // Signed with the user's own credentials, not the current user's, so a sign-in is checked
    // before it becomes current.
    OrvantaAPIClient::sharedClient().GETAsUser(
        userPath(user->username()), credentialsOfUser(*user), QJsonValue(),
        [this, user, forThePassenger, onlyIfUserHasChanged, customBroadcastIdentifier, newPaymentId,
         success = std::move(success)](kit::HTTPRequestOperation& operation,
                                       const QJsonValue& responseObject) {
            // Checked again at the answer, because the passenger may have signed out while the
            // read was in flight.
            if (!forThePassenger()) {
                return;
            }
            const QJsonObject record = responseObject.toObject();
            // Favourites are stored even when the user turns out to be unchanged.
            storeFavoritesOfRecord(*user, record);
            if (onlyIfUserHasChanged) {
                // Compared as the record would leave the user (an anonymous user keeps its
                // names and number).
                const std::shared_ptr<ORVUser> fresh = user->copy();
                fresh->updateFromDictionary(record);
                // When nothing changed, success is still called, but nothing is persisted or
                // posted.
                if (user->isEqualDeep(fresh.get())) {
                    if (success) {
                        success(user, operation);
                    }
                    return;
                }
            }
            // Persisting writes the slot the anonymous flag selects; for a sign-in that is the
            // authenticated slot, so the next currentUser returns this account.
            user->updateFromDictionary(record);
            persistUser(*user);
            if (success) {
                success(user, operation);
            }
            // Posted only after the success handler has run.
            postUserUpdated(user, customBroadcastIdentifier, newPaymentId);
        },
        [forThePassenger, failure = std::move(failure)](kit::HTTPRequestOperation& operation,
                                                        const std::optional<kit::Error>& error) {
            // The failure of a read for a passenger who has left is swallowed.
            if (failure && forThePassenger()) {
                failure(operation, error);
            }
        });
}

void ORVUserManager::storeFavoritesOfRecord(const ORVUser& user, const QJsonObject& record) {
    const QJsonValue addressList = record.value(QStringLiteral("AddressList"));
    // Anonymous users keep no favourites, and a record without an AddressList array leaves them
    // untouched.
    if (user.isAnonymous() || !addressList.isArray()) {
        return;
    }
    // Favourites named by an earlier entry of this list: a later entry of the same place (a copy
    // the service still holds) without a name leaves the name as it is.
    QSet<const DbFavorite*> named;
    for (const QJsonValue& entry : addressList.toArray()) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject address = entry.toObject();
        const auto favorite = ORVAddressManager::favoriteFromJSONDictionary(address, user.username());
        const QString label = ORVLenientJson::text(address.value(QStringLiteral("Label")));
        // A null label never changes a favourite; an empty one clears the name unless an earlier
        // entry already named the same favourite. Entries ["Home", ""] for one place keep Home,
        // and ["", "Home"] also end as Home.
        if (label.isNull() || (label.isEmpty() && named.contains(favorite.get()))) {
            continue;
        }
        favorite->setLabel(label);
        if (!label.isEmpty()) {
            named.insert(favorite.get());
        }
    }
    // Saved once, after the whole list has been applied.
    ORVAddressManager::save();
}

void ORVUserManager::postUserUpdated(const std::shared_ptr<ORVUser>& user,
                                     const QString& customBroadcastIdentifier,
                                     std::optional<qint64> newPaymentId) {
    QVariantMap userInfo;
    // The payment id is added only to the confirmation view's broadcast.
    if (customBroadcastIdentifier == ConfirmationViewBroadcastIdentifier && newPaymentId) {
        userInfo.insert(UserInfoPaymentIdKey, *newPaymentId);
    }
    // An empty identifier posts the general update; a custom identifier posts under that name
    // alone, so observers of UserWasUpdatedNotification do not see custom broadcasts.
    kit::NotificationCenter::defaultCenter().postNotification(
        customBroadcastIdentifier.isEmpty() ? UserWasUpdatedNotification : customBroadcastIdentifier,
        QVariant::fromValue(user), userInfo);
}

namespace {

/// A success that drops the operation.
ORVUserManager::UserAndOperationSuccess withoutOperation(ORVUserManager::UserSuccess success) {
    return [success = std::move(success)](const std::shared_ptr<ORVUser>& user, kit::HTTPRequestOperation&) {
        if (success) {
            success(user);
        }
    };
}

} // namespace

std::optional<ORVUserManager::Account> ORVUserManager::passengerOfRead(const ORVUser& user) const {
    // Tied to the signed-in account only when this user is that account; a read for any other user
    // is untied, so it is never dropped and its persist fills that user's slot.
    if (!isSignedIn(Account{user.userId(), user.username()})) {
        return std::nullopt;
    }
    // Returns the signed-in account rather than the user's own, so an id that only the signed-in
    // side knows is kept.
    return accountSignedIn();
}

void ORVUserManager::updateUserFromAPI(const std::shared_ptr<ORVUser>& user, bool onlyIfUserHasChanged,
                                       const QString& customBroadcastIdentifier,
                                       std::optional<qint64> newPaymentId, UserSuccess success,
                                       Failure failure) {
    refresh(user, passengerOfRead(*user), onlyIfUserHasChanged, customBroadcastIdentifier, newPaymentId,
            withoutOperation(std::move(success)), std::move(failure));
}

void ORVUserManager::refreshAfterChange(const Account& madeFor, const std::shared_ptr<ORVUser>& user,
                                        const QString& customBroadcastIdentifier,
                                        std::optional<qint64> newPaymentId, UserSuccess success,
                                        Failure failure) {
    // The read after a change always stores and posts; it never skips an unchanged record.
    refresh(user, madeFor, false, customBroadcastIdentifier, newPaymentId,
            withoutOperation(std::move(success)), std::move(failure));
}

void ORVUserManager::updateUserFromAPI(const std::shared_ptr<ORVUser>& user, bool onlyIfUserHasChanged,
                                       const QString& customBroadcastIdentifier, UserSuccess success,
                                       Failure failure) {
    updateUserFromAPI(user, onlyIfUserHasChanged, customBroadcastIdentifier, std::nullopt, std::move(success),
                      std::move(failure));
}

void ORVUserManager::authenticateUserWithUsername(const QString& username, const QString& password,
                                                  const QString& loginToken, UserSuccess success,
                                                  Failure failure, const QString& customBroadcastIdentifier) {
    // A blank user holding only the credentials; the read fills in the rest and persists it.
    auto user = std::make_shared<ORVUser>();
    user->setUsername(username);
    user->setPassword(password);
    user->setLoginToken(loginToken);
    // Untied: a sign-in must not be dropped for not yet being the signed-in passenger.
    refresh(user, std::nullopt, false, customBroadcastIdentifier, std::nullopt,
            withoutOperation(std::move(success)), std::move(failure));
    // Logged when the read is sent, not when it succeeds.
    kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("USER-AUTHENTICATION"));
}

void ORVUserManager::registerAnonymousUser(UserSuccess success, Failure failure) {
    registerAnonymousUserWithOperation(withoutOperation(std::move(success)), std::move(failure));
}

void ORVUserManager::registerAnonymousUserWithOperation(UserAndOperationSuccess success, Failure failure) {
    // Makes sure a name and password exist; a lost password is replaced here.
    createAnonymousCredentialsIfNeeded();
    const QString password = anonymousPassword();
    if (password.isEmpty()) {
        qWarning("The keychain holds nothing for the anonymous account; it is not registered");
        failUnsent(failure, QStringLiteral("POST"), MissingPasswordError,
                   QStringLiteral("There is no password for the anonymous account; nothing was sent."));
        return;
    }
    const std::shared_ptr<ORVUser> user = ORVUser::anonymousUserWithUsername(anonymousUserName(), password);
    // An account known to have booked is only read.
    if (userExistsOnServer()) {
        refresh(user, passengerOfRead(*user), false, QString(), std::nullopt, std::move(success),
                std::move(failure));
        return;
    }
    // The account may exist already: whatever the create request answers, the read decides.
    auto read = [this, user, success = std::move(success), failure = std::move(failure)] {
        refresh(user, passengerOfRead(*user), false, QString(), std::nullopt, success, failure);
    };
    // The name and password go in the body; success and failure both lead to the same read.
    OrvantaAPIClient::sharedClient().POST(
        kUserPath, JSONDictionaryWithUser(*user, std::nullopt),
        [read](kit::HTTPRequestOperation&, const QJsonValue&) { read(); },
        [read](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { read(); });
}

void ORVUserManager::registerNewUser(const std::shared_ptr<ORVUser>& newUserInfo,
                                     const QString& customBroadcastIdentifier, UserSuccess success,
                                     Failure failure) {
    // Set on the caller's object so the account is stored in the authenticated slot.
    newUserInfo->setIsAnonymous(false);
    const std::shared_ptr<ORVUser> current = currentUser();
    // An anonymous passenger is converted: the existing account gets the new details instead of a
    // second account being created.
    if (current && current->isAnonymous()) {
        updateUser(
            current, newUserInfo, std::nullopt, customBroadcastIdentifier,
            [this, success = std::move(success)](const std::shared_ptr<ORVUser>& stored) {
                // The anonymous account's orders leave the database before its archive is cleared.
                if (const std::shared_ptr<ORVUser> anonymous = getAnonymousUser()) {
                    ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(anonymous->username());
                }
                clearAnonymousUser();
                kit::UsageAnalytics::sharedInstance().logEvent(
                    QStringLiteral("ANONYMOUS-CONVERTED-TO-REGISTERED"));
                // Keeps the new user name under the last-known e-mail key.
                defaults().setString(stored->username(), SignInLastKnownEmailKey);
                defaults().synchronize();
                if (success) {
                    success(stored);
                }
            },
            std::move(failure));
        return;
    }
    // With no anonymous account to convert, a new account is created and then read with the new
    // user's credentials.
    OrvantaAPIClient::sharedClient().POST(
        kUserPath, JSONDictionaryWithUser(*newUserInfo, std::nullopt),
        [this, newUserInfo, customBroadcastIdentifier, success, failure](kit::HTTPRequestOperation&,
                                                                         const QJsonValue&) {
            kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("NEW-USER-REGISTERED"));
            // Untied read, so the new account becomes the stored authenticated user.
            refresh(newUserInfo, std::nullopt, false, customBroadcastIdentifier, std::nullopt,
                    withoutOperation(success), failure);
        },
        failure, OrvantaAPIClient::Carries::PassengerChange);
}

void ORVUserManager::registerNewUser(const std::shared_ptr<ORVUser>& newUserInfo, UserSuccess success,
                                     Failure failure) {
    registerNewUser(newUserInfo, QString(), std::move(success), std::move(failure));
}

bool ORVUserManager::hasUserIdOrFail(const ORVUser& user, const Failure& failure) {
    // An account without an id cannot be addressed as user/<id>, so the failure receives an unsent
    // PUT instead.
    if (user.userId()) {
        return true;
    }
    failUnsent(failure, QStringLiteral("PUT"), MissingUserIdError,
               QStringLiteral("The account has no id yet; nothing was sent."));
    return false;
}

void ORVUserManager::updateUser(const std::shared_ptr<ORVUser>& user,
                                const std::shared_ptr<ORVUser>& newUserInfo,
                                const std::optional<Favorites>& favoriteAddresses,
                                const QString& customBroadcastIdentifier, UserSuccess success,
                                Failure failure) {
    Q_UNUSED(favoriteAddresses) // An account update never sends favourites.
    if (!hasUserIdOrFail(*user, failure)) {
        return;
    }
    // Signed as the account being changed. madeFor is taken when the request is sent, so a
    // sign-out before the answer drops the read.
    OrvantaAPIClient::sharedClient().PUTAsUser(
        userPath(*user->userId()), credentialsOfUser(*user),
        JSONDictionaryWithUser(*newUserInfo, std::nullopt),
        [this, madeFor = accountSignedIn(), newUserInfo, customBroadcastIdentifier, success,
         failure](kit::HTTPRequestOperation&, const QJsonValue&) {
            // The read is signed with newUserInfo's credentials, so a changed name or password is
            // what it uses.
            refreshAfterChange(madeFor, newUserInfo, customBroadcastIdentifier, std::nullopt, success,
                               failure);
        },
        failure, OrvantaAPIClient::Carries::PassengerChange);
}

void ORVUserManager::updateUser(const std::shared_ptr<ORVUser>& user,
                                const std::shared_ptr<ORVUser>& newUserInfo,
                                const std::optional<Favorites>& favoriteAddresses, UserSuccess success,
                                Failure failure) {
    updateUser(user, newUserInfo, favoriteAddresses, QString(), std::move(success), std::move(failure));
}

void ORVUserManager::updateObjectsCurrentUser(const QJsonObject& objects, UserSuccess success,
                                              Failure failure) {
    const std::shared_ptr<ORVUser> user = currentUser();
    // With no current user nothing is sent and neither handler is called.
    if (!user || !hasUserIdOrFail(*user, failure)) {
        return;
    }
    // The objects form the body as they are, e.g. {"DefaultPaymentId": 42}.
    OrvantaAPIClient::sharedClient().PUT(
        userPath(*user->userId()), objects,
        [this, madeFor = accountSignedIn(), user, success, failure](kit::HTTPRequestOperation&,
                                                                    const QJsonValue&) {
            refreshAfterChange(madeFor, user, QString(), std::nullopt, success, failure);
        },
        failure, OrvantaAPIClient::Carries::PassengerChange);
}

void ORVUserManager::updateObjectWithApiKeyForCurrentUser(const QString& key, const QJsonValue& object,
                                                          UserSuccess success, Failure failure) {
    updateObjectsCurrentUser(QJsonObject{{key, object}}, std::move(success), std::move(failure));
}

void ORVUserManager::updateDefaultPaymentIdForCurrentUser(qint64 paymentId, UserSuccess success,
                                                          Failure failure) {
    // For id 42 this sends {"DefaultPaymentId": 42} and then reads the account back.
    updateObjectWithApiKeyForCurrentUser(QStringLiteral("DefaultPaymentId"), paymentId, std::move(success),
                                         std::move(failure));
}

void ORVUserManager::appDidBecomeActive(const kit::Notification&) {
    // Runs after the launch read or registration succeeds, and does nothing until a card-page
    // check is set.
    auto cardPageCheck = [this](const std::shared_ptr<ORVUser>&) {
        if (m_cardPageCheck) {
            m_cardPageCheck();
        }
    };
    const std::shared_ptr<ORVUser> user = currentUser();
    // A user with a name is read again and persisted only when the service has changed it;
    // failures are silent.
    if (user && !user->username().isEmpty()) {
        qInfo("User update on launch!");
        updateUserFromAPI(user, true, QString(), cardPageCheck,
                          [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
        return;
    }
    // Otherwise the anonymous account is registered or read, and a failure shows the connection
    // alert.
    registerAnonymousUser(
        cardPageCheck, [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
}

namespace ORVCurrentUser {

std::shared_ptr<ORVUser> currentUser() {
    // A shortcut to the shared manager's current user.
    return ORVUserManager::sharedManager().currentUser();
}

} // namespace ORVCurrentUser
