#pragma once

#include "core/ORVCurrentUserProvider.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVUser.h"
#include "kit/foundation/NotificationCenter.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DbFavorite;

/// The one owner of the current user.
///
/// Two accounts can be stored side by side in the user defaults, per environment of the
/// booking-service client ("Test" keys while it uses the stage key): the per-install anonymous
/// account and the account the passenger signed in with or registered; the signed-in one is
/// current while it is stored. Their archives never hold the password or the login token: those
/// are kept in the keychain (`ORVUserSecrets`), by environment and user name.
///
/// The manager also makes every request about the passenger's account: refresh, sign-in,
/// anonymous registration, registration and conversion, account update and single values, and
/// it refreshes or registers the account each time the application becomes active. It signs the
/// client's requests: it is the client's current-user provider from its creation on.
class ORVUserManager : public QObject, public ORVCurrentUserProvider {
    Q_OBJECT
public:
    using UserSuccess = std::function<void(const std::shared_ptr<ORVUser>& user)>;
    using Failure = ORVHTTPRequestOperationManager::Failure;
    using UserAndOperationSuccess =
        std::function<void(const std::shared_ptr<ORVUser>& user, kit::HTTPRequestOperation& operation)>;
    using Favorites = QList<std::shared_ptr<DbFavorite>>;

    // User-defaults keys.
    static inline const QString AnonymousUserNameKey = QStringLiteral("OV-ANON-UUID");
    static inline const QString AnonymousUserKey = QStringLiteral("OV-AnonymousUser");
    static inline const QString AuthenticatedUserKey = QStringLiteral("OV-AuthenticatedUser");
    static inline const QString HasDoneAnonymousBookingKey = QStringLiteral("HasDoneAnonymousBooking");
    static inline const QString SignInLastKnownEmailKey = QStringLiteral("SignInLastKnownEmail");
    /// Appended to the archive keys while the client uses the stage key.
    static inline const QString StageEnvironmentSuffix = QStringLiteral("Test");
    /// The domain of the anonymous accounts' generated mail addresses.
    static inline const QString AnonymousMailDomain = QStringLiteral("anonymous.orvanta.invalid");

    // Notifications of a refresh that stored the user (object: the user, a
    // `std::shared_ptr<ORVUser>`).
    static inline const QString UserWasUpdatedNotification = QStringLiteral("ORVUserWasUpdatedNotification");
    static inline const QString ConfirmationViewBroadcastIdentifier =
        QStringLiteral("ORVConfirmationViewBroadcastIdentifier");
    static inline const QString UserInfoPaymentIdKey = QStringLiteral("UserInfoPaymentId");

    /// Creates the anonymous credentials on the first run, observes the application's activation
    /// and signs the shared client's requests with the current user.
    ORVUserManager();
    ~ORVUserManager() override;

    static ORVUserManager& sharedManager();

    // ---- stored users ----

    /// The in-memory user, else the signed-in archive, else the anonymous one (held from then
    /// on); none when neither is stored or readable. An anonymous archive whose password the
    /// keychain lost is forgotten (none then), so the next registration makes a new account. Every caller
    /// gets the same object until it is dropped (whenever an archive is written or cleared).
    std::shared_ptr<ORVUser> currentUser() const;
    /// Stores `user` under the anonymous key when it is anonymous, else under the signed-in key
    /// (its secrets go to the keychain), and drops the in-memory user. The secrets of the user
    /// name it replaces there (the former address after an e-mail change) leave the keychain,
    /// unless the other stored user has that name.
    virtual void persistUser(const ORVUser& user);
    /// `persistUser` with the current user; nothing without one.
    void saveCurrentUser();
    /// The stored anonymous and signed-in users, read without touching the in-memory user.
    std::shared_ptr<ORVUser> getAnonymousUser() const;
    std::shared_ptr<ORVUser> getAuthenticatedUser() const;
    /// Forgets the signed-in user (its archive, its secrets and the traveller number this device
    /// kept for it); the stored anonymous account, if any, becomes current.
    void clearAuthenticatedUser();
    /// Forgets the anonymous user's archive, its secrets and "HasDoneAnonymousBooking". The
    /// anonymous credentials stay.
    void clearAnonymousUser();
    /// Drops the in-memory user, so that the archives of the environment now in force are read.
    void changedEnvironment();

