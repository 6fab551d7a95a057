#pragma once

#include "ui/base/ORVBackgroundViewController.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>
#include <optional>

class ORVSMSValidationViewControllerDelegate;
namespace kit {
class ProgressHUD;
} // namespace kit

/// The screen on which the passenger proves that they hold a mobile number: the four-digit code
/// sent by SMS is typed into its code field (or arrives by a link) and is verified with the
/// booking service as soon as it has four digits. A verified code closes the screen and tells
/// the delegate. This form verifies and closes; sending codes, the help dialog and the success
/// view come with the account screens.
class ORVSMSValidationViewController : public ORVBackgroundViewController, public ORVTextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 4;
    /// Where codes are checked: the ordinary way, and when the number is claimed from another
    /// account.
    static inline const QString VerificationEndpoint = QStringLiteral("userverification");
    static inline const QString ClaimVerificationEndpoint =
        QStringLiteral("claimphonenumber/resetphonenumber");
    /// The booking service's answer to a code that is not the one it sent.
    static inline const QString InvalidCodeWarning = QStringLiteral("invalidcode");

    ORVSMSValidationViewController(std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate,
                                   QString number, bool showPayInCarAlternativeIfAvailable,
                                   bool isUsedToReclaimNumber, bool isInRegistration);

    QString number() const { return m_number; }
    bool showPayInCarAlternativeIfAvailable() const { return m_showPayInCarAlternativeIfAvailable; }
    bool isUsedToClaimNumber() const { return m_isUsedToClaimNumber; }
    bool isInRegistration() const { return m_isInRegistration; }
    bool codeWasValidated() const { return m_codeWasValidated; }

    ORVTextField* codeTextField() const { return m_codeTextField; }
    kit::Label* descriptionTextLabel() const { return m_descriptionTextLabel; }
    kit::Label* errorTextLabel() const { return m_errorTextLabel; }

    /// A code that came by a link: put into the code field and verified as if typed.
    void didReceiveSMSCodeViaURL(const QString& code);
    void setCodeThenValidate(const QString& code);
    /// Verifies a code of exactly four ASCII digits; any other text is not sent.
    void validateCode(const QString& code);

    void localizeView() override;
    /// Closes the screen; once closed after a verified code, the delegate is told.
    void closeButtonTouched(QObject* sender) override;

    // ORVTextFieldDelegate
    void textFieldDidChange(ORVTextField& textField) override;

protected:
    void viewDidLoad() override;

private:
    void codeWasAccepted();
    void codeWasRefused(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error);
    void hideProgressHUD();

    std::weak_ptr<ORVSMSValidationViewControllerDelegate> m_delegate;
    QString m_number;
    bool m_showPayInCarAlternativeIfAvailable = false;
    bool m_isUsedToClaimNumber = false;
    bool m_isInRegistration = false;
    bool m_codeWasValidated = false;
    bool m_isVerifying = false;

    QPointer<kit::Label> m_descriptionTextLabel;
    QPointer<ORVTextField> m_codeTextField;
    QPointer<kit::Label> m_errorTextLabel;
    QPointer<kit::ProgressHUD> m_progressHUD;
};
