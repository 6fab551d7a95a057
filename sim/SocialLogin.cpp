/*
 * Serves the social sign-in endpoints from a list of identities, each of which can be bound by
 * e-mail to an account held in `UserAccounts`. `install` adds the two built-in accounts, makes
 * bindings follow e-mail changes and registers the three routes. Each handler first resolves the
 * request to an identity through `identityOf`, which produces the 400 refusals. Sign-in then looks
 * up the bound account, the profile reads the identity alone, and binding ties the identity to the
 * signer. `identitiesBoundTo` and `bindOnly` read and replace the bindings by e-mail for saving
 * and restoring.
 */
#include "sim/SocialLogin.h"

#include "sim/BookingService.h"
#include "sim/Envelope.h"
#include "sim/UserAccount.h"
#include "sim/UserAccounts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace sim {

namespace {

constexpr char Get[] = "GET";
constexpr char Post[] = "POST";

const QString kKnownEmail = QStringLiteral("astrid.lind@brisvane.invalid");
const QString kTakenEmail = QStringLiteral("eva.holm@brisvane.invalid");

// Builds three identities per provider. The known one is bound to the known account. The new one
// is unbound and has its own e-mail and a number that differs by provider. The taken one is
// unbound and shares its e-mail with the taken account.
QList<SocialLogin::Identity> builtInIdentities() {
    QList<SocialLogin::Identity> identities;
    for (const auto& [type, prefix] : {std::pair{QStringLiteral("Facebook"), QStringLiteral("facebook")},
                                       std::pair{QStringLiteral("Google"), QStringLiteral("google")}}) {
        identities.append({type, prefix + QStringLiteral("-known-passenger"), QStringLiteral("Astrid"),
                           QStringLiteral("Lind"), kKnownEmail, QStringLiteral("+46709990001"), kKnownEmail});
        identities.append(
            {type, prefix + QStringLiteral("-new-passenger"), QStringLiteral("Nils"), QStringLiteral("Berg"),
             prefix + QStringLiteral(".nils.berg@brisvane.invalid"),
             QStringLiteral("+4670999") + (type == QStringLiteral("Facebook") ? "0003" : "0004"), QString()});
        identities.append({type, prefix + QStringLiteral("-taken-email"), QStringLiteral("Eva"),
                           QStringLiteral("Holm"), kTakenEmail, QString(), QString()});
    }
    return identities;
}

bool isBoundTo(const SocialLogin::Identity& identity, const QString& email) {
    // An empty bound e-mail means unbound, so it never matches, even an empty `email`. Case is
    // ignored, so an e-mail that differs only in case still matches.
    return !identity.boundEmail.isEmpty() && identity.boundEmail.compare(email, Qt::CaseInsensitive) == 0;
}

} // namespace

SocialLogin::SocialLogin(Envelope& envelope, UserAccounts& accounts)
    : m_envelope(envelope), m_accounts(accounts), m_identities(builtInIdentities()) {}

void SocialLogin::install(BookingService& service) {
    // The known account gets a login token because `signIn` refuses an account without one. The
    // taken account has none, and its e-mail makes the profiles of the taken identities report a
    // collision.
    UserAccount known;
    known.email = kKnownEmail;
    known.password = DemoPassword;
    known.loginToken = QStringLiteral("astrid-social-token");
    known.firstName = QStringLiteral("Astrid");
    known.lastName = QStringLiteral("Lind");
    known.mobilePhoneNumber = QStringLiteral("+46709990001");
    m_accounts.addAccount(known);
    UserAccount taken;
    taken.email = kTakenEmail;
    taken.password = DemoPassword;
    taken.firstName = QStringLiteral("Eva");
    taken.lastName = QStringLiteral("Holm");
    taken.mobilePhoneNumber = QStringLiteral("+46709990002");
    m_accounts.addAccount(taken);
    // A bound identity stays with its account when the account's e-mail changes.
    m_accounts.whenEmailChanges([this](const QString& formerEmail, const QString& email) {
        for (Identity& identity : m_identities) {
            if (isBoundTo(identity, formerEmail)) {
                identity.boundEmail = email;
            }
        }
    });

    service.route(Post, QStringLiteral("sociallogin"),
                  [this](const Request& request) { return signIn(request); });
    service.route(Get, QStringLiteral("socialconnect"),
                  [this](const Request& request) { return profile(request); });
    service.route(Post, QStringLiteral("socialconnect"),
                  [this](const Request& request) { return bind(request); });
}

