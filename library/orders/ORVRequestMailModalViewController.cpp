/*
 * Runs a modal dialog that asks for an email address and sends the order's receipt or details to
 * it. viewDidLoad binds the layout's outlets and wires the buttons, and setup fills in texts, the
 * field and a hidden success view. Send validates the address and calls the API client under a
 * HUD. A failure shows a message under the field. Success slides the form down, slides the success
 * view up, and starts a timer that closes the dialog. m_isClosing is the shared flag that makes
 * every late callback, animation completion and timer stop once closing has begun.
 */
#include "orders/ORVRequestMailModalViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/text/ORVTextField.h"
#include "ui/views/ORVSuccessView.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/animation/LayoutAnimation.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/TextInputTraits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace {

using ORVTexts::text;

} // namespace

ORVRequestMailModalViewController::ORVRequestMailModalViewController(qint64 orderId,
                                                                     const QString& prefilledMail,
                                                                     bool isReceipt)
    : m_orderId(orderId), m_prefilledMail(prefilledMail), m_isReceipt(isReceipt) {}

ORVRequestMailModalViewController::~ORVRequestMailModalViewController() {
    // Cancels a pending close timer so it cannot fire after the controller is gone.
    if (m_removeSuccessViewTimer) {
        kit::Scheduler::shared().cancel(*m_removeSuccessViewTimer);
    }
}

std::shared_ptr<ORVRequestMailModalViewController>
ORVRequestMailModalViewController::newRequestMailModalViewControllerForOrderId(qint64 orderId,
                                                                               const QString& prefilledMail,
                                                                               bool isReceipt) {
    // setup calls shared_from_this, which needs the controller to be owned by a shared_ptr; this
    // factory returns one.
    return kit::makeShared<ORVRequestMailModalViewController>(orderId, prefilledMail, isReceipt);
}

kit::View* ORVRequestMailModalViewController::mailModalView() const {
    // These accessors return null until prepareSuccessView has built the success view, and also
    // when it could not be built.
    return m_mailSentContainerView ? m_mailSentContainerView->successModalView() : nullptr;
}

kit::ImageView* ORVRequestMailModalViewController::mailImageView() const {
    return m_mailSentContainerView ? m_mailSentContainerView->successImage() : nullptr;
}

kit::Label* ORVRequestMailModalViewController::mailLabel() const {
    return m_mailSentContainerView ? m_mailSentContainerView->titleLabel() : nullptr;
}

// ---- building ----

void ORVRequestMailModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // Outlets are bound by name, and a name the layout lacks leaves its pointer null. That is why
    // later code checks each one before using it.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"containerView", m_containerView},
                             {"modalView", m_modalView},
                             {"titleLabel", m_titleLabel},
                             {"textField", m_textField},
                             {"errorLabel", m_errorLabel},
                             {"sendButton", m_sendButton},
                             {"cancelButton", m_cancelButton}});
    }
    // Without the container or form view, no buttons are wired and setup never runs.
    if (!m_containerView || !m_modalView) {
        return;
    }
    ORVDialogButtons::onTouch(m_sendButton, this, [this](QObject* sender) { didTouchSendButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
    setup();
}

void ORVRequestMailModalViewController::setup() {
    localizeView();
    prepareSuccessView();
    if (m_textField) {
        using Traits = kit::TextInputTraits;
        m_textField->setKeyboardType(Traits::KeyboardType::EmailAddress);
        m_textField->setAutocorrectionType(Traits::AutocorrectionType::No);
        m_textField->setAutocapitalizationType(Traits::AutocapitalizationType::None);
        m_textField->setText(m_prefilledMail);
        // An aliasing shared_ptr: it shares the controller's ownership count while pointing at its
        // ORVTextFieldDelegate base.
        auto self = std::static_pointer_cast<ORVRequestMailModalViewController>(shared_from_this());
        m_textField->setDelegate(std::shared_ptr<ORVTextFieldDelegate>(self, this));
    }
    if (m_errorLabel) {
        m_errorLabel->setTextColor(
            ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError));
        // The error line starts empty. textFieldDidChange treats an empty label as nothing to
        // clear.
        m_errorLabel->setText(QString());
    }
}

