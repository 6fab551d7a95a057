/*
 * Serves the account routes of the booking service and keeps the accounts in a list with two
 * indexes, from case-folded e-mail and from id to a position in `m_accounts`. New accounts go
 * through `addAccount` and changed ones through `replace`. Both keep the indexes and the
 * envelope's user list in step, and `replace` tells listeners when an address changes. Reading and
 * updating first require the account named by query "u" to be the one asked for. Every write also
 * needs a well-formed body and no other account holding its e-mail or, outside one prefix, its
 * phone number. `apply` then writes the body into an account before it is filed.
 */
#include "sim/UserAccounts.h"

#include "sim/BookingService.h"

#include <QRegularExpression>
#include <algorithm>

namespace sim {

namespace {

constexpr char Get[] = "GET";
constexpr char Post[] = "POST";
constexpr char Put[] = "PUT";

// Numbers starting with this prefix are skipped by the duplicate check, so several accounts may
// share one.
const QString kAnonymousPhonePrefix = QStringLiteral("+4699");

/// The preference keys of the record and of an update, with the field each sets.
const QList<std::pair<const char*, bool UserAccount::*>> kPreferences = {
    {"EnvironmentallyFriendlyCar", &UserAccount::environmentallyFriendlyCar},
    {"StationWagon", &UserAccount::stationWagon},
    {"PushNotification1", &UserAccount::pushNotification1},
    {"PushNotification2", &UserAccount::pushNotification2},
    {"PushNotificationFeedback", &UserAccount::pushNotificationFeedback},
    {"SMSNotification", &UserAccount::smsNotification},
};

// Each of these must be a JSON string when present; `malformed` checks this before `apply` reads
// them with toString.
const QStringList kTextKeys = {"Email", "Password", "FirstName", "LastName", "MobilePhoneNumber"};

bool isEmailAddress(const QString& text) {
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return address.match(text).hasMatch();
}

Reply refused(const QByteArray& warning) {
    // Refusals are 409 with the reason in the Warning header, as `duplicate` uses them.
    return Reply::empty(409).withHeader(WarningHeader, warning);
}

/// A preference value: a boolean or the text "true" or "false".
std::optional<bool> preference(const QJsonValue& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    // Only these exact lowercase texts count: "True" or the number 1 is refused.
    if (value.isString() && (value.toString() == "true" || value.toString() == "false")) {
        return value.toString() == "true";
    }
    return std::nullopt;
}

/// Why the body cannot change an account; nothing when it can.
std::optional<QString> malformed(const QJsonObject& body) {
    // The checks run in this order and only the first problem found is reported.
    for (const QString& key : kTextKeys) {
        if (body.contains(key) && !body.value(key).isString()) {
            return QStringLiteral("\"%1\" must be a text.").arg(key);
        }
    }
    if (body.contains("Email") && !isEmailAddress(body.value("Email").toString())) {
        return QStringLiteral("That is not an e-mail address.");
    }
    // An empty password is refused only when the key is given; `create` separately requires the
    // key.
    if (body.contains("Password") && body.value("Password").toString().isEmpty()) {
        return QStringLiteral("The password must not be empty.");
    }
    // isDouble is true for any JSON number, integral or not.
    if (body.contains("DefaultPaymentId") && !body.value("DefaultPaymentId").isDouble()) {
        return QStringLiteral("\"DefaultPaymentId\" must be a number.");
    }
    if (body.contains("AddressList") && !body.value("AddressList").isArray()) {
        return QStringLiteral("\"AddressList\" must be a list.");
    }
    for (const auto& [key, field] : kPreferences) {
        if (body.contains(key) && !preference(body.value(key))) {
            return QStringLiteral("\"%1\" must be true or false.").arg(key);
        }
    }
    return std::nullopt;
}

/// The favourites as the service keeps and returns them: the upload names an entry's address
/// fields in lower camel case ("streetName"), the record in the service's own casing
/// ("StreetName"), as every address the service sends.
QJsonArray favouritesAsRecord(const QJsonArray& uploaded) {
    // Only these four keys are renamed; other fields pass unchanged.
    static const QList<std::pair<QString, QString>> renamed = {{"streetName", "StreetName"},
                                                               {"streetNumber", "StreetNumber"},
                                                               {"streetLetter", "StreetLetter"},
                                                               {"city", "City"}};
    QJsonArray kept;
    for (const QJsonValue& value : uploaded) {
        // An entry that is not an object becomes an empty object.
        QJsonObject entry = value.toObject();
        for (const auto& [from, to] : renamed) {
            if (entry.contains(from)) {
                // `take` removes the lower camel key, so the entry never holds both. If it already
                // had "StreetName", the uploaded "streetName" value replaces it.
                entry.insert(to, entry.take(from));
            }
        }
        kept.append(entry);
    }
    return kept;
}

/// Writes what the body holds into the account.
void apply(const QJsonObject& body, UserAccount& account) {
    const QList<std::pair<QString, QString UserAccount::*>> texts = {
        {"Email", &UserAccount::email},
        {"Password", &UserAccount::password},
        {"FirstName", &UserAccount::firstName},
        {"LastName", &UserAccount::lastName},
        {"MobilePhoneNumber", &UserAccount::mobilePhoneNumber},
    };
    // Only keys present in the body change fields, so an update is partial and absent keys leave
    // the account as it was.
    for (const auto& [key, field] : texts) {
        if (body.contains(key)) {
            account.*field = body.value(key).toString();
        }
    }
    if (body.contains("DefaultPaymentId")) {
        account.defaultPaymentId = body.value("DefaultPaymentId").toInteger();
    }
    if (body.contains("AddressList")) {
        account.addressList = favouritesAsRecord(body.value("AddressList").toArray());
    }
    for (const auto& [key, field] : kPreferences) {
        // A missing key yields no preference and leaves the field. Bad values never get here,
        // because `malformed` has refused them.
        if (const std::optional<bool> value = preference(body.value(key))) {
            account.*field = *value;
        }
    }
}

template <typename Key>
std::optional<qsizetype> positionOf(const QHash<Key, qsizetype>& index, const Key& key) {
    const auto found = index.constFind(key);
    return found == index.constEnd() ? std::nullopt : std::optional<qsizetype>(*found);
}

/// Files the position `at` under `key` unless an account before it is filed there.
template <typename Key> void indexFirst(QHash<Key, qsizetype>& index, const Key& key, qsizetype at) {
    const auto found = index.find(key);
    if (found == index.end()) {
        index.insert(key, at);
    } else if (at < *found) {
        *found = at;
    }
}

/// Files the account at `at` under `key` in place of `formerKey`; another account that holds
/// the former key as well (as an older state may have left) is then the one filed under it.
template <typename Key, typename KeyOf>
void refile(QHash<Key, qsizetype>& index, const Key& formerKey, const Key& key, qsizetype at,
            const QList<UserAccount>& accounts, KeyOf keyOf) {
    // The key has not changed, so the index stays as it is.
    if (formerKey == key) {
        return;
    }
    // The former key is dropped only if it pointed at this account. The scan then files it under
    // the first other account still holding it; this account now holds the new key, so the scan
    // skips it. Example: accounts 0 and 3 hold a@x and the index points at 0. When 0 changes to
    // b@x, a@x is refiled to 3.
    if (index.value(formerKey, -1) == at) {
        index.remove(formerKey);
        for (qsizetype other = 0; other < accounts.size(); ++other) {
            if (keyOf(accounts.at(other)) == formerKey) {
                index.insert(formerKey, other);
                break;
            }
        }
    }
    // An earlier account already filed under the new key keeps it.
    indexFirst(index, key, at);
}

QString emailKey(const QString& email) {
    return email.toCaseFolded();
}

} // namespace

void UserAccounts::install(BookingService& service) {
    service.route(Post, QStringLiteral("user"), [this](const Request& request) { return create(request); });
    service.route(Get, QStringLiteral("user/<name>"),
                  [this](const Request& request) { return read(request); });
    service.route(Put, QStringLiteral("user/<id>"),
                  [this](const Request& request) { return update(request); });
}

UserAccount& UserAccounts::addAccount(UserAccount account) {
    // An id of 0 means none yet, and the next free id is given. A given id moves `m_nextId` past
    // it: adding id 41 while `m_nextId` is 5 makes it 42, so later ids never repeat it.
    if (account.id == 0) {
        account.id = m_nextId++;
    } else {
        m_nextId = std::max(m_nextId, account.id + 1);
    }
    m_accounts.append(account);
    // The new account is last in the list, so its position is size minus one.
    const qsizetype at = m_accounts.size() - 1;
    indexFirst(m_byEmail, emailKey(account.email), at);
    indexFirst(m_byId, account.id, at);
    enroll(account);
    return m_accounts.last();
}

UserAccount& UserAccounts::keepAccount(const UserAccount& account) {
    // The account is matched first by id, then by e-mail; one matched by neither is added as new.
    std::optional<qsizetype> at = account.id != 0 ? positionOf(m_byId, account.id) : std::nullopt;
    if (!at) {
        at = positionOf(m_byEmail, emailKey(account.email));
    }
    if (!at) {
        return addAccount(account);
    }
    UserAccount kept = account;
    // An incoming account with id 0 takes the id of the account it replaces.
    if (kept.id == 0) {
        kept.id = m_accounts.at(*at).id;
    }
    m_nextId = std::max(m_nextId, kept.id + 1);
    replace(*at, kept);
    return m_accounts[*at];
}

UserAccount* UserAccounts::account(const QString& email) {
    const std::optional<qsizetype> at = positionOf(m_byEmail, emailKey(email));
    return at ? &m_accounts[*at] : nullptr;
}

UserAccount* UserAccounts::accountWithId(qint64 id) {
    const std::optional<qsizetype> at = positionOf(m_byId, id);
    return at ? &m_accounts[*at] : nullptr;
}

UserAccount* UserAccounts::accountWithPhoneNumber(const QString& phoneNumber) {
    // Returns the first match in list order; an empty number never matches.
    for (UserAccount& account : m_accounts) {
        if (!phoneNumber.isEmpty() && account.mobilePhoneNumber == phoneNumber) {
            return &account;
        }
    }
    return nullptr;
}

void UserAccounts::movePhoneNumber(const QString& phoneNumber, UserAccount& claimant) {
    // The number is cleared from every other account, so afterwards only the claimant holds it.
    for (UserAccount& holder : m_accounts) {
        if (&holder != &claimant && holder.mobilePhoneNumber == phoneNumber) {
            holder.mobilePhoneNumber.clear();
        }
    }
    claimant.mobilePhoneNumber = phoneNumber;
}

UserAccount* UserAccounts::signer(const Request& request) {
    // An empty "u" gives no signer; otherwise the signer is looked up by that e-mail.
    const QString name = request.query.value(QStringLiteral("u"));
    return name.isEmpty() ? nullptr : account(name);
}

void UserAccounts::enroll(const UserAccount& account) {
    m_envelope.addUser(account.email, account.password, account.loginToken);
}

void UserAccounts::replace(qsizetype at, const UserAccount& account) {
    // The former account is copied first, because refiling and the envelope need its old keys.
    const UserAccount former = m_accounts.at(at);
    m_accounts[at] = account;
    refile(m_byEmail, emailKey(former.email), emailKey(account.email), at, m_accounts,
           [](const UserAccount& each) { return emailKey(each.email); });
    refile(m_byId, former.id, account.id, at, m_accounts, [](const UserAccount& each) { return each.id; });
    // The index is already refiled here, so the envelope drops the former address only when no
    // account still holds it.
    if (!m_byEmail.contains(emailKey(former.email))) {
        m_envelope.removeUser(former.email);
    }
    enroll(account);
    // The addresses are compared case-folded, so a change of letter case alone tells no listener.
    if (emailKey(former.email) != emailKey(account.email)) {
        tellEmailChanged(former.email, account.email);
    }
}

void UserAccounts::tellEmailChanged(const QString& formerEmail, const QString& email) const {
    for (const EmailChanged& listener : m_emailChanged) {
        listener(formerEmail, email);
    }
}

std::optional<Reply> UserAccounts::duplicate(const QString& email, const QString& phone,
                                             const UserAccount* except) const {
    // Phone numbers are checked only when one is given and it lacks the prefix.
    const bool checksPhone = !phone.isEmpty() && !phone.startsWith(kAnonymousPhonePrefix);
    for (const UserAccount& other : m_accounts) {
        // `except` is the account being updated, so its own e-mail and number do not count against
        // it.
        if (&other == except) {
            continue;
        }
        // Each account is tested for e-mail before phone, so the refusal names the first clash in
        // list order.
        if (!email.isEmpty() && other.email.compare(email, Qt::CaseInsensitive) == 0) {
            return refused("duplicate-email");
        }
        if (checksPhone && other.mobilePhoneNumber == phone) {
            return refused("duplicate-phone");
        }
    }
    return std::nullopt;
}

Reply UserAccounts::create(const Request& request) {
    const QJsonObject body = request.jsonObject();
    if (const std::optional<QString> problem = malformed(body)) {
        return Reply::message(400, *problem);
    }
    // This comes after `malformed`, which tests only the keys present.
    if (!body.contains("Email") || !body.contains("Password")) {
        return Reply::message(400, QStringLiteral("An account needs an e-mail address and a password."));
    }
    const QString email = body.value("Email").toString();
    const QString phone = body.value("MobilePhoneNumber").toString();
    // A number this device proved with a claim's code before it had an account is this account's.
    const bool claimed = !duplicate(email, QString(), nullptr) && m_takeClaim && m_takeClaim(request, phone);
    // A claimed number is left out of the duplicate check; `movePhoneNumber` then takes it from
    // any account that held it.
    if (std::optional<Reply> refusal = duplicate(email, claimed ? QString() : phone, nullptr)) {
        return *refusal;
    }
    // A fresh account starts with id 0, so `addAccount` gives it the next free id.
    UserAccount account;
    apply(body, account);
    UserAccount& made = addAccount(account);
    if (claimed) {
        movePhoneNumber(phone, made);
    }
    return Reply::json(made.record());
}

Reply UserAccounts::read(const Request& request) {
    const QString signer = request.query.value(QStringLiteral("u"));
    // Without a signer the reply is 401 "invalidcredentials". A signer naming another account gets
    // 403, compared case-insensitively. A matching name with no account gets 401
    // "invalidusername".
    if (signer.isEmpty()) {
        return Reply::empty(401).withHeader(WarningHeader, "invalidcredentials");
    }
    const QString name = request.arguments.value(QStringLiteral("name"));
    if (signer.compare(name, Qt::CaseInsensitive) != 0) {
        return Reply::message(403, QStringLiteral("An account can only be read by its owner."));
    }
    const UserAccount* found = account(name);
    return found ? Reply::json(found->record())
                 : Reply::empty(401).withHeader(WarningHeader, "invalidusername");
}

Reply UserAccounts::update(const Request& request) {
    bool isNumber = false;
    // toLongLong clears `isNumber` for an id that is not a number; that case and an unknown id
    // both give 404.
    UserAccount* found = accountWithId(request.arguments.value(QStringLiteral("id")).toLongLong(&isNumber));
    if (!isNumber || !found) {
        return Reply::message(404, QStringLiteral("There is no such account."));
    }
    // The owner check uses the stored e-mail, so the same request may change the address.
    if (found->email.compare(request.query.value(QStringLiteral("u")), Qt::CaseInsensitive) != 0) {
        return Reply::message(403, QStringLiteral("An account can only be changed by its owner."));
    }
    const QJsonObject body = request.jsonObject();
    if (const std::optional<QString> problem = malformed(body)) {
        return Reply::message(400, *problem);
    }
    if (std::optional<Reply> refusal =
            duplicate(body.value("Email").toString(), body.value("MobilePhoneNumber").toString(), found)) {
        return *refusal;
    }
    // The change is made on a copy so that `replace` can compare the former account with the new
    // one.
    UserAccount changed = *found;
    apply(body, changed);
    // `apply` never changes the id, so this lookup finds the position `found` came from.
    const qsizetype at = *positionOf(m_byId, changed.id);
    replace(at, changed);
    return Reply::json(m_accounts.at(at).record());
}

} // namespace sim
