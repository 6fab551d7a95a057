/*
 * Runs one modal dialog for two flows. The forgot-password flow may be editable, fixed, or a
 * duplicate-email variant with a sign-in button. The number-collision flow first shows an
 * ORVNumberCollisionView and flips to the forgot-password box on demand. A confirmed request goes
 * to the API. Success shows a success view and closes the dialog after a timer, while an
 * invalid-user warning flips to a user-does-not-exist view. Every way of closing goes through
 * dismissTelling, which dismisses only once. The delegates are told afterwards through weak
 * pointers, using the email kept from whichever step happened.
 */
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVNumberCollisionView.h"
#include "account/ORVSMSValidationViewController.h"
#include "account/ORVUserDoesNotExistView.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/extensions/ORVAnimationHelper.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/text/ORVTextField.h"
#include "ui/views/ORVSuccessView.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/animation/LayoutAnimation.h"
#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <QEvent>

namespace {

using ORVAccountTexts::text;

// These screen names are passed to setScreenName in viewDidLoad, one for each flow.
const QString kNumberCollisionScreenName = QStringLiteral("Nummerkrock");
const QString kForgotPasswordScreenName = QStringLiteral("Glömt lösenord");

} // namespace

// isEditable decides whether the e-mail field is shown. isEmailCollision switches to the
// duplicate-email texts and keeps the sign-in button.
ORVForgotPasswordAndNumberCollisionViewController::ORVForgotPasswordAndNumberCollisionViewController(
    const std::weak_ptr<ORVForgotPasswordDelegate>& delegate, const QString& prefilledEmail, bool isEditable,
    bool isEmailCollision)
    : m_forgotPasswordDelegate(delegate), m_prefilledEmail(prefilledEmail), m_isEditable(isEditable),
      m_isEmailCollision(isEmailCollision) {}

ORVForgotPasswordAndNumberCollisionViewController::ORVForgotPasswordAndNumberCollisionViewController(
    const std::weak_ptr<ORVForgotPasswordDelegate>& delegate,
    const std::weak_ptr<ORVNumberCollisionDelegate>& collisionDelegate, const QString& maskedEmail,
    bool isInRegistration, const QString& number)
    : ORVForgotPasswordAndNumberCollisionViewController(delegate, maskedEmail, false, false) {
    m_isInRegistration = isInRegistration;
    m_numberCollisionDelegate = collisionDelegate;
    m_maskedEmail = maskedEmail;
    m_number = number;
    m_isNumberCollision = true;
}

ORVForgotPasswordAndNumberCollisionViewController::~ORVForgotPasswordAndNumberCollisionViewController() {
    // Cancels any pending auto-close so it cannot fire on a dialog that has been destroyed.
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
}

std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController>
ORVForgotPasswordAndNumberCollisionViewController::
    newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate, const QString& prefilledEmail,
        bool isEditable, bool isEmailCollision) {
    return kit::makeShared<ORVForgotPasswordAndNumberCollisionViewController>(delegate, prefilledEmail,
                                                                              isEditable, isEmailCollision);
}

std::shared_ptr<ORVForgotPasswordAndNumberCollisionViewController>
ORVForgotPasswordAndNumberCollisionViewController::
    newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
        const std::weak_ptr<ORVForgotPasswordDelegate>& delegate,
        const std::weak_ptr<ORVNumberCollisionDelegate>& collisionDelegate, const QString& maskedEmail,
        bool isInRegistration, const QString& number) {
    return kit::makeShared<ORVForgotPasswordAndNumberCollisionViewController>(
        delegate, collisionDelegate, maskedEmail, isInRegistration, number);
}

