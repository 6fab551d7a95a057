#pragma once

#include "account/ORVPincodeDelegate.h"
#include "account/ORVPincodeView.h"
#include "account/ORVSMSValidationController.h"
#include "account/ORVSMSValidationHelpViewControllerDelegate.h"
#include "ui/base/ORVBackgroundViewController.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextFieldDelegate.h"

#include <QPointer>
#include <memory>

class ORVNavigationViewController;
class ORVSMSValidationInfo;
class ORVSMSValidationViewControllerDelegate;

/// The screen on which the passenger proves that they hold a mobile number. On appearing it asks
/// the booking service to send a four-digit code by SMS (until one is recorded as sent), shows
/// four code boxes over a number pad and checks the code as soon as the fourth digit is typed.
/// A verified code shows a success view; when it came within ten minutes of opening the screen
/// (or the screen has no delegate) the screen closes itself 3.5 s later and tells its delegate,
/// otherwise the passenger closes it and the delegate hears nothing. When the application ends
/// while the success view shows (or as the code is accepted), the screen closes at once and tells
/// its delegate, whose requests are part of the passenger's change. The help button opens the
/// help dialog: a new code, another number, or paying in the car.
class ORVSMSValidationViewController : public ORVBackgroundViewController,
                                       public kit::TextFieldDelegate,
                                       public ORVPincodeDelegate,
                                       public ORVSMSValidationHelpViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr double kAutomaticCloseSeconds = 3.5;
    /// A code verified this long after the screen's record was made no longer continues the
    /// booking on its own.
    static constexpr double kQuickVerificationSeconds = 600;
    static constexpr double kErrorFadeSeconds = 0.3;
    static constexpr qreal kDescriptionPointSize = 15;
    static constexpr qreal kHelpPointSize = 15;
    static constexpr int kCodeLength = 4;
    /// Kept for the application delegate's links and the callers that name the endpoint.
    static inline const QString VerificationEndpoint = ORVSMSValidationController::VerificationEndpoint;

    ORVSMSValidationViewController(std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate,
                                   QString number, bool showPayInCarAlternativeIfAvailable,
                                   bool isUsedToReclaimNumber, bool isInRegistration);
    ~ORVSMSValidationViewController() override;

    /// A new screen as the root of a new navigation controller, for modal presentation.
    static std::shared_ptr<ORVNavigationViewController>
    smsControllerWrappedInNavigationControllerWithDelegate(
        const std::weak_ptr<ORVSMSValidationViewControllerDelegate>& delegate, const QString& number,
        bool showPayInCarAlternativeIfAvailable, bool isUsedToReclaimNumber, bool isInRegistration);

    QString number() const;
    bool showPayInCarAlternativeIfAvailable() const { return m_showPayInCarAlternativeIfAvailable; }
    bool isUsedToClaimNumber() const { return m_isUsedToClaimNumber; }
    bool isInRegistration() const { return m_isInRegistration; }
    bool hasSentCodeRequest() const { return m_hasSentCodeRequest; }
    bool codeWasValidated() const { return m_codeWasValidated; }
    bool isShowingSuccessView() const { return m_isShowingSuccessView; }
    bool timeoutDontBookOnDismiss() const { return m_timeoutDontBookOnDismiss; }
    std::shared_ptr<ORVSMSValidationInfo> smsValidationInfo() const { return m_smsValidationInfo; }
    const ORVSMSValidationController& smsValidationController() const { return m_smsValidationController; }

    kit::TextField* hiddenTextField() const { return m_hiddenTextField; }
    ORVPincodeView* pincodeView() const { return m_pincodeView; }
    kit::Label* descriptionTextLabel() const { return m_descriptionTextLabel; }
    kit::Label* errorTextLabel() const { return m_errorTextLabel; }
    kit::Button* helpButton() const { return m_helpButton; }
    kit::View* containerView() const { return m_containerView; }
    kit::View* successContainerView() const { return m_successContainerView; }
    kit::View* successModalView() const { return m_successModalView; }
    kit::Label* successTitleLabel() const { return m_successTitleLabel; }
    kit::Label* successDetailLabel() const { return m_successDetailLabel; }
    kit::Button* successActionButton() const { return m_successActionButton; }
    kit::LayoutConstraint* spaceBetweenTopAndTitleLabelConstraint() const {
        return m_spaceBetweenTopAndTitleLabelConstraint;
    }
    kit::LayoutConstraint* spaceBetweenPincodeAndTitleLabelConstraint() const {
        return m_spaceBetweenPincodeAndTitleLabelConstraint;
    }
    kit::LayoutConstraint* spaceBetweenErrorAndHelpButton() const { return m_spaceBetweenErrorAndHelpButton; }

    /// A code that came by a link.
    void didReceiveSMSCodeViaURL(const QString& code);
    /// Shows the code in the boxes (four characters only) and checks it. A code that is not
    /// exactly four ASCII digits is not sent.
    void setCodeThenValidate(const QString& code);
    // ORVPincodeDelegate
    void validateCode(const QString& code) override;

    void helpButtonTouched(QObject* sender);
    /// Every way of closing goes through here; after a verified code (and unless its time ran
    /// out) the delegate hears `smsCodeVerified` once the screen has gone.
    void closeButtonTouched(QObject* sender) override;
    void dismissSuccessViewButtonTouched(QObject* sender);
    void dismissSuccessView();
    void showKeyboard();
    void localizeView() override;

    // ORVSMSValidationHelpViewControllerDelegate
    void didUpdateSMSValidationInfo(const std::shared_ptr<ORVSMSValidationInfo>& info) override;
    void didSelectPayInCarAlternative() override;
    void didRequestNewCode() override;

    // kit::TextFieldDelegate (the keyboard carrier)
    bool textFieldShouldChangeCharactersInRange(kit::TextField& textField, kit::TextRange range,
                                                const QString& replacement) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupDescriptionTextLabel();
    void setupSuccessView();
    void adaptToSmallScreens();
    void requestCode();
    void showSuccessView();
    /// Closes at once, telling the delegate, when the success view shows and closes by itself
    /// (the application ends: what the code was checked for goes on within the end).
    void closeWhereTheVerificationGoesOn();
    void updateSuccessView();
    void displayErrorTextLabelAnimated(bool animated);
    /// A code is sent or checked anew: the error about the last one goes.
    void hideErrorTextLabel();
    void keepProgressClearOfTheCode();

    std::weak_ptr<ORVSMSValidationViewControllerDelegate> m_delegate;
    ORVSMSValidationController m_smsValidationController;
    std::shared_ptr<ORVSMSValidationInfo> m_smsValidationInfo;
    QPointer<kit::TextField> m_hiddenTextField;
    kit::Scheduler::Handle m_dismissViewTimer = 0;
    bool m_isUsedToClaimNumber = false;
    bool m_isInRegistration = false;
    bool m_showPayInCarAlternativeIfAvailable = false;
    bool m_hasSentCodeRequest = false;
    bool m_codeWasValidated = false;
    bool m_isShowingSuccessView = false;
    bool m_timeoutDontBookOnDismiss = false;
    bool m_isClosing = false;

    QPointer<kit::View> m_containerView;
    QPointer<kit::Label> m_descriptionTextLabel;
    QPointer<kit::Label> m_errorTextLabel;
    QPointer<ORVPincodeView> m_pincodeView;
    QPointer<kit::Button> m_helpButton;
    QPointer<kit::ImageView> m_successImageView;
    QPointer<kit::Label> m_successTitleLabel;
    QPointer<kit::Label> m_successDetailLabel;
    QPointer<kit::Button> m_successActionButton;
    QPointer<kit::View> m_successModalView;
    QPointer<kit::View> m_successContainerView;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTopAndTitleLabelConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenPincodeAndTitleLabelConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenPincodeAndError;
    QPointer<kit::LayoutConstraint> m_spaceBetweenErrorAndHelpButton;
};
