#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>

namespace sim {

class BookingService;
class UserAccounts;

/// SMS codes and the account look-ups around a mobile number.
///
/// - POST "userverification" or "smsverification/claimphonenumber" with "PhoneNumber" sends a
///   code and answers {"SecondsUntilCodeResend", "PayInCarRequiresVerification"}; more than
///   `quota()` codes for one number get 400 with "Warning" "quotaexceeded" and the same body.
/// - POST "userverification" or "claimphonenumber/resetphonenumber" with "PhoneNumber" and
///   "Code" checks it: a code other than the one sent gets 400 with "Warning" "invalidcode". A
///   checked number is recorded as verified, and the account that signed the request has proved
///   its number (`UserAccount::phoneNumberProved`); a checked claim moves the number from every account
///   that held it to the passenger who signed the request. A checked claim that no passenger
///   signed (a device that holds no account yet) is kept for `claimLifetimeSeconds()` for the
///   device that sent it ("OV-DEVICEID"): the next account that device makes (POST "user") with
///   that number gets it, from every account that held it.
/// - POST "claimphonenumber" sends a code; POST "resetphonenumber" checks one when given.
/// - POST "ForgotPassword" with "Email" or "PhoneNumber" of an account: 200; else 404 with
///   "Warning" "invaliduser".
/// - GET "emailaddress" with "PhoneNumber": {"MaskedEmail"} of its account ("e***@domain"); else 404.
/// The code sent is always `code()` ("1234" unless changed), so tests and people can type it; no
/// SMS goes out, and the console tells each code sent and the number it went to.
class PhoneVerification {
public:
    /// `now` tells the time a claim is checked and taken (real time when none is given).
    explicit PhoneVerification(UserAccounts& accounts, std::function<QDateTime()> now = {})
        : m_accounts(accounts), m_now(std::move(now)) {}

    void install(BookingService& service);

    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    int quota() const { return m_quota; }
    void setQuota(int quota) { m_quota = quota; }
    /// How many codes were sent to `phoneNumber`.
    int codesSent(const QString& phoneNumber) const { return m_sent.value(phoneNumber); }
    /// The wait before the next code that send replies give (60 unless set).
    int secondsUntilCodeResend() const { return m_secondsUntilCodeResend; }
    void setSecondsUntilCodeResend(int seconds) { m_secondsUntilCodeResend = seconds; }
    /// Whether send replies say that paying in the car needs the validation too (false unless set).
    bool payInCarRequiresVerification() const { return m_payInCarRequiresVerification; }
    void setPayInCarRequiresVerification(bool required) { m_payInCarRequiresVerification = required; }
    /// Whether a code was checked for `phoneNumber`, so that the booking road need not ask again.
    bool isVerified(const QString& phoneNumber) const { return m_verified.contains(phoneNumber); }

    Reply sendCode(const Request& request);
    Reply checkCode(const Request& request);
    /// Checks a claim's code and, when it is right, moves the number to the signing passenger,
    /// or keeps it for the next account of the sending device when nobody signed.
    Reply checkClaim(const Request& request);
    /// How long a number claimed without an account waits for the account its device makes.
    static constexpr int claimLifetimeSeconds() { return 600; }
    /// Whether `request`'s device claimed `phoneNumber` without an account within the claim's
    /// lifetime; a yes uses the claim up.
    bool takeClaimForNewAccount(const Request& request, const QString& phoneNumber);
    Reply forgotPassword(const Request& request);
    Reply maskedEmail(const Request& request);

    /// "eva.lind@brisvane.se" becomes "e***@brisvane.se".
    static QString masked(const QString& email);

private:
    QJsonObject sendReplyBody() const;
    QDateTime now() const;

    UserAccounts& m_accounts;
    std::function<QDateTime()> m_now;
    /// When each number was claimed without an account, by the device ("OV-DEVICEID") and number.
    QMap<std::pair<QString, QString>, QDateTime> m_claimsForNewAccount;
    QString m_code = QStringLiteral("1234");
    int m_quota = 3;
    QMap<QString, int> m_sent;
    QSet<QString> m_verified;
    int m_secondsUntilCodeResend = 60;
    bool m_payInCarRequiresVerification = false;
};

} // namespace sim
