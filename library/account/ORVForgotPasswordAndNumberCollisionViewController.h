/*
 * Declares the dialog controller, which runs in one of two modes chosen by its constructor. One
 * mode is the forgotten-password form: a prefilled e-mail, editable or fixed, flagged as an e-mail
 * collision or not. The other is the number-collision face: a masked e-mail, the number and a
 * registration flag. The controller hooks into the modal base, takes text-field edits and return
 * keys, and hears from the SMS validation flow through the interfaces it inherits. Subviews sit in
 * QPointer, so a widget that Qt destroys reads back as null and never dangles. The delegates are
 * held weakly, so the dialog never keeps its listeners alive.
 */
#pragma once

#include "account/ORVNumberCollisionView.h"
#include "account/ORVSMSValidationViewControllerDelegate.h"
#include "account/ORVUserDoesNotExistView.h"
#include "ui/modal/ORVModalViewController.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"
#include "ui/views/ORVSuccessView.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

// Forward declarations are enough here, because the members hold these types only through
// std::weak_ptr, which compiles with an incomplete type.
class ORVForgotPasswordDelegate;
class ORVNumberCollisionDelegate;

/// The slide-up dialog for a forgotten password and for an account that already exists: a new
/// password for a typed or a fixed e-mail, an e-mail that belongs to an account (new password or
/// sign in with it), or a mobile number that belongs to another account, whose masked e-mail the
/// service gave (new password for that account, or claim the number by SMS code). A sent
/// password shows a success view that closes the dialog; an unknown e-mail offers to sign up.
/// The delegates hear the outcome once the dialog has closed.
class ORVForgotPasswordAndNumberCollisionViewController : public ORVModalViewController,
                                                          public ORVTextFieldDelegate,
                                                          public ORVSMSValidationViewControllerDelegate {
    Q_OBJECT
public:
    // The timings are in seconds: the flip between faces, the wait before a success view closes
    // the dialog, and the error display.
    static constexpr double kFlipSeconds = 0.55;
    static constexpr double kCloseAfterSuccessSeconds = 3.0;
    static constexpr double kErrorSeconds = 0.3;
    static inline const QString InvalidUserWarning = QStringLiteral("invaliduser");

    // Forgotten-password mode. isEditable decides whether the passenger may change prefilledEmail,
    // and isEmailCollision marks that e-mail as one that already belongs to an account.
    ORVForgotPasswordAndNumberCollisionViewController(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate, const QString& prefilledEmail,
        bool isEditable, bool isEmailCollision);
    // Number-collision mode. maskedEmail is the hint the service returned for the account that
    // already owns number, and isInRegistration records whether the dialog was opened during
    // sign-up.
    ORVForgotPasswordAndNumberCollisionViewController(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate,
        const std::weak_ptr<ORVNumberCollisionDelegate>& collisionDelegate, const QString& maskedEmail,
        bool isInRegistration, const QString& number);
    ~ORVForgotPasswordAndNumberCollisionViewController() override;

    // Builds the dialog in forgotten-password mode, owned by a shared_ptr.
    static std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController>
    newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate, const QString& prefilledEmail,
        bool isEditable, bool isEmailCollision);
    // Builds the dialog in number-collision mode, owned by a shared_ptr.
    static std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController>
    newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate,
        const std::weak_ptr<ORVNumberCollisionDelegate>& collisionDelegate, const QString& maskedEmail,
        bool isInRegistration, const QString& number);

    void didTouchConfirmButton(QObject* sender);
    void didTouchSignInButton(QObject* sender);
    void didTouchCancelButton(QObject* sender);
    void showForgotPasswordView();
    void changeBackToNumberCollisionView();
    void verifyAndResetNumber();
    void closeView();
    void closeViewAndTellDelegateUserWantsToRegisterEmail();
    void showErrorWithMessage(const QString& message);

    // ORVSMSValidationViewControllerDelegate
    void smsCodeVerified() override;
    // ORVTextFieldDelegate
    void textFieldDidChange(ORVTextField& textField) override;
    // This takes the base kit::TextField, unlike textFieldDidChange, because that is the signature
    // the delegate interface declares.
    bool textFieldShouldReturn(kit::TextField& textField) override;

    // Read-only views of the mode flags and texts, returned by value, so callers cannot change the
    // dialog's state through them.
    bool isEditable() const { return m_isEditable; }
    bool isEmailCollision() const { return m_isEmailCollision; }
    bool isNumberCollision() const { return m_isNumberCollision; }
    bool isInRegistration() const { return m_isInRegistration; }
    QString prefilledEmail() const { return m_prefilledEmail; }
    QString maskedEmail() const { return m_maskedEmail; }
    QString number() const { return m_number; }
    QString requestPasswordSuccessEmail() const { return m_requestPasswordSuccessEmail; }
    QString userDoesNotExistEmail() const { return m_userDoesNotExistEmail; }
    QString detailLabelOriginalText() const { return m_detailLabelOriginalText; }

    // Each subview getter returns null once its widget is gone, because every field behind them is
    // a QPointer.
    kit::View* containerView() const { return m_containerView; }
    kit::View* modalView() const { return m_modalView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* detailLabel() const { return m_detailLabel; }
    ORVTextField* emailTextField() const { return m_emailTextField; }
    kit::View* textfieldContainerView() const { return m_textfieldContainerView; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* signInButton() const { return m_signInButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }
    ORVNumberCollisionView* numberCollisionView() const { return m_numberCollisionView; }
    ORVUserDoesNotExistView* userDoesNotExistView() const { return m_userDoesNotExistView; }
    ORVSuccessView* successView() const { return m_successView; }

protected:
    void viewDidLoad() override;
    /// The faces laid over the container (number collision, unknown user) follow its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setup();
    void setupLayout();
    void setupTexts();
    void setupForNumberCollison();
    void animateModalViewHidden(bool hidden);
    /// Lays `face` over the whole container, the box's own layout placing it within.
    void fillContainerWith(QWidget* face);
    void requestPasswordIfInputIsValid();
    void requestPasswordWithParams(const QJsonObject& params, const QString& email);
    void showSuccessViewForEmailAndDismissAfterTime(const QString& email);
    void showUserDoesNotExistViewForEmail(const QString& email);
    // Closes the dialog and then runs tell, the delegate call, because the delegates hear the
    // outcome only after the dialog has closed.
    void dismissTelling(std::function<void()> tell);
    QString reported(const QString& email) const;

    // Both delegates are weak: a listener that has gone away is simply not told.
    std::weak_ptr<ORVForgotPasswordDelegate> m_forgotPasswordDelegate;
    std::weak_ptr<ORVNumberCollisionDelegate> m_numberCollisionDelegate;
    QString m_prefilledEmail;
    QString m_requestPasswordSuccessEmail;
    QString m_userDoesNotExistEmail;
    bool m_isEditable = false;
    bool m_isEmailCollision = false;
    bool m_isNumberCollision = false;
    bool m_isInRegistration = false;
    // A flag set while closing is under way.
    bool m_isClosing = false;
    // Holds the detail label's text before it is replaced, so that it can be shown again.
    QString m_detailLabelOriginalText;
    // Scheduler handle for the pending closing of the success view; 0 means nothing is scheduled.
    kit::Scheduler::Handle m_removeSuccessViewTimer = 0;
    QString m_number;
    QString m_maskedEmail;

    QPointer<kit::View> m_modalView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_detailLabel;
    QPointer<ORVTextField> m_emailTextField;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_signInButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::View> m_textfieldContainerView;
    QPointer<kit::View> m_containerView;
    QPointer<ORVNumberCollisionView> m_numberCollisionView;
    QPointer<ORVUserDoesNotExistView> m_userDoesNotExistView;
    QPointer<ORVSuccessView> m_successView;
};
