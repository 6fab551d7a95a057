#include "sim/KeptAccounts.h"

#include <QHash>
#include <QSet>

namespace sim {

namespace {

QString emailKey(const QString& email) {
    return email.toCaseFolded();
}

/// What the passenger can change of an account: everything it keeps but its cards' last days.
QJsonObject changeable(const UserAccount& account) {
    QJsonObject state = account.state();
    state.remove(QStringLiteral("CardValidThrough"));
    return state;
}

/// How surely `copy` is the one the passenger changed: 2 under an e-mail other than the built-in
/// account's, 1 when it differs from it otherwise, 0 when it is the built-in account as it was.
int changedness(const UserAccount& copy, const std::optional<UserAccount>& builtIn) {
    if (!builtIn) {
        return 0;
    }
    if (emailKey(copy.email) != emailKey(builtIn->email)) {
        return 2;
    }
    return changeable(copy) == changeable(*builtIn) ? 0 : 1;
}

} // namespace

KeptAccounts::KeptAccounts(const QJsonArray& state, const BuiltIn& builtIn) {
    // The position of each id's account in `m_accounts`, and every e-mail its copies held.
    QHash<qint64, qsizetype> placeOfId;
    QHash<qint64, QStringList> emailsOfId;
    QHash<qint64, std::optional<UserAccount>> builtInOfId;
    for (const QJsonValue& value : state) {
        const QJsonObject entry = value.toObject();
        const UserAccount copy = UserAccount::fromState(entry);
        if (copy.email.isEmpty()) {
            continue;
        }
        if (copy.id == 0 || !placeOfId.contains(copy.id)) {
            if (copy.id != 0) {
                placeOfId.insert(copy.id, m_accounts.size());
                emailsOfId.insert(copy.id, {copy.email});
            }
            m_accounts.append(copy);
            m_entries.append(entry);
            continue;
        }
        emailsOfId[copy.id].append(copy.email);
        auto original = builtInOfId.find(copy.id);
        if (original == builtInOfId.end()) {
            original = builtInOfId.insert(copy.id, builtIn(copy.id));
        }
        const qsizetype place = placeOfId.value(copy.id);
        if (changedness(copy, *original) >= changedness(m_accounts.at(place), *original)) {
            m_accounts[place] = copy;
            m_entries[place] = entry;
        }
    }
    QSet<QString> held;
    for (const UserAccount& account : std::as_const(m_accounts)) {
        held.insert(emailKey(account.email));
    }
    for (auto id = emailsOfId.cbegin(); id != emailsOfId.cend(); ++id) {
        const QString& email = m_accounts.at(placeOfId.value(id.key())).email;
        for (const QString& former : id.value()) {
            if (!held.contains(emailKey(former))) {
                held.insert(emailKey(former));
                m_replacedEmails.append({former, email});
            }
        }
    }
}

} // namespace sim
