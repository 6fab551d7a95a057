#include "account/ORVSMSValidationViewController.h"

#include "account/ORVSMSValidationViewControllerDelegate.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVAppDelegate.h"
#include "ui/text/ORVTextField.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

const QString kScreenName = QStringLiteral("SMS Validering");
const QString kClaimScreenName = QStringLiteral("SMS Validering : ClaimNumber");

QString text(const QString& key) {
    return ORVLocalization::sharedLocalization().getStringForKey(key);
}

/// Exactly four ASCII digits.
bool isCode(const QString& code) {
    if (code.size() != ORVSMSValidationViewController::kCodeLength) {
        return false;
    }
    return std::all_of(code.begin(), code.end(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
}

} // namespace

ORVSMSValidationViewController::ORVSMSValidationViewController(
    std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate, QString number,
    bool showPayInCarAlternativeIfAvailable, bool isUsedToReclaimNumber, bool isInRegistration)
    : m_delegate(std::move(delegate)), m_number(std::move(number)),
      m_showPayInCarAlternativeIfAvailable(showPayInCarAlternativeIfAvailable),
      m_isUsedToClaimNumber(isUsedToReclaimNumber), m_isInRegistration(isInRegistration) {}

void ORVSMSValidationViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("descriptionTextLabel"), m_descriptionTextLabel),
                             kit::Outlet(QStringLiteral("codeTextField"), m_codeTextField),
                             kit::Outlet(QStringLiteral("errorTextLabel"), m_errorTextLabel)});
    }
    localizeView();
    setLeftNavigationItemToDismiss();
    if (m_errorTextLabel) {
        m_errorTextLabel->hide();
    }
    auto self = std::static_pointer_cast<ORVSMSValidationViewController>(shared_from_this());
    if (m_codeTextField) {
        m_codeTextField->setKeyboardType(kit::TextInputTraits::KeyboardType::NumberPad);
        m_codeTextField->setDelegate(std::shared_ptr<ORVTextFieldDelegate>(self, this));
    }
    if (ORVAppDelegate* appDelegate = ORVAppDelegate::sharedAppDelegate()) {
        appDelegate->setSmsValidationViewController(self);
    }
}

void ORVSMSValidationViewController::localizeView() {
    setTitle(text(QStringLiteral("verify")));
    setScreenName(m_isUsedToClaimNumber ? kClaimScreenName : kScreenName);
    QString header = QStringLiteral("validation_phone_number_header");
    QString body = QStringLiteral("validation_phone_number_body");
    if (m_isUsedToClaimNumber) {
        header = m_isInRegistration ? QStringLiteral("register_claim_phone_number_header")
                                    : QStringLiteral("edit_claim_phone_number_header");
        body = m_isInRegistration ? QStringLiteral("register_claim_phone_number_body")
                                  : QStringLiteral("edit_claim_phone_number_body");
    }
    if (m_descriptionTextLabel) {
        m_descriptionTextLabel->setText(
            text(header) + QLatin1Char(' ') +
            NSString_OrvantaLibrary::stringByFillingPlaceholder(text(body), m_number));
    }
    if (m_errorTextLabel) {
        m_errorTextLabel->setText(text(QStringLiteral("validation_code_body")));
    }
}

void ORVSMSValidationViewController::didReceiveSMSCodeViaURL(const QString& code) {
    setCodeThenValidate(code);
}

void ORVSMSValidationViewController::setCodeThenValidate(const QString& code) {
    loadViewIfNeeded();
    if (m_codeTextField) {
        m_codeTextField->setText(code);
    }
    validateCode(code);
}

void ORVSMSValidationViewController::textFieldDidChange(ORVTextField& textField) {
    textField.clearError();
    validateCode(textField.text());
}

void ORVSMSValidationViewController::validateCode(const QString& code) {
    if (!isCode(code) || m_isVerifying || m_codeWasValidated) {
        return;
    }
    m_isVerifying = true;
    hideProgressHUD();
    m_progressHUD = kit::ProgressHUD::showHUDAddedTo(view(), true);
    m_progressHUD->setLabelText(text(QStringLiteral("verifying_code")));
    m_progressHUD->setRemoveFromSuperViewOnHide(true);
    QPointer<ORVSMSValidationViewController> self = this;
    OrvantaAPIClient::sharedClient().verifyPhoneNumber(
        m_number, m_isUsedToClaimNumber ? ClaimVerificationEndpoint : VerificationEndpoint, code,
        [self] {
            if (self) {
                self->codeWasAccepted();
            }
        },
        [self](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (self) {
                self->codeWasRefused(operation.response(), error);
            }
        });
}

void ORVSMSValidationViewController::codeWasAccepted() {
    m_isVerifying = false;
    m_codeWasValidated = true;
    hideProgressHUD();
    closeButtonTouched(nullptr);
}

void ORVSMSValidationViewController::codeWasRefused(const kit::HTTPURLResponse& response,
                                                    const std::optional<kit::Error>& error) {
    m_isVerifying = false;
    hideProgressHUD();
    if (ORVErrorMessageHelper::warningStringFromResponse(response) == InvalidCodeWarning) {
        if (m_codeTextField) {
            m_codeTextField->displayError();
        }
        if (m_errorTextLabel) {
            m_errorTextLabel->show();
        }
        return;
    }
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
}

void ORVSMSValidationViewController::hideProgressHUD() {
    if (m_progressHUD) {
        m_progressHUD->hide(true);
        m_progressHUD = nullptr;
    }
}

void ORVSMSValidationViewController::closeButtonTouched(QObject*) {
    const bool verified = m_codeWasValidated;
    std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate = m_delegate;
    dismissViewController(true, [verified, delegate] {
        if (const auto strong = delegate.lock(); strong && verified) {
            strong->smsCodeVerified();
        }
    });
}