void ORVForgotPasswordAndNumberCollisionViewController::viewDidLoad() {
    setScreenName(m_isNumberCollision ? kNumberCollisionScreenName : kForgotPasswordScreenName);
    ORVModalViewController::viewDidLoad();
    // A layout that does not bind has reported why; the dialog then stays as it is.
    kit::LoadedLayout* loaded = layout();
    if (!loaded || !loaded->bindOutlets({{"modalView", m_modalView},
                                         {"titleLabel", m_titleLabel},
                                         {"detailLabel", m_detailLabel},
                                         {"emailTextField", m_emailTextField},
                                         {"confirmButton", m_confirmButton},
                                         {"signInButton", m_signInButton},
                                         {"cancelButton", m_cancelButton},
                                         {"textfieldContainerView", m_textfieldContainerView},
                                         {"containerView", m_containerView}})) {
        return;
    }
    // The buttons are only wired up once binding has succeeded. setupTexts then uses the confirm
    // button, cancel button and labels without null checks.
    ORVDialogButtons::onTouch(m_confirmButton, this,
                              [this](QObject* sender) { didTouchConfirmButton(sender); });
    ORVDialogButtons::onTouch(m_signInButton, this,
                              [this](QObject* sender) { didTouchSignInButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
    setup();
}

void ORVForgotPasswordAndNumberCollisionViewController::setup() {
    if (m_emailTextField) {
        // This is an aliasing shared_ptr: it shares ownership with the controller's own shared
        // pointer but points at it as a text-field delegate. It requires the controller to be
        // owned by a shared pointer, which the two factories provide.
        auto self =
            std::static_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(shared_from_this());
        m_emailTextField->setDelegate(std::shared_ptr<ORVTextFieldDelegate>(self, this));
    }
    // setupLayout runs first to decide which views stay. setupTexts then checks the optional field
    // and button before using them.
    setupLayout();
    setupTexts();
    if (m_isNumberCollision) {
        setupForNumberCollison();
    }
}

void ORVForgotPasswordAndNumberCollisionViewController::setupLayout() {
    // Outcome per flow: editable forgot-password keeps the field and drops sign-in, email
    // collision keeps sign-in and drops the field, and number collision drops both.
    if (!m_isEmailCollision) {
        UIView_OrvantaLibrary::removeFromSuperview(m_signInButton);
    }
    if (!m_isEditable || m_isEmailCollision) {
        UIView_OrvantaLibrary::removeFromSuperview(m_textfieldContainerView);
    }
}

void ORVForgotPasswordAndNumberCollisionViewController::setupTexts() {
    if (m_emailTextField) {
        m_emailTextField->setPlaceholder(text("login_email"));
        m_emailTextField->setText(m_prefilledEmail);
    }
    m_confirmButton->setTitle(text("restore_via_email"), kit::Control::Normal);
    if (m_signInButton) {
        m_signInButton->setTitle(text("sign_in"), kit::Control::Normal);
    }
    m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    if (m_isEmailCollision) {
        m_titleLabel->setText(text("error_api_duplicate_email_title"));
        // The detail text is kept in m_detailLabelOriginalText because showErrorWithMessage
        // rebuilds the label from it. Without it, each new error would pile up under the previous
        // one.
        m_detailLabelOriginalText =
            ORVAccountTexts::filled(text("error_api_duplicate_email_format_message"), {m_prefilledEmail});
    } else {
        m_titleLabel->setText(text("login_request_new_password_title"));
        m_detailLabelOriginalText = text("login_request_new_password_message");
        if (!m_isEditable) {
            // A fixed, non-editable dialog shows the prefilled e-mail on its own line under the
            // message.
            m_detailLabelOriginalText += QLatin1Char('\n') + m_prefilledEmail;
        }
    }
    m_detailLabel->setText(m_detailLabelOriginalText);
}

void ORVForgotPasswordAndNumberCollisionViewController::setupForNumberCollison() {
    QPointer<ORVForgotPasswordAndNumberCollisionViewController> self = this;
    // Wraps a member function so that the collision view's callbacks do nothing once the dialog is
    // gone.
    const auto action = [self](void (ORVForgotPasswordAndNumberCollisionViewController::*method)()) {
        return [self, method] {
            if (self) {
                (self.data()->*method)();
            }
        };
    };
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    ORVNumberCollisionView* collision = ORVNumberCollisionView::newNumberCollisionViewWithEmail(
        m_maskedEmail, m_number, this, action(&Dialog::showForgotPasswordView),
        action(&Dialog::verifyAndResetNumber), action(&Dialog::closeView),
        m_isInRegistration ? QStringLiteral("create_new_account") : QStringLiteral("claim_number"));
    // If the collision view cannot be made, the forgot-password box stays visible as the only
    // face.
    if (!collision) {
        return;
    }
    m_numberCollisionView = collision;
    fillContainerWith(collision);
    collision->show();
    // The collision view becomes the front face, and the forgot-password box stays hidden until a
    // flip brings it forward.
    m_modalView->hide();
}

void ORVForgotPasswordAndNumberCollisionViewController::fillContainerWith(QWidget* face) {
    face->setParent(m_containerView);
    face->setGeometry(m_containerView->rect());
    // The filter lets every face in the container follow later resizes of the container.
    m_containerView->installEventFilter(this);
}

bool ORVForgotPasswordAndNumberCollisionViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_containerView) {
        for (QWidget* face : {static_cast<QWidget*>(m_numberCollisionView.data()),
                              static_cast<QWidget*>(m_userDoesNotExistView.data())}) {
            if (face) {
                face->setGeometry(m_containerView->rect());
            }
        }
    }
    // The event is always passed on, so resizing is never swallowed here.
    return ORVModalViewController::eventFilter(watched, event);
}

