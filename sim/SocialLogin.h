#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QJsonArray>
#include <QList>
#include <QString>

namespace sim {

class BookingService;
class Envelope;
class UserAccounts;

/// The social sign-in of the booking service. A request carries the provider's access token
/// only in the headers "AccessToken" and "ConnectionType" ("Facebook" or "Google"); a body, a
/// missing header or an unknown token gets 400 with a "Message".
///
/// - POST "sociallogin": a bound identity answers {"Username", "LoginToken"} of its account; an
///   unbound one 400 with "Warning" "notconnected".
/// - GET "socialconnect": the identity's profile {"FirstName", "LastName", "Email",
///   "PhoneNumber", "EmailCollision"} (true when an account holds that e-mail).
/// - POST "socialconnect": binds the identity to the passenger who signed the request; the
///   account gets a login token when it has none.
///
/// The built-in identities are the ones the kit's sign-in sheets offer: for each provider a
/// known passenger (bound to the account "astrid.lind@brisvane.invalid"), a new one, and one
/// whose e-mail the account "eva.holm@brisvane.invalid" holds. Both accounts use the password
/// "resa1234". The state file keeps the identities bound to each account with the account
/// (`identitiesBoundTo`, `bindOnly`), so a binding made in one run signs in after a restart.
class SocialLogin {
public:
    struct Identity {
        QString connectionType;
        QString accessToken;
        QString firstName;
        QString lastName;
        QString email;
        QString phoneNumber;
        /// The e-mail of the account the identity is bound to; empty while unbound. It follows
        /// the account's e-mail when that changes.
        QString boundEmail;
    };

    static inline const QString DemoPassword = QStringLiteral("resa1234");

    SocialLogin(Envelope& envelope, UserAccounts& accounts);

    /// Adds the routes and the two demonstration accounts.
    void install(BookingService& service);

    const QList<Identity>& identities() const { return m_identities; }
    /// Adds an identity, or replaces the one with the same token.
    void addIdentity(const Identity& identity);
    /// The identity with that provider and token, or null.
    const Identity* identity(const QString& connectionType, const QString& accessToken) const;
    /// The identities bound to the account with `email`, each as {"ConnectionType",
    /// "AccessToken"}.
    QJsonArray identitiesBoundTo(const QString& email) const;
    /// Binds to the account with `email` the identities `bound` names (as `identitiesBoundTo`
    /// gives them) and no others: one bound to it before and not named is unbound. A name of an
    /// identity the stand-in does not know is passed over.
    void bindOnly(const QString& email, const QJsonArray& bound);

    Reply signIn(const Request& request);
    Reply profile(const Request& request);
    Reply bind(const Request& request);

private:
    /// The identity the request names; with no identity, `refusal` gets the reply.
    Identity* identityOf(const Request& request, Reply& refusal);

    Envelope& m_envelope;
    UserAccounts& m_accounts;
    QList<Identity> m_identities;
};

} // namespace sim
