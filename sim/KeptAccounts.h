#pragma once

#include "sim/UserAccount.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

namespace sim {

/// The accounts a state file holds, one of each id. A file an older build wrote may hold an
/// account the stand-in starts with twice under its id: under the e-mail its passenger gave it,
/// and once more under the built-in e-mail, which that build added anew when no account held it.
/// Of the copies of one id the account is the one its passenger changed: the one that differs
/// from the built-in account of the id, a copy under another e-mail before one changed otherwise
/// (the card days of a built-in account count from the day a run started, so they tell nothing),
/// the later one in the file among equals; for an id no built-in account has, the later one.
class KeptAccounts {
public:
    /// The account the stand-in starts with under an id, if any.
    using BuiltIn = std::function<std::optional<UserAccount>(qint64 id)>;

    /// Reads the file's "Accounts"; an entry without an e-mail is no account.
    KeptAccounts(const QJsonArray& state, const BuiltIn& builtIn);

    /// One account of each id, at the place of the first copy of its id in the file.
    const QList<UserAccount>& accounts() const { return m_accounts; }
    /// The file's entry of each account of `accounts()`, at the same place: what the file keeps
    /// with the account beside the account itself.
    const QList<QJsonObject>& entries() const { return m_entries; }
    /// Each e-mail only a copy left out held, with the e-mail of the account of its id: what was
    /// kept under the former (the orders) belongs to the latter.
    const QList<std::pair<QString, QString>>& replacedEmails() const { return m_replacedEmails; }

private:
    QList<UserAccount> m_accounts;
    QList<QJsonObject> m_entries;
    QList<std::pair<QString, QString>> m_replacedEmails;
};

} // namespace sim