void ORVForgotPasswordAndNumberCollisionViewController::animateModalViewHidden(bool hidden) {
    QPointer<ORVForgotPasswordAndNumberCollisionViewController> self = this;
    // hidden = true flips in from the left, back to the collision view. false flips in from the
    // right, to the forgot-password box. After the flip, the box and the collision view always
    // have opposite visibility.
    kit::FlipTransition::transitionWithView(m_containerView,
                                            hidden ? kit::FlipTransition::Direction::FromLeft
                                                   : kit::FlipTransition::Direction::FromRight,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, [self, hidden] {
                                                self->m_modalView->setHidden(hidden);
                                                if (self->m_numberCollisionView) {
                                                    self->m_numberCollisionView->setHidden(!hidden);
                                                }
                                            });
}

void ORVForgotPasswordAndNumberCollisionViewController::showForgotPasswordView() {
    animateModalViewHidden(false);
}

void ORVForgotPasswordAndNumberCollisionViewController::changeBackToNumberCollisionView() {
    animateModalViewHidden(true);
}

// ---- the request ----

void ORVForgotPasswordAndNumberCollisionViewController::didTouchConfirmButton(QObject*) {
    requestPasswordIfInputIsValid();
}

bool ORVForgotPasswordAndNumberCollisionViewController::textFieldShouldReturn(kit::TextField&) {
    // Ends editing first so the keyboard closes before the request starts. Returning false
    // declines the field's default return handling.
    kit::FirstResponder::endEditing(view(), true);
    requestPasswordIfInputIsValid();
    return false;
}

void ORVForgotPasswordAndNumberCollisionViewController::textFieldDidChange(ORVTextField& textField) {
    // Any shown field error is cleared as soon as the user types.
    textField.clearError();
}

void ORVForgotPasswordAndNumberCollisionViewController::requestPasswordIfInputIsValid() {
    // A non-empty masked e-mail only exists in the number-collision flow. There the lower-cased
    // phone number is sent, and the masked e-mail is what gets reported later.
    if (!m_maskedEmail.isEmpty()) {
        requestPasswordWithParams(QJsonObject{{QStringLiteral("PhoneNumber"), m_number.toLower()}},
                                  m_maskedEmail);
        return;
    }
    // An editable dialog reads the field, and any other dialog uses the prefilled e-mail. An
    // invalid address shows an error and sends no request.
    const QString email = m_isEditable && m_emailTextField ? m_emailTextField->text() : m_prefilledEmail;
    if (!NSString_OrvantaLibrary::isValidEmail(email)) {
        showErrorWithMessage(text("email_format_error"));
        return;
    }
    requestPasswordWithParams(QJsonObject{{QStringLiteral("Email"), email}}, email);
}

void ORVForgotPasswordAndNumberCollisionViewController::requestPasswordWithParams(const QJsonObject& params,
                                                                                  const QString& email) {
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view(), true);
    // The overlay removes itself when hidden. The QPointer protects against the overlay having
    // already gone when a callback fires.
    hud->setRemoveFromSuperViewOnHide(true);
    const QPointer<kit::ProgressHUD> shownHud = hud;
    QPointer<ORVForgotPasswordAndNumberCollisionViewController> self = this;
    // The flow is copied by value so the analytics call still knows it even if the dialog has been
    // destroyed.
    const bool byNumber = m_isNumberCollision;
    OrvantaAPIClient::sharedClient().forgotPasswordWithParams(
        params,
        [self, shownHud, email, byNumber] {
            if (shownHud) {
                shownHud->hide(true);
            }
            if (self) {
                self->showSuccessViewForEmailAndDismissAfterTime(email);
            }
            ORVGoogleAnalyticsHelper::sendScreenName(byNumber
                                                         ? QStringLiteral("Glömt lösenord: Skickat (nummer)")
                                                         : QStringLiteral("Glömt lösenord: Skickat (mail)"),
                                                     false);
        },
        [self, shownHud, email](kit::HTTPRequestOperation& operation,
                                const std::optional<kit::Error>& error) {
            if (shownHud) {
                shownHud->hide(true);
            }
            if (self) {
                // The server's warning is lower-cased before it is compared with
                // InvalidUserWarning. A match flips to the user-does-not-exist view, and any other
                // failure shows its message in the dialog. The analytics event is sent either way.
                if (ORVErrorMessageHelper::warningStringFromResponse(operation.response()).toLower() ==
                    InvalidUserWarning) {
                    self->showUserDoesNotExistViewForEmail(email);
                } else {
                    self->showErrorWithMessage(
                        ORVErrorMessageHelper::errorMessageHelperForResponse(operation.response(), error)
                            .message());
                }
            }
            ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Glömt lösenord: Felmeddelande"), false);
        });
}