    /// No current user, or an anonymous one.
    bool currentUserIsAnonymous() const;
    bool isLoggedIn() const { return !currentUserIsAnonymous(); }
    /// The current user has a travel account or an invoice method.
    bool currentUserIsBusinessUser() const;
    /// The generated anonymous user name ("OV-ANON-UUID") and password (from the keychain).
    QString anonymousUserName() const;
    QString anonymousPassword() const;
    /// "HasDoneAnonymousBooking": the anonymous account was used to book, so it exists.
    bool userExistsOnServer() const;

    std::optional<ORVRequestCredentials> currentUserCredentials() const override;
    /// The credentials `user` signs requests with.
    static ORVRequestCredentials credentialsOfUser(const ORVUser& user);

    // ---- requests ----

    /// The error of an account request for a user the service has not given an id yet: the
    /// request is not sent (it would address "user/" or another account).
    static inline const QString ErrorDomain = QStringLiteral("ORVUserManager");
    static constexpr int MissingUserIdError = 1;
    /// The error of an anonymous registration for which the keychain kept no password, not
    /// even for the session: nothing is sent (an account made without one can never be
    /// signed in to).
    static constexpr int MissingPasswordError = 2;
    /// When `user` has no id, calls `failure` at once with an unsent PUT of "user" and the
    /// missing-id error, and answers false; otherwise answers true.
    static bool hasUserIdOrFail(const ORVUser& user, const Failure& failure);

    /// The body of account creation, conversion and update: "Email", "Password", "FirstName",
    /// "LastName", "MobilePhoneNumber" and "DefaultPaymentId" where the user has them, and
    /// "AddressList" with one entry per favourite when favourites are given (an empty list too).
    static QJsonObject JSONDictionaryWithUser(const ORVUser& user,
                                              const std::optional<Favorites>& favoriteAddresses);

    /// Who a change is made for: the account signed in (the anonymous one while none is) when
    /// the change's first request is sent, by id and user name; empty without a current user.
    struct Account {
        std::optional<qint64> userId;
        QString username;
    };
    /// The account a change sent now is made for.
    Account accountSignedIn() const;
    /// Whether the result of a change made for `account` is for the passenger signed in now:
    /// the same id where both have one (an e-mail change keeps it), else the same user name; the
    /// empty account only while there is no current user.
    bool isSignedIn(const Account& account) const;

    /// Reads `user`'s record (GET "user/<name>", signed as `user`), stores the favourites it
    /// lists (a signed-in user's only), fills `user` from it, stores it and posts the user-updated
    /// notification, or the broadcast identifier in its place. With `onlyIfUserHasChanged` a
    /// record that would change nothing of the stored user (`ORVUser::isEqualDeep`) stores and
    /// posts nothing. This read is a request of its own: a read of the account signed in now (the
    /// activation's) is for that passenger, as `refreshAfterChange` is; a read of another account
    /// (a sign-in's) stores it as the current one.
    void updateUserFromAPI(const std::shared_ptr<ORVUser>& user, bool onlyIfUserHasChanged,
                           const QString& customBroadcastIdentifier, std::optional<qint64> newPaymentId,
                           UserSuccess success, Failure failure);
    void updateUserFromAPI(const std::shared_ptr<ORVUser>& user, bool onlyIfUserHasChanged,
                           const QString& customBroadcastIdentifier, UserSuccess success, Failure failure);
    /// The read that stores the result of a change made for `madeFor` (`accountSignedIn()` when
    /// the change's first request was sent), as `updateUserFromAPI` reads and stores `user`. Once
    /// that passenger has signed out (or in as another), the read is dropped: it is not sent, or
    /// its answer, success or failure, stores nothing and calls neither callback.
    void refreshAfterChange(const Account& madeFor, const std::shared_ptr<ORVUser>& user,
                            const QString& customBroadcastIdentifier, std::optional<qint64> newPaymentId,
                            UserSuccess success, Failure failure);
    /// Signs in: reads the account as that user and stores it as the signed-in user.
    void authenticateUserWithUsername(const QString& username, const QString& password,
                                      const QString& loginToken, UserSuccess success, Failure failure,
                                      const QString& customBroadcastIdentifier);
    /// Creates the anonymous account (unless it was used to book already) and reads it; fails
    /// at once, sending nothing, when there is no anonymous password.
    void registerAnonymousUser(UserSuccess success, Failure failure);
    /// Registers `newUserInfo`, or, while the current user is anonymous, turns that account into
    /// it (its orders and archive are then forgotten).
    void registerNewUser(const std::shared_ptr<ORVUser>& newUserInfo,
                         const QString& customBroadcastIdentifier, UserSuccess success, Failure failure);
    void registerNewUser(const std::shared_ptr<ORVUser>& newUserInfo, UserSuccess success, Failure failure);
    /// Updates `user`'s account with `newUserInfo` (PUT signed as `user`), then reads it with the
    /// new credentials. The favourites are not sent.
    void updateUser(const std::shared_ptr<ORVUser>& user, const std::shared_ptr<ORVUser>& newUserInfo,
                    const std::optional<Favorites>& favoriteAddresses,
                    const QString& customBroadcastIdentifier, UserSuccess success, Failure failure);
    void updateUser(const std::shared_ptr<ORVUser>& user, const std::shared_ptr<ORVUser>& newUserInfo,
                    const std::optional<Favorites>& favoriteAddresses, UserSuccess success, Failure failure);
    /// Changes account values of the current user, then reads it again; without a current user
    /// nothing happens and neither callback runs.
    void updateObjectsCurrentUser(const QJsonObject& objects, UserSuccess success, Failure failure);
    void updateObjectWithApiKeyForCurrentUser(const QString& key, const QJsonValue& object,
                                              UserSuccess success, Failure failure);
    void updateDefaultPaymentIdForCurrentUser(qint64 paymentId, UserSuccess success, Failure failure);

