#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <memory>

/// What the code screen and its help dialog share about one validation: the number the code goes
/// to, when the record was made, and when the booking service allows the next code.
///
/// A copy is a new record: it keeps the number and the resend bookkeeping but is created at the
/// moment of copying.
class ORVSMSValidationInfo {
public:
    static inline const QString SecondsUntilCodeResendKey = QStringLiteral("SecondsUntilCodeResend");
    static inline const QString PayInCarRequiresVerificationKey =
        QStringLiteral("PayInCarRequiresVerification");

    explicit ORVSMSValidationInfo(QString phoneNumber);
    static std::shared_ptr<ORVSMSValidationInfo>
    newSmsValidationInfoWithPhoneNumber(const QString& phoneNumber);

    ORVSMSValidationInfo(const ORVSMSValidationInfo&) = delete;
    ORVSMSValidationInfo& operator=(const ORVSMSValidationInfo&) = delete;

    /// A new record for the same number, created now, with the same resend bookkeeping.
    std::shared_ptr<ORVSMSValidationInfo> copy() const;

    /// Reads a reply of the booking service; anything but a JSON object changes nothing.
    void updateSmsValidationInfoWithApiResponseObject(const QJsonValue& responseObject);

    /// Whole seconds until a new code may be asked for; 0 when it may be asked for now.
    qint64 secondsUntilCodeResendIsAvailable() const;
    /// The waiting time as minutes and seconds, in the current language.
    QString secondsUntilResendIsAvailableLocalizedString() const;

    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& phoneNumber) { m_phoneNumber = phoneNumber; }
    QDateTime timeOfCreation() const { return m_timeOfCreation; }
    QDateTime timeOfLastRequest() const { return m_timeOfLastRequest; }
    void setTimeOfLastRequest(const QDateTime& time) { m_timeOfLastRequest = time; }
    qint64 secondsUntilCodeResendAtTimeOfLastRequest() const {
        return m_secondsUntilCodeResendAtTimeOfLastRequest;
    }
    void setSecondsUntilCodeResendAtTimeOfLastRequest(qint64 seconds) {
        m_secondsUntilCodeResendAtTimeOfLastRequest = seconds;
    }
    bool payInCarRequiresVerification() const { return m_payInCarRequiresVerification; }
    void setPayInCarRequiresVerification(bool required) { m_payInCarRequiresVerification = required; }

private:
    QString m_phoneNumber;
    QDateTime m_timeOfCreation;
    QDateTime m_timeOfLastRequest;
    qint64 m_secondsUntilCodeResendAtTimeOfLastRequest = 0;
    bool m_payInCarRequiresVerification = false;
};
