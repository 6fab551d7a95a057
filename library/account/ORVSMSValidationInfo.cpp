/*
 * Keeps, for one phone number, when the record was made and what the last booking-service reply
 * said about resending a code, and turns that into a live countdown.
 * updateSmsValidationInfoWithApiResponseObject stamps the reply time and reads the wait and the
 * pay-in-car flag. secondsUntilCodeResendIsAvailable subtracts the time since that stamp from the
 * wait, and the localized string splits the result into minutes and seconds.
 */
#include "account/ORVSMSValidationInfo.h"

#include "account/ORVAccountTexts.h"
#include "core/ORVLenientJson.h"

#include "kit/foundation/Clock.h"

#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

/// Waits are read within the 32-bit range; a negative or absent one is no wait.
constexpr qint64 kLongestWaitSeconds = std::numeric_limits<qint32>::max();

// Absent or unreadable values become 0 through value_or. The check `!(seconds > 0)` also turns NaN
// into 0, since any comparison with NaN is false. Results are clamped: -5 gives 0, 90.7 gives 90,
// and 5e9 gives 2147483647.
qint64 secondsOf(const QJsonValue& value) {
    const double seconds = ORVLenientJson::number(value).value_or(0);
    if (!(seconds > 0)) {
        return 0;
    }
    // Only positive values reach the cast, so it truncates toward zero and drops the fraction.
    return seconds >= kLongestWaitSeconds ? kLongestWaitSeconds : static_cast<qint64>(seconds);
}

} // namespace

ORVSMSValidationInfo::ORVSMSValidationInfo(QString phoneNumber)
    : m_phoneNumber(std::move(phoneNumber)), m_timeOfCreation(kit::Clock::now()) {}

std::shared_ptr<ORVSMSValidationInfo>
ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber(const QString& phoneNumber) {
    return std::make_shared<ORVSMSValidationInfo>(phoneNumber);
}

// Goes through the factory, so the copy's creation time is the moment of copying; only the resend
// fields and the flag are carried over.
std::shared_ptr<ORVSMSValidationInfo> ORVSMSValidationInfo::copy() const {
    auto made = newSmsValidationInfoWithPhoneNumber(m_phoneNumber);
    made->m_timeOfLastRequest = m_timeOfLastRequest;
    made->m_secondsUntilCodeResendAtTimeOfLastRequest = m_secondsUntilCodeResendAtTimeOfLastRequest;
    made->m_payInCarRequiresVerification = m_payInCarRequiresVerification;
    return made;
}

void ORVSMSValidationInfo::updateSmsValidationInfoWithApiResponseObject(const QJsonValue& responseObject) {
    if (!responseObject.isObject()) {
        return;
    }
    const QJsonObject reply = responseObject.toObject();
    // The wait is counted from when the reply was read, not from when the request was sent.
    m_timeOfLastRequest = kit::Clock::now();
    // A reply without this key resets the wait to 0, so a resend is allowed at once.
    m_secondsUntilCodeResendAtTimeOfLastRequest = secondsOf(reply.value(SecondsUntilCodeResendKey));
    m_payInCarRequiresVerification = ORVLenientJson::boolValue(reply.value(PayInCarRequiresVerificationKey));
}

qint64 ORVSMSValidationInfo::secondsUntilCodeResendIsAvailable() const {
    // Before any reply the time is an invalid QDateTime, and a resend counts as available.
    if (!m_timeOfLastRequest.isValid()) {
        return 0;
    }
    // Worked case: a reply read at 1000.0 s since the epoch with a wait of 60 gives due = 1060. At
    // 1015.4 s, left = 44.6, which returns 44.
    const double due = static_cast<double>(m_timeOfLastRequest.toMSecsSinceEpoch()) / 1000.0 +
                       static_cast<double>(m_secondsUntilCodeResendAtTimeOfLastRequest);
    const double left = due - kit::Clock::secondsSinceEpoch();
    return left < 0 ? 0 : static_cast<qint64>(std::trunc(left));
}

QString ORVSMSValidationInfo::secondsUntilResendIsAvailableLocalizedString() const {
    const qint64 remaining = secondsUntilCodeResendIsAvailable();
    // Example: 125 remaining seconds fill the text with "2" and "5".
    return ORVAccountTexts::filled(ORVAccountTexts::text("wait_x_min_y_sec"),
                                   {QString::number(remaining / 60), QString::number(remaining % 60)});
}