    /// On every activation: refreshes a current user that has a user name (storing only a
    /// change), else registers the anonymous account. Success runs the card-page check; a failed
    /// registration shows the connection alert.
    void appDidBecomeActive(const kit::Notification& notification);
    /// What runs after the activation's refresh or registration succeeded; the application
    /// delegate installs its card-page check.
    void setCardPageCheck(std::function<void()> check) { m_cardPageCheck = std::move(check); }

    /// The anonymous registration with the operation of its last request (for the callers that
    /// must tell a failure from a user that could not be stored).
    void registerAnonymousUserWithOperation(UserAndOperationSuccess success, Failure failure);
    /// Stores the favourites of a signed-in user's record (its "AddressList") as that user's,
    /// each entry as the user's favourite of its place (`ORVAddressManager::favoriteFromJSONDictionary`),
    /// named by the entry's "Label" when it has one (an empty one, after an earlier entry of the
    /// same place named it, leaves that name); an anonymous user's are not stored. Every refresh of
    /// the user does this.
    static void storeFavoritesOfRecord(const ORVUser& user, const QJsonObject& record);

private:
    QString environment() const;
    QString anonymousKey() const { return AnonymousUserKey + environment(); }
    QString authenticatedKey() const { return AuthenticatedUserKey + environment(); }
    std::shared_ptr<ORVUser> storedUser(const QString& key) const;
    /// Makes the anonymous credentials on the first run, and anew when the keychain lost the
    /// anonymous password (the stored anonymous users are forgotten then). When only the user
    /// defaults lost them, the one anonymous account in the keychain is adopted instead.
    void createAnonymousCredentialsIfNeeded();
    /// Takes the keychain's anonymous account as this install's when it is the only one there.
    bool adoptAnonymousCredentialsOfKeychain();
    static bool hasSecret(const ORVUser& user);
    /// The user name stored under `key`, read without the keychain; empty when none is.
    QString storedUsername(const QString& key) const;
    /// Whom a read of `user` sent on its own is for: the passenger signed in now when `user` is
    /// their account, else none (the read makes `user` the current account).
    std::optional<Account> passengerOfRead(const ORVUser& user) const;
    /// Reads `user` for the change made for `madeFor` (dropped once that passenger has left), or,
    /// without one, as a read that makes `user` the current account (a sign-in's, a new account's).
    void refresh(const std::shared_ptr<ORVUser>& user, const std::optional<Account>& madeFor,
                 bool onlyIfUserHasChanged, const QString& customBroadcastIdentifier,
                 std::optional<qint64> newPaymentId, UserAndOperationSuccess success, Failure failure);
    void postUserUpdated(const std::shared_ptr<ORVUser>& user, const QString& customBroadcastIdentifier,
                         std::optional<qint64> newPaymentId);

    mutable std::shared_ptr<ORVUser> m_internalCurrentUser;
    std::shared_ptr<ORVCurrentUserProvider> m_credentialsProvider;
    std::function<void()> m_cardPageCheck;
};

/// The shortcut of the screens and helpers that only read the passenger.
namespace ORVCurrentUser {

/// The shared manager's current user (none before there is an account).
std::shared_ptr<ORVUser> currentUser();

} // namespace ORVCurrentUser