void ORVRequestMailModalViewController::localizeView() {
    if (m_titleLabel) {
        m_titleLabel->setText(text(m_isReceipt ? "send_receipt" : "send_details"));
    }
    if (m_textField) {
        m_textField->setPlaceholder(text("login_email"));
    }
    if (m_sendButton) {
        m_sendButton->setTitle(text("send"), kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    }
}

QString ORVRequestMailModalViewController::successText() const {
    return text(m_isReceipt ? "receipt_sent_to" : "confirmation_sent_to");
}

void ORVRequestMailModalViewController::prepareSuccessView() {
    // Built with an empty title, because the text depends on the address and is set in
    // showSuccessViewForEmail.
    std::unique_ptr<ORVSuccessView> made = ORVSuccessView::newSuccessViewWithTitle(QString());
    if (!made) {
        return;
    }
    // Ownership moves from the unique_ptr to the container, which becomes the view's Qt parent.
    m_mailSentContainerView = made.release();
    m_mailSentContainerView->setParent(m_containerView);
    m_mailSentContainerView->hide();
    // Sized to the whole screen and kept hidden until the form has slid away.
    m_mailSentContainerView->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                                         static_cast<int>(ORVAppUtil::screenHeight()));
    QPointer<ORVRequestMailModalViewController> self = this;
    kit::GestureRecognizer::addGestureRecognizer(
        m_mailSentContainerView, new kit::TapGestureRecognizer(this, [self](kit::GestureRecognizer&) {
            if (self) {
                self->closeView();
            }
        }));
}

void ORVRequestMailModalViewController::viewDidAppear(bool animated) {
    ORVModalViewController::viewDidAppear(animated);
    // The keyboard is not raised for a dialog that started closing before it appeared.
    if (m_textField && m_modalView && !m_isClosing) {
        m_textField->becomeFirstResponder();
    }
}

// ---- sending ----

void ORVRequestMailModalViewController::didTouchSendButton(QObject*) {
    requestEmail();
}

void ORVRequestMailModalViewController::didTouchCancelButton(QObject*) {
    closeView();
}

void ORVRequestMailModalViewController::requestEmail() {
    const QString address = m_textField ? m_textField->text() : QString();
    // An address that fails validation never reaches the network; only the format error is shown.
    if (NSString_OrvantaLibrary::isValidEmail(address)) {
        sendEmailTo(address);
        return;
    }
    showErrorText(text("email_format_error"));
}

void ORVRequestMailModalViewController::sendEmailTo(const QString& address) {
    // The HUD covers the dialog while the request runs and removes itself once hidden.
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setRemoveFromSuperViewOnHide(true);
    // Both callbacks capture QPointers, because they may run after the HUD is gone or the
    // controller is destroyed.
    const QPointer<kit::ProgressHUD> shownHud = hud;
    QPointer<ORVRequestMailModalViewController> self = this;
    OrvantaAPIClient::sharedClient().sendTripConfirmationToEmail(
        address, m_orderId,
        [self, shownHud, address] {
            // The analytics event is sent even when the dialog has already closed.
            ORVGoogleAnalyticsHelper::sendEventWithCategory(AnalyticsCategory, AnalyticsSentAction, QString(),
                                                            std::nullopt);
            if (shownHud) {
                shownHud->hide(true);
            }
            // The success view is shown only to a live dialog that has not started closing.
            if (self && !self->m_isClosing) {
                self->showSuccessViewForEmail(address);
            }
        },
        [self, shownHud](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            ORVGoogleAnalyticsHelper::sendEventWithCategory(AnalyticsCategory, AnalyticsErrorAction,
                                                            QString(), std::nullopt);
            if (shownHud) {
                shownHud->hide(true);
            }
            // Built even for a dialog that has gone: building it applies its own rules (invalid
            // credentials start the forced sign-out).
            const QString message =
                ORVErrorMessageHelper::errorMessageHelperForResponse(operation.response(), error).message();
            if (self && !self->m_isClosing) {
                self->showErrorText(message);
            }
        });
}

// ---- the error under the field ----

void ORVRequestMailModalViewController::showErrorText(const QString& message) {
    if (!m_errorLabel) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = kErrorSeconds;
    QPointer<kit::Label> label = m_errorLabel;
    // The text is set inside a layout animation, so the form's change in size as the message
    // appears or goes is animated.
    kit::animateLayoutChange(view(), options, [label, message] {
        if (label) {
            label->setText(message);
        }
    });
    if (m_textField) {
        // The field shows its error state and takes focus back so the address can be corrected.
        m_textField->displayErrorAndBecomeFirstResponder();
    }
}

