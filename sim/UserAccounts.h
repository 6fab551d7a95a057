#pragma once

#include "sim/Envelope.h"
#include "sim/Reply.h"
#include "sim/Request.h"
#include "sim/UserAccount.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <functional>
#include <optional>

namespace sim {

class BookingService;

/// The service's passenger accounts and their endpoints. Every account is also a passenger of
/// the envelope, so requests are signed with its e-mail and password (or login token).
///
/// - POST "user" creates an account from a user body ("Email" and "Password" required).
/// - GET "user/<name>" answers the account's record, only to a request signed as that account.
/// - PUT "user/<id>" changes the account named by its id, only for a request signed with the
///   account's present credentials; the body holds any of the user-body keys, the six
///   preference keys (booleans or the texts "true" and "false") and "AddressList".
/// Refusals: 409 with "Warning" "duplicate-email" or "duplicate-phone" when another account has
/// that e-mail or mobile number (the placeholder numbers of anonymous accounts excepted), 403
/// for an account other than the signer's, 404 for an unknown id, 400 with a "Message" for a
/// body of the wrong form.
/// A number another account holds goes to a new account when the device making it proved the
/// number with a claim's code just before (see `takeClaimsWith`).
/// An account whose e-mail changes (an anonymous account registered, a passenger's new
/// address) stays the same account: what is kept under its e-mail elsewhere follows it.
class UserAccounts {
public:
    /// Told after an account's e-mail changed, with the former and the new e-mail.
    using EmailChanged = std::function<void(const QString& formerEmail, const QString& email)>;
    /// Whether the device of a request that makes an account proved `phoneNumber` with a
    /// claim's code no account signed; a yes uses the claim up.
    using ClaimTaker = std::function<bool(const Request& request, const QString& phoneNumber)>;

    explicit UserAccounts(Envelope& envelope) : m_envelope(envelope) {}

    void install(BookingService& service);
    /// Adds `listener` to those told of every change of an account's e-mail.
    void whenEmailChanges(EmailChanged listener) { m_emailChanged.append(std::move(listener)); }
    /// Asks `taker` whether a new account may take a number another account holds.
    void takeClaimsWith(ClaimTaker taker) { m_takeClaim = std::move(taker); }

    /// Adds an account (its id is assigned when it has none) and returns it.
    UserAccount& addAccount(UserAccount account);
    /// Takes back an account as it was kept: it replaces the account of its id (one the
    /// stand-in starts with, whose later changes were kept, its e-mail among them), else the
    /// account of its e-mail, else it is added. When the account it replaces had another
    /// e-mail, those told of e-mail changes are told, as after a change through PUT.
    UserAccount& keepAccount(const UserAccount& account);
    /// The account with that e-mail (any letter case), or null.
    UserAccount* account(const QString& email);
    UserAccount* accountWithId(qint64 id);
    /// The account with that mobile number, or null.
    UserAccount* accountWithPhoneNumber(const QString& phoneNumber);
    /// Gives `phoneNumber` to `claimant`, taking it from every other account that holds it.
    void movePhoneNumber(const QString& phoneNumber, UserAccount& claimant);
    /// The account that signed `request` ("u"), or null.
    UserAccount* signer(const Request& request);
    const QList<UserAccount>& accounts() const { return m_accounts; }
    /// The id the next account without one gets.
    qint64 nextId() const { return m_nextId; }
    /// New accounts get `next` or a higher id (ids handed out before a restart stay taken).
    void countIdsFrom(qint64 next) { m_nextId = std::max(m_nextId, next); }

    Reply create(const Request& request);
    Reply read(const Request& request);
    Reply update(const Request& request);

private:
    /// A refusal when `email` or `phone` belongs to an account other than `except`.
    std::optional<Reply> duplicate(const QString& email, const QString& phone,
                                   const UserAccount* except) const;
    void enroll(const UserAccount& account);
    /// Puts `account` in place of the one at `index`, keeping the look-ups in step, and tells the
    /// e-mail-change listeners when its e-mail differs from the former one.
    void replace(qsizetype index, const UserAccount& account);
    void tellEmailChanged(const QString& formerEmail, const QString& email) const;

    Envelope& m_envelope;
    /// Accounts are only ever added, so a position in the list stays the account's.
    QList<UserAccount> m_accounts;
    /// Positions in `m_accounts` by e-mail (case folded) and by id: the first account of each.
    QHash<QString, qsizetype> m_byEmail;
    QHash<qint64, qsizetype> m_byId;
    QList<EmailChanged> m_emailChanged;
    ClaimTaker m_takeClaim;
    qint64 m_nextId = 1001;
};

} // namespace sim