void ORVForgotPasswordAndNumberCollisionViewController::showSuccessViewForEmailAndDismissAfterTime(
    const QString& email) {
    // Storing a non-null e-mail here is what later makes closeView tell the delegate about the
    // success.
    m_requestPasswordSuccessEmail = email;
    std::unique_ptr<ORVSuccessView> made = ORVSuccessView::newSuccessViewWithTitle(
        ORVAccountTexts::filled(text("forgot_password_mail_sent_to_x"), {email}));
    // Any earlier timer is replaced, so only one auto-close is ever pending. The timer is set
    // before the view check, so the dialog still closes even if no success view can be made.
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    m_removeSuccessViewTimer =
        kit::Scheduler::shared().after(kCloseAfterSuccessSeconds, this, [this] { closeView(); });
    if (!made) {
        return;
    }
    // Ownership leaves the unique_ptr here and passes to a Qt parent, either in the completion
    // below or in the fallback at the end of this method.
    ORVSuccessView* success = made.release();
    m_successView = success;
    QPointer<ORVForgotPasswordAndNumberCollisionViewController> self = this;
    QPointer<ORVSuccessView> shown = success;
    // While the collision view is in front with the box hidden, null is passed instead of the
    // hidden box.
    kit::View* box = m_modalView->isHidden() && m_numberCollisionView ? nullptr : m_modalView.data();
    ORVAnimationHelper::moveViewToBottom(box, [self, shown] {
        if (!self || !shown) {
            return;
        }
        kit::GestureRecognizer::addGestureRecognizer(
            shown, new kit::TapGestureRecognizer(self, [self](kit::GestureRecognizer&) {
                if (self) {
                    self->closeView();
                }
            }));
        shown->setParent(self->view());
        shown->setGeometry(self->view()->rect());
        shown->show();
        shown->raise();
        shown->animateSuccessView();
    });
    // If the completion has not parented the view yet, it is parented to the dialog's view and
    // kept hidden, so it has an owner until the completion shows it.
    if (!success->parent()) {
        success->setParent(view());
        success->hide();
    }
}

void ORVForgotPasswordAndNumberCollisionViewController::showErrorWithMessage(const QString& message) {
    // A non-editable dialog has no field to mark, so the message is shown in an alert instead.
    if (!m_isEditable) {
        UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(message, text("ok"));
        return;
    }
    kit::TextAttributes error;
    error.foregroundColor = ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError);
    // The detail is rebuilt from the original text each time: original, a blank line, then the
    // message in the error colour.
    kit::AttributedString detail(m_detailLabelOriginalText + QStringLiteral("\n\n"));
    detail.append(message, error);
    if (m_emailTextField) {
        m_emailTextField->displayErrorAndBecomeFirstResponder();
    }
    kit::AnimationOptions options;
    options.duration = kErrorSeconds;
    kit::animateLayoutChange(view(), options, [this, detail] { m_detailLabel->setAttributedText(detail); });
}

void ORVForgotPasswordAndNumberCollisionViewController::showUserDoesNotExistViewForEmail(
    const QString& email) {
    kit::FirstResponder::endEditing(view(), true);
    // This e-mail is what closeViewAndTellDelegateUserWantsToRegisterEmail reports later.
    m_userDoesNotExistEmail = email;
    QPointer<ORVForgotPasswordAndNumberCollisionViewController> self = this;
    ORVUserDoesNotExistView* missing = ORVUserDoesNotExistView::newUserDoesNotExistViewForEmail(
        email, this,
        [self] {
            if (self) {
                self->closeViewAndTellDelegateUserWantsToRegisterEmail();
            }
        },
        [self] {
            if (self) {
                self->closeView();
            }
        });
    if (!missing) {
        return;
    }
    m_userDoesNotExistView = missing;
    QPointer<ORVUserDoesNotExistView> shown = missing;
    // Both earlier faces are hidden whichever one was in front, and the new view then fills the
    // container.
    kit::FlipTransition::transitionWithView(m_containerView, kit::FlipTransition::Direction::FromRight,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, [self, shown] {
                                                self->m_modalView->hide();
                                                if (self->m_numberCollisionView) {
                                                    self->m_numberCollisionView->hide();
                                                }
                                                self->fillContainerWith(shown);
                                                shown->show();
                                            });
}

