/*
 * Handles SMS verification, phone-number claims, password-recovery lookups and masked e-mail
 * lookups. install hands UserAccounts a hook for redeeming claims and registers the routes.
 * sendCode counts sends per number against a quota and logs the single configured code. checkCode
 * accepts that code only for a number a code was sent to, and marks the number and any signing
 * account proved. checkClaim builds on checkCode: it moves the number to the signed account or,
 * without one, holds a claim keyed by device and number, which takeClaimForNewAccount redeems once
 * within the claim lifetime.
 */
#include "sim/PhoneVerification.h"

#include "sim/BookingService.h"
#include "sim/UserAccount.h"
#include "sim/UserAccounts.h"

namespace sim {

namespace {

constexpr char Get[] = "GET";
constexpr char Post[] = "POST";

// A 400 with an empty body and the given Warning header.
Reply warning(const QByteArray& warning) {
    return Reply::empty(400).withHeader(WarningHeader, warning);
}

QString phoneNumberOf(const Request& request) {
    return request.jsonObject().value("PhoneNumber").toString().trimmed();
}

/// The device a request comes from, as the application names it.
QString deviceOf(const Request& request) {
    // Empty when the header is missing or blank; claims are only kept and taken for a non-empty
    // device.
    return QString::fromUtf8(request.header("OV-DEVICEID")).trimmed();
}

Reply noPhoneNumber() {
    return Reply::message(400, QStringLiteral("\"PhoneNumber\" is missing."));
}

} // namespace

void PhoneVerification::install(BookingService& service) {
    // Gives UserAccounts the hook that redeems a device's earlier claim on a phone number.
    m_accounts.takeClaimsWith([this](const Request& request, const QString& phoneNumber) {
        return takeClaimForNewAccount(request, phoneNumber);
    });
    const auto send = [this](const Request& request) { return sendCode(request); };
    // One path both sends and checks: a body with "Code" is checked, one without sends a code.
    service.route(Post, QStringLiteral("userverification"), [this](const Request& request) {
        return request.jsonObject().contains("Code") ? checkCode(request) : sendCode(request);
    });
    service.route(Post, QStringLiteral("smsverification/claimphonenumber"), send);
    service.route(Post, QStringLiteral("claimphonenumber/resetphonenumber"),
                  [this](const Request& request) { return checkClaim(request); });
    service.route(Post, QStringLiteral("claimphonenumber"), send);
    service.route(Post, QStringLiteral("resetphonenumber"), [this](const Request& request) {
        // Without "Code", this path answers {} and sends nothing, unlike "claimphonenumber".
        return request.jsonObject().contains("Code") ? checkClaim(request) : Reply::json(QJsonObject{});
    });
    service.route(Post, QStringLiteral("ForgotPassword"),
                  [this](const Request& request) { return forgotPassword(request); });
    service.route(Get, QStringLiteral("emailaddress"),
                  [this](const Request& request) { return maskedEmail(request); });
}

Reply PhoneVerification::sendCode(const Request& request) {
    const QString phoneNumber = phoneNumberOf(request);
    if (phoneNumber.isEmpty()) {
        return noPhoneNumber();
    }
    // An unseen number counts 0 sends. With a quota of 3, sends one to three pass and the fourth
    // gets 400 "quotaexceeded" with the usual body. Nothing here resets the counts.
    if (m_sent.value(phoneNumber) >= m_quota) {
        return Reply::json(sendReplyBody(), 400).withHeader(WarningHeader, "quotaexceeded");
    }
    // Only sends that pass the quota are counted.
    ++m_sent[phoneNumber];
    qInfo("orvanta-sim: SMS code %s sent to %s", qPrintable(m_code), qPrintable(phoneNumber));
    QJsonObject body = sendReplyBody();
    body.insert("PhoneNumber", phoneNumber);
    return Reply::json(body);
}

QJsonObject PhoneVerification::sendReplyBody() const {
    return QJsonObject{{"SecondsUntilCodeResend", m_secondsUntilCodeResend},
                       {"PayInCarRequiresVerification", m_payInCarRequiresVerification}};
}

Reply PhoneVerification::checkCode(const Request& request) {
    const QString phoneNumber = phoneNumberOf(request);
    if (phoneNumber.isEmpty()) {
        return noPhoneNumber();
    }
    const QJsonValue code = request.jsonObject().value("Code");
    // The number must have had a code sent. The code must be a JSON string and is trimmed before
    // the comparison, so a numeric code fails.
    if (!m_sent.contains(phoneNumber) || !code.isString() || code.toString().trimmed() != m_code) {
        return warning("invalidcode");
    }
    m_verified.insert(phoneNumber);
    if (UserAccount* signer = m_accounts.signer(request)) {
        // OrderRoutes reads this flag before it accepts an order that needs proof.
        signer->phoneNumberProved = true;
    }
    return Reply::json(QJsonObject{});
}

Reply PhoneVerification::checkClaim(const Request& request) {
    const Reply checked = checkCode(request);
    // A failed check is answered unchanged, and no claim is recorded.
    if (checked.status != 200) {
        return checked;
    }
    if (UserAccount* claimant = m_accounts.signer(request)) {
        // Every holder gives it up: a number left on a second account would refuse the
        // claimant's next save again.
        m_accounts.movePhoneNumber(phoneNumberOf(request), *claimant);
    } else if (const QString device = deviceOf(request); !device.isEmpty()) {
        // A passenger without an account proves the number before making one: the account this
        // device makes next takes it over.
        const QDateTime checkedAt = now();
        // Claims older than the lifetime are dropped before a new one is added. With a lifetime of
        // 600 s, a claim checked 601 s ago goes.
        for (auto claim = m_claimsForNewAccount.begin(); claim != m_claimsForNewAccount.end();) {
            claim = claim.value().secsTo(checkedAt) > claimLifetimeSeconds()
                        ? m_claimsForNewAccount.erase(claim)
                        : std::next(claim);
        }
        // The same device and number again only refreshes the time; one device may hold claims for
        // several numbers.
        m_claimsForNewAccount.insert({device, phoneNumberOf(request)}, checkedAt);
    }
    return checked;
}

bool PhoneVerification::takeClaimForNewAccount(const Request& request, const QString& phoneNumber) {
    const std::pair<QString, QString> key{deviceOf(request), phoneNumber};
    // Needs a device, a number and a claim for exactly that pair.
    if (key.first.isEmpty() || phoneNumber.isEmpty() || !m_claimsForNewAccount.contains(key)) {
        return false;
    }
    // The claim is removed even when it has expired, so each claim is used at most once.
    const QDateTime checkedAt = m_claimsForNewAccount.take(key);
    // The bound is inclusive: a claim exactly the lifetime old is still accepted.
    return checkedAt.secsTo(now()) <= claimLifetimeSeconds();
}

QDateTime PhoneVerification::now() const {
    // Without an injected clock, the local current time is used.
    return m_now ? m_now() : QDateTime::currentDateTime();
}

Reply PhoneVerification::forgotPassword(const Request& request) {
    const QJsonObject body = request.jsonObject();
    const QString email = body.value("Email").toString();
    const QString phoneNumber = body.value("PhoneNumber").toString();
    if (email.isEmpty() && phoneNumber.isEmpty()) {
        return Reply::message(400, QStringLiteral("Give an e-mail address or a mobile number."));
    }
    // When both are given, the e-mail decides and the number is ignored.
    const bool known = email.isEmpty() ? m_accounts.accountWithPhoneNumber(phoneNumber) != nullptr
                                       : m_accounts.account(email) != nullptr;
    // Only checks that the account exists; nothing is sent or changed.
    return known ? Reply::json(QJsonObject{})
                 : Reply::message(404, QStringLiteral("There is no such account."))
                       .withHeader(WarningHeader, "invaliduser");
}

Reply PhoneVerification::maskedEmail(const Request& request) {
    const UserAccount* found = m_accounts.accountWithPhoneNumber(request.query.value("PhoneNumber"));
    if (!found) {
        return Reply::message(404, QStringLiteral("No account has that number."));
    }
    return Reply::json(QJsonObject{{"MaskedEmail", masked(found->email)}});
}

QString PhoneVerification::masked(const QString& email) {
    const qsizetype at = email.indexOf('@');
    // Keeps the first character and everything from the '@': "jo@host" gives "j***@host". A
    // missing '@', or one at the start, gives just "***".
    return at <= 0 ? QStringLiteral("***") : email.left(1) + QStringLiteral("***") + email.mid(at);
}

} // namespace sim