void ORVRequestMailModalViewController::textFieldDidChange(ORVTextField& textField) {
    // The field's error state clears on every edit. The label is animated only when it actually
    // holds a message.
    textField.clearError();
    if (!m_errorLabel || m_errorLabel->text().isEmpty()) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = kErrorSeconds;
    QPointer<kit::Label> label = m_errorLabel;
    kit::animateLayoutChange(view(), options, [label] {
        if (label) {
            label->setText(QString());
        }
    });
}

// ---- success ----

void ORVRequestMailModalViewController::showSuccessViewForEmail(const QString& email) {
    if (!m_modalView || m_isClosing) {
        return;
    }
    if (kit::Label* label = mailLabel()) {
        // One pass over both texts: the address is shown as typed, never read as a placeholder.
        label->setText(QStringLiteral("%1 %2").arg(successText(), email));
    }
    // Ends editing and dismisses the keyboard before the form starts to move.
    kit::FirstResponder::endEditing(view(), true);
    // Settle the layout first, so that no later pass snaps the form back mid-slide.
    QCoreApplication::sendPostedEvents(view(), QEvent::LayoutRequest);
    if (view()->layout()) {
        view()->layout()->activate();
    }
    QRect below = m_modalView->geometry();
    // Target frame: the form's current frame, moved so its top sits at the view's bottom edge,
    // fully out of sight.
    below.moveTop(view()->height());
    kit::AnimationOptions options;
    options.duration = kSlideSeconds;
    options.spring = kit::Spring{kFormSlideDampingRatio, 0};
    QPointer<ORVRequestMailModalViewController> self = this;
    // The completion ignores the finished flag, so the success view follows whether or not the
    // slide ran to its end.
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(m_modalView, below)}, [self](bool) {
        if (self) {
            self->slideSuccessViewIn();
        }
    });
}

void ORVRequestMailModalViewController::slideSuccessViewIn() {
    // The form is removed once it is out of view, even when the dialog is already closing.
    UIView_OrvantaLibrary::removeFromSuperview(m_modalView);
    if (m_isClosing) {
        return;
    }
    // With no success view, the dialog goes straight to the timed close.
    if (!m_mailSentContainerView) {
        startRemoveSuccessViewTimer();
        return;
    }
    const QRect prepared(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                         static_cast<int>(ORVAppUtil::screenHeight()));
    QRect below = prepared;
    below.moveTop(view()->height());
    // Starts one view-height down, raised above the other children, and springs up to fill the
    // screen.
    m_mailSentContainerView->setGeometry(below);
    m_mailSentContainerView->show();
    m_mailSentContainerView->raise();
    kit::AnimationOptions options;
    options.duration = kSlideSeconds;
    options.spring = kit::Spring{kSuccessSlideDampingRatio, 0};
    QPointer<ORVRequestMailModalViewController> self = this;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(m_mailSentContainerView, prepared)},
                                    [self](bool) {
                                        if (self) {
                                            self->startRemoveSuccessViewTimer();
                                        }
                                    });
}

void ORVRequestMailModalViewController::startRemoveSuccessViewTimer() {
    // Ensures at most one timer, and none once closing has begun.
    if (m_isClosing || m_removeSuccessViewTimer) {
        return;
    }
    m_removeSuccessViewTimer = kit::Scheduler::shared().after(kCloseAfterSuccessSeconds, this, [this] {
        // Cleared before closeView, so closeView does not try to cancel the timer that is running
        // right now.
        m_removeSuccessViewTimer.reset();
        closeView();
    });
}

// ---- closing ----

void ORVRequestMailModalViewController::closeView() {
    if (m_isClosing) {
        return;
    }
    // Set first, so the HUD callbacks, animation completions and timer that arrive later all see
    // it and stop.
    m_isClosing = true;
    if (m_removeSuccessViewTimer) {
        kit::Scheduler::shared().cancel(*m_removeSuccessViewTimer);
        m_removeSuccessViewTimer.reset();
    }
    dismissViewController(true);
}
