#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>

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
///   checked number is recorded as verified; a checked claim moves the number from every account
///   that held it to the passenger who signed the request.
/// - POST "claimphonenumber" sends a code; POST "resetphonenumber" checks one when given.
/// - POST "ForgotPassword" with "Email" or "PhoneNumber" of an account: 200; else 404 with
///   "Warning" "invaliduser".
/// - GET "emailaddress" with "PhoneNumber": {"MaskedEmail"} of its account ("e***@domain"); else 404.
/// The code sent is always `code()` ("1234" unless changed), so tests and people can type it.
class PhoneVerification {
public:
    explicit PhoneVerification(UserAccounts& accounts) : m_accounts(accounts) {}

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
    /// Checks a claim's code and, when it is right, moves the number to the signing passenger.
    Reply checkClaim(const Request& request);
    Reply forgotPassword(const Request& request);
    Reply maskedEmail(const Request& request);

    /// "eva.lind@brisvane.se" becomes "e***@brisvane.se".
    static QString masked(const QString& email);

private:
    QJsonObject sendReplyBody() const;

    UserAccounts& m_accounts;
    QString m_code = QStringLiteral("1234");
    int m_quota = 3;
    QMap<QString, int> m_sent;
    QSet<QString> m_verified;
    int m_secondsUntilCodeResend = 60;
    bool m_payInCarRequiresVerification = false;
};

} // namespace sim