// ---- closing ----

QString ORVForgotPasswordAndNumberCollisionViewController::reported(const QString& email) const {
    // A masked e-mail is reported as an empty but non-null string, so the delegate is still told.
    // Example: a number-collision success stores the masked e-mail, and closeView then passes ""
    // to the delegate.
    return !m_maskedEmail.isEmpty() && m_maskedEmail == email ? QString(QLatin1String("")) : email;
}

void ORVForgotPasswordAndNumberCollisionViewController::dismissTelling(std::function<void()> tell) {
    // The timer, a tap on the success view and the buttons can all close the dialog. Only the
    // first call dismisses it and later calls are ignored.
    if (m_isClosing) {
        return;
    }
    m_isClosing = true;
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    dismissViewController(true, std::move(tell));
}

void ORVForgotPasswordAndNumberCollisionViewController::closeView() {
    // Everything the callback needs is copied first because it runs after the dismissal. A null
    // e-mail means nothing succeeded, so cancelling before any request dismisses without telling
    // the delegate.
    const QString email = m_requestPasswordSuccessEmail;
    const QString told = reported(email);
    std::weak_ptr<ORVForgotPasswordDelegate> delegate = m_forgotPasswordDelegate;
    dismissTelling([email, told, delegate] {
        if (email.isNull()) {
            return;
        }
        if (const auto watcher = delegate.lock()) {
            watcher->successfullyRequestedPasswordForEmail(told);
        }
    });
}

void ORVForgotPasswordAndNumberCollisionViewController::closeViewAndTellDelegateUserWantsToRegisterEmail() {
    const QString email = m_userDoesNotExistEmail;
    const QString told = reported(email);
    std::weak_ptr<ORVForgotPasswordDelegate> delegate = m_forgotPasswordDelegate;
    dismissTelling([email, told, delegate] {
        if (email.isNull()) {
            return;
        }
        if (const auto watcher = delegate.lock()) {
            watcher->userWantsToRegisterEmail(told);
        }
    });
}

void ORVForgotPasswordAndNumberCollisionViewController::didTouchSignInButton(QObject*) {
    // A null prefilled e-mail becomes empty but non-null, so closeView still tells the delegate.
    m_requestPasswordSuccessEmail = m_prefilledEmail.isNull() ? QString(QLatin1String("")) : m_prefilledEmail;
    closeView();
}

void ORVForgotPasswordAndNumberCollisionViewController::didTouchCancelButton(QObject*) {
    // Cancelling while the forgot-password box is in front in the number-collision flow flips back
    // to the collision view instead of closing.
    if (m_isNumberCollision && m_numberCollisionView && m_numberCollisionView->isHidden()) {
        changeBackToNumberCollisionView();
        return;
    }
    closeView();
}

void ORVForgotPasswordAndNumberCollisionViewController::verifyAndResetNumber() {
    auto self =
        std::static_pointer_cast<ORVForgotPasswordAndNumberCollisionViewController>(shared_from_this());
    // The controller is passed to the SMS screen as its delegate through another aliasing
    // shared_ptr, which is why it must be owned by a shared pointer.
    presentViewController(
        ORVSMSValidationViewController::smsControllerWrappedInNavigationControllerWithDelegate(
            std::shared_ptr<ORVSMSValidationViewControllerDelegate>(self, this), m_number, false, true,
            m_isInRegistration),
        true);
}

void ORVForgotPasswordAndNumberCollisionViewController::smsCodeVerified() {
    std::weak_ptr<ORVNumberCollisionDelegate> delegate = m_numberCollisionDelegate;
    // After verification only the collision delegate is told. The forgot-password delegate hears
    // nothing.
    dismissTelling([delegate] {
        if (const auto watcher = delegate.lock()) {
            watcher->forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber();
        }
    });
}