void SocialLogin::addIdentity(const Identity& identity) {
    // Matches on the token alone, unlike `identity`, which also needs the provider.
    for (Identity& existing : m_identities) {
        if (existing.accessToken == identity.accessToken) {
            existing = identity;
            return;
        }
    }
    m_identities.append(identity);
}

const SocialLogin::Identity* SocialLogin::identity(const QString& connectionType,
                                                   const QString& accessToken) const {
    // Returns a pointer into m_identities; a later append may move the elements and leave that
    // pointer dangling.
    for (const Identity& identity : m_identities) {
        if (identity.accessToken == accessToken && identity.connectionType == connectionType) {
            return &identity;
        }
    }
    return nullptr;
}

QJsonArray SocialLogin::identitiesBoundTo(const QString& email) const {
    QJsonArray bound;
    for (const Identity& identity : m_identities) {
        if (isBoundTo(identity, email)) {
            bound.append(QJsonObject{{"ConnectionType", identity.connectionType},
                                     {"AccessToken", identity.accessToken}});
        }
    }
    return bound;
}

void SocialLogin::bindOnly(const QString& email, const QJsonArray& bound) {
    // Clearing first makes the call replace the whole set. A named identity that is bound to
    // another account moves to this one.
    for (Identity& identity : m_identities) {
        if (isBoundTo(identity, email)) {
            identity.boundEmail.clear();
        }
    }
    for (const QJsonValue& value : bound) {
        const QJsonObject named = value.toObject();
        if (const Identity* found =
                identity(named.value("ConnectionType").toString(), named.value("AccessToken").toString())) {
            const_cast<Identity*>(found)->boundEmail = email;
        }
    }
}

SocialLogin::Identity* SocialLogin::identityOf(const Request& request, Reply& refusal) {
    const QString token = QString::fromUtf8(request.header("AccessToken"));
    const QString type = QString::fromUtf8(request.header("ConnectionType"));
    // The body check comes first, so a request with a body is refused for that even when its
    // headers are also missing.
    if (!request.body.isEmpty()) {
        refusal = Reply::message(400, QStringLiteral("The social sign-in takes no body."));
        return nullptr;
    }
    if (token.isEmpty() || type.isEmpty()) {
        refusal = Reply::message(400, QStringLiteral("\"AccessToken\" and \"ConnectionType\" are required."));
        return nullptr;
    }
    // Both the token and the provider must match; a known token sent under the other provider is
    // refused as not valid.
    if (const Identity* found = identity(type, token)) {
        return const_cast<Identity*>(found);
    }
    refusal = Reply::message(400, QStringLiteral("The access token is not valid."));
    return nullptr;
}

Reply SocialLogin::signIn(const Request& request) {
    // This 400 is only a placeholder; `identityOf` overwrites it whenever it returns null.
    Reply refusal = Reply::empty(400);
    const Identity* identity = identityOf(request, refusal);
    if (!identity) {
        return refusal;
    }
    const UserAccount* account =
        identity->boundEmail.isEmpty() ? nullptr : m_accounts.account(identity->boundEmail);
    if (!account || account->loginToken.isEmpty()) {
        return Reply::empty(400).withHeader(WarningHeader, "notconnected");
    }
    return Reply::json(QJsonObject{{"Username", account->email}, {"LoginToken", account->loginToken}});
}

Reply SocialLogin::profile(const Request& request) {
    Reply refusal = Reply::empty(400);
    const Identity* identity = identityOf(request, refusal);
    if (!identity) {
        return refusal;
    }
    return Reply::json(QJsonObject{{"FirstName", identity->firstName},
                                   {"LastName", identity->lastName},
                                   {"Email", identity->email},
                                   {"PhoneNumber", identity->phoneNumber},
                                   {"EmailCollision", m_accounts.account(identity->email) != nullptr}});
}

Reply SocialLogin::bind(const Request& request) {
    Reply refusal = Reply::empty(400);
    Identity* identity = identityOf(request, refusal);
    if (!identity) {
        return refusal;
    }
    // Only the signer can bind, and its account is changed in place through the pointer `signer`
    // returns.
    UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return Reply::message(403,
                              QStringLiteral("Only a signed-in passenger can connect a social account."));
    }
    // A token is made only when the account has none; the same e-mail, password and new token are
    // then passed to the Envelope.
    if (account->loginToken.isEmpty()) {
        account->loginToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_envelope.addUser(account->email, account->password, account->loginToken);
    }
    // Replaces any earlier binding of this identity; other identities bound to the same account
    // stay bound.
    identity->boundEmail = account->email;
    return Reply::json(QJsonObject{});
}

} // namespace sim
