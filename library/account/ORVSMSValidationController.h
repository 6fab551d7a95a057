#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>

class QWidget;

/// Asks the booking service to send a code by SMS to a number and sends a typed code back, with
/// a progress overlay, the failure alerts and the analytics of both steps. In claim mode it
/// takes over a number another account holds, through the claim endpoints.
class ORVSMSValidationController {
public:
    static inline const QString VerificationEndpoint = QStringLiteral("userverification");
    static inline const QString ClaimSendEndpoint = QStringLiteral("smsverification/claimphonenumber");
    static inline const QString ClaimVerifyEndpoint = QStringLiteral("claimphonenumber/resetphonenumber");
    static inline const QString QuotaExceededWarning = QStringLiteral("quotaexceeded");
    static inline const QString InvalidCodeWarning = QStringLiteral("invalidcode");

    /// Receives the decoded reply.
    using SendSuccess = std::function<void(const QJsonValue& responseObject)>;
    /// Receives the decoded body of the failed reply (undefined when it had none) and whether the
    /// number's quota of codes is used up.
    using SendFailure = std::function<void(const QJsonValue& responseObject, bool quotaExceeded)>;
    using VerifySuccess = std::function<void()>;
    /// Receives whether the code was the wrong one.
    using VerifyFailure = std::function<void(bool wrongCode)>;

    ORVSMSValidationController() = default;
    explicit ORVSMSValidationController(bool isUsedForClaimingNumber)
        : m_isUsedForClaimingNumber(isUsedForClaimingNumber) {}

    bool isUsedForClaimingNumber() const { return m_isUsedForClaimingNumber; }

    void sendCodeRequestForNumber(const QString& number, QWidget* hudView, SendSuccess success,
                                  SendFailure failure) const;
    void validateCode(const QString& code, const QString& number, QWidget* hudView, VerifySuccess success,
                      VerifyFailure failure) const;

    QString analyticsCategoryName() const;
    /// "<label> (<the first three characters of the number>)": the calling code, never the
    /// whole number.
    static QString appendNumberPrefixToAnalyticsLabel(const QString& label, const QString& phoneNumber);

private:
    bool m_isUsedForClaimingNumber = false;
};
