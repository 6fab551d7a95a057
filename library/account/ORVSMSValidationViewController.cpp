/*
 * Drives the code-entry screen. After loading, it binds the layout outlets and creates a zero-size
 * number-pad field that carries keyboard input into the pincode view; it sends a code request when
 * it first appears. Typed or pasted digits go through textFieldShouldChangeCharactersInRange to
 * the pincode view, and checking happens in validateCode, the ORVPincodeDelegate entry. A success
 * sets m_codeWasValidated and shows the overlay, and a wrong code shows the error.
 * updateSuccessView chooses between a timed close and a manual one. Every close goes through
 * closeButtonTouched, which uses m_isClosing so the delegate is told at most once.
 */
#include "account/ORVSMSValidationViewController.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVPincodeView.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationInfo.h"
#include "account/ORVSMSValidationViewControllerDelegate.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/views/ORVSuccessOverlay.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/net/PassengerChanges.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"

#include <QCoreApplication>
#include <QLayout>

namespace {

// setScreenName uses the second name for the claim flow and this one otherwise.
const QString kScreenName = QStringLiteral("SMS Validering");
const QString kClaimScreenName = QStringLiteral("SMS Validering : ClaimNumber");
const QString kOK = QStringLiteral("OK");
// Phones whose ORVAppUtil::screenHeight is below this value get the tighter spacing in
// adaptToSmallScreens; tablets never do.
constexpr qint64 kSmallScreenHeight = 568;
constexpr qreal kSmallScreenSpace = 8;
// Space between the success title's bottom edge and the thin line drawn in updateSuccessView.
constexpr int kHairlineGap = 24;

using ORVAccountTexts::text;

/// Exactly four ASCII digits.
bool isDigits(const QString& text) {
    // True for any non-empty run of '0'–'9', whatever its length. An empty string is false, and so
    // is "1a".
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
}

bool isCode(const QString& code) {
    // The length check comes first: "12345" and "123" fail, "0420" passes.
    return code.size() == ORVSMSValidationViewController::kCodeLength && isDigits(code);
}

// One colour shared by the description, the error and the help title.
QColor readable() {
    return ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
}

} // namespace

// The validation controller gets the reclaim flag, and the record is created here, so its creation
// time is when the screen was built. That time starts the quick-verification window.
ORVSMSValidationViewController::ORVSMSValidationViewController(
    std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate, QString number,
    bool showPayInCarAlternativeIfAvailable, bool isUsedToReclaimNumber, bool isInRegistration)
    : m_delegate(std::move(delegate)), m_smsValidationController(isUsedToReclaimNumber),
      m_smsValidationInfo(ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber(number)),
      m_isUsedToClaimNumber(isUsedToReclaimNumber), m_isInRegistration(isInRegistration),
      m_showPayInCarAlternativeIfAvailable(showPayInCarAlternativeIfAvailable) {}

// Cancels any pending auto-close, whose lambda captures this, and detaches the carrier field from
// this object before it is destroyed.
ORVSMSValidationViewController::~ORVSMSValidationViewController() {
    kit::Scheduler::shared().cancel(m_dismissViewTimer);
    if (m_hiddenTextField) {
        m_hiddenTextField->setDelegate({});
    }
}

std::shared_ptr<ORVNavigationViewController>
ORVSMSValidationViewController::smsControllerWrappedInNavigationControllerWithDelegate(
    const std::weak_ptr<ORVSMSValidationViewControllerDelegate>& delegate, const QString& number,
    bool showPayInCarAlternativeIfAvailable, bool isUsedToReclaimNumber, bool isInRegistration) {
    const auto screen = kit::makeShared<ORVSMSValidationViewController>(
        delegate, number, showPayInCarAlternativeIfAvailable, isUsedToReclaimNumber, isInRegistration);
    return kit::makeShared<ORVNavigationViewController>(screen);
}

QString ORVSMSValidationViewController::number() const {
    return m_smsValidationInfo->phoneNumber();
}

// Outlets are bound first so every later step can find its views. Each step null-checks because a
// layout may lack an outlet.
void ORVSMSValidationViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets(
            {{"containerView", m_containerView},
             {"descriptionTextLabel", m_descriptionTextLabel},
             {"errorTextLabel", m_errorTextLabel},
             {"pincodeView", m_pincodeView},
             {"helpButton", m_helpButton},
             {"successImageView", m_successImageView},
             {"successTitleLabel", m_successTitleLabel},
             {"successDetailLabel", m_successDetailLabel},
             {"successActionButton", m_successActionButton},
             {"successModalView", m_successModalView},
             {"successContainerView", m_successContainerView},
             {"spaceBetweenTopAndTitleLabelConstraint", m_spaceBetweenTopAndTitleLabelConstraint},
             {"spaceBetweenPincodeAndTitleLabelConstraint", m_spaceBetweenPincodeAndTitleLabelConstraint},
             {"spaceBetweenPincodeAndError", m_spaceBetweenPincodeAndError},
             {"spaceBetweenErrorAndHelpButton", m_spaceBetweenErrorAndHelpButton}});
    }
    // shared_from_this requires that the controller is already owned by a shared_ptr, as it is
    // through makeShared in the factory.
    auto self = std::static_pointer_cast<ORVSMSValidationViewController>(shared_from_this());

    // The keyboard carrier: a zero-size field that holds the focus and the number pad.
    auto* carrier = new kit::TextField(view());
    // At zero size the field is invisible but can still hold focus and raise the number pad.
    carrier->setGeometry(0, 0, 0, 0);
    carrier->setKeyboardType(kit::TextInputTraits::KeyboardType::NumberPad);
    // The aliasing constructor points at the delegate base while sharing the controller's
    // ownership.
    carrier->setDelegate(std::shared_ptr<kit::TextFieldDelegate>(self, this));
    carrier->show();
    m_hiddenTextField = carrier;

    localizeView();
    setLeftNavigationItemToDismiss();
    if (m_errorTextLabel) {
        m_errorTextLabel->hide();
        m_errorTextLabel->setTextColor(readable());
        // Keeps the label's own pixel size when it has one; otherwise uses kDescriptionPointSize
        // (15).
        m_errorTextLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize,
                                                     m_errorTextLabel->font().pixelSize() > 0
                                                         ? m_errorTextLabel->font().pixelSize()
                                                         : kDescriptionPointSize));
    }
    if (m_pincodeView) {
        m_pincodeView->setDelegate(std::shared_ptr<ORVPincodeDelegate>(self, this));
    }
    // Can only happen after the carrier exists, because showKeyboard focuses m_hiddenTextField.
    showKeyboard();
    if (m_descriptionTextLabel) {
        m_descriptionTextLabel->setTextColor(readable());
    }
    setupSuccessView();
    adaptToSmallScreens();
    if (m_containerView) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_containerView,
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { showKeyboard(); }));
    }
    ORVDialogButtons::onTouch(m_helpButton, this, [this](QObject* sender) { helpButtonTouched(sender); });
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::DidBecomeActiveNotification,
        [this](const kit::Notification&) { showKeyboard(); });
    // What a verified code was asked for goes on when the application ends while the success
    // view shows: the screen closes at once, within the end.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::WillTerminateNotification,
        [this](const kit::Notification&) { closeWhereTheVerificationGoesOn(); });
    // Registers this screen with the application delegate.
    if (ORVAppDelegate* appDelegate = ORVAppDelegate::sharedAppDelegate()) {
        appDelegate->setSmsValidationViewController(self);
    }
}

void ORVSMSValidationViewController::localizeView() {
    setTitle(text("verify"));
    // The claim flow reports kClaimScreenName; every other flow reports kScreenName.
    setScreenName(m_isUsedToClaimNumber ? kClaimScreenName : kScreenName);
    if (m_errorTextLabel) {
        m_errorTextLabel->setText(text("validation_code_body"));
    }
    if (m_helpButton) {
        kit::TextAttributes look;
        look.font = ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kHelpPointSize);
        look.foregroundColor = readable();
        look.underline = true;
        m_helpButton->setAttributedTitle(kit::AttributedString(text("need_help"), look),
                                         kit::Control::Normal);
    }
    setupDescriptionTextLabel();
    if (m_successTitleLabel) {
        m_successTitleLabel->setText(text("number_is_validated_title"));
    }
    if (m_successDetailLabel) {
        m_successDetailLabel->setText(text("number_is_validated_detail"));
    }
}

void ORVSMSValidationViewController::setupDescriptionTextLabel() {
    if (!m_descriptionTextLabel) {
        return;
    }
    // Default text keys for ordinary validation. The claim flow picks its register or edit variant
    // from m_isInRegistration.
    const char* header = "validation_phone_number_header";
    const char* body = "validation_phone_number_body";
    if (m_isUsedToClaimNumber) {
        header = m_isInRegistration ? "register_claim_phone_number_header" : "edit_claim_phone_number_header";
        body = m_isInRegistration ? "register_claim_phone_number_body" : "edit_claim_phone_number_body";
    }
    kit::TextAttributes bold;
    bold.font = ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kDescriptionPointSize);
    bold.foregroundColor = readable();
    kit::TextAttributes regular;
    regular.font = ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kDescriptionPointSize);
    regular.foregroundColor = readable();
    kit::AttributedString description(text(header), bold);
    // A bold header, one space, then the body in regular weight with the phone number filled in.
    description.append(QLatin1Char(' ') + ORVAccountTexts::filled(text(body), {number()}), regular);
    m_descriptionTextLabel->setAttributedText(description);
}

void ORVSMSValidationViewController::setupSuccessView() {
    // Registers dismissSuccessView as the overlay's dismiss action before checking the container,
    // so the setup call runs even when it is absent.
    ORVSuccessOverlay::setup(m_successContainerView, m_successModalView, m_successImageView, this,
                             [this] { dismissSuccessView(); });
    if (!m_successContainerView) {
        return;
    }
    if (m_successActionButton) {
        m_successActionButton->setTitle(kOK, kit::Control::Normal);
        ORVDialogButtons::onTouch(m_successActionButton, this,
                                  [this](QObject* sender) { dismissSuccessViewButtonTouched(sender); });
    }
    // The success container covers the whole screen.
    m_successContainerView->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                                        static_cast<int>(ORVAppUtil::screenHeight()));
}

void ORVSMSValidationViewController::adaptToSmallScreens() {
    // Example: a height of 480 on a phone is tightened; 568 or more, or any tablet, is left as
    // laid out.
    if (kit::DeviceProfile::current().isTablet() || ORVAppUtil::screenHeight() >= kSmallScreenHeight) {
        return;
    }
    for (kit::LayoutConstraint* constraint : {m_spaceBetweenTopAndTitleLabelConstraint.data(),
                                              m_spaceBetweenPincodeAndTitleLabelConstraint.data()}) {
        if (constraint) {
            // Both top spacings shrink to 8.
            constraint->setConstant(kSmallScreenSpace);
        }
    }
    // A wrong code's two-line error must leave "Need help?" above the number pad.
    for (kit::LayoutConstraint* constraint :
         {m_spaceBetweenPincodeAndError.data(), m_spaceBetweenErrorAndHelpButton.data()}) {
        if (constraint) {
            constraint->setConstant(0);
        }
    }
}

void ORVSMSValidationViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewController::viewDidAppear(animated);
    // A failed request that did not exceed the quota leaves the flag false, so the next appearance
    // tries again.
    if (!m_hasSentCodeRequest) {
        requestCode();
    }
    // The keyboard is not raised over the success view.
    if (!m_isShowingSuccessView) {
        showKeyboard();
    }
}

void ORVSMSValidationViewController::requestCode() {
    // The QPointer skips the flag update if the screen is gone. The captured record is the one
    // current when the request was made, so a reply still updates it even after the help dialog
    // has swapped in another record.
    QPointer<ORVSMSValidationViewController> self = this;
    const std::shared_ptr<ORVSMSValidationInfo> info = m_smsValidationInfo;
    hideErrorTextLabel(); // a new code is on its way: the old code's error no longer holds
    m_smsValidationController.sendCodeRequestForNumber(
        info->phoneNumber(), view(),
        [self, info](const QJsonValue& responseObject) {
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (self) {
                self->m_hasSentCodeRequest = true;
            }
        },
        [self, info](const QJsonValue& responseObject, bool quotaExceeded) {
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (self && quotaExceeded) {
                self->m_hasSentCodeRequest = true;
            }
        });
    // Runs after the request has started, so the progress overlay it shows, if any, can be found
    // on view().
    keepProgressClearOfTheCode();
}

void ORVSMSValidationViewController::showKeyboard() {
    if (m_hiddenTextField) {
        m_hiddenTextField->becomeFirstResponder();
    }
}

// Only digits enter: a key each, or pasted digits. A pasted whole code starts a new code from its
// first four digits (so a long paste asks for one verification, not one per four digits); fewer
// digits go on from the current box, as if typed.
bool ORVSMSValidationViewController::textFieldShouldChangeCharactersInRange(kit::TextField&, kit::TextRange,
                                                                            const QString& replacement) {
    // An empty replacement is a deletion. Any non-digit rejects the whole change and leaves the
    // field as it was.
    if (!replacement.isEmpty() && !isDigits(replacement)) {
        return false;
    }
    // Without the pincode view the field simply accepts the digits.
    if (!m_pincodeView) {
        return true;
    }
    if (replacement.isEmpty()) {
        m_pincodeView->removeNumber();
    } else if (replacement.size() == 1) {
        // '7'.digitValue() gives 7.
        m_pincodeView->enterNumber(replacement.front().digitValue());
    } else {
        m_pincodeView->enterCode(replacement);
    }
    return true;
}

void ORVSMSValidationViewController::didReceiveSMSCodeViaURL(const QString& code) {
    setCodeThenValidate(code);
}

void ORVSMSValidationViewController::setCodeThenValidate(const QString& code) {
    // Binds the outlets even if the link arrives before the screen has appeared.
    loadViewIfNeeded();
    if (m_pincodeView) {
        m_pincodeView->setCode(code);
    }
    // Goes through validateCode's own format check, so a malformed code is shown but never sent.
    validateCode(code);
}

void ORVSMSValidationViewController::validateCode(const QString& code) {
    // After a success, further codes are ignored, so at most one validation can succeed.
    if (!isCode(code) || m_codeWasValidated) {
        return;
    }
    QPointer<ORVSMSValidationViewController> self = this;
    hideErrorTextLabel();
    m_smsValidationController.validateCode(
        code, number(), view(),
        [self] {
            if (self) {
                self->m_codeWasValidated = true;
                self->showSuccessView();
            }
        },
        [self](bool wrongCode) {
            // Only a wrong code marks the boxes and shows the error; other failures change nothing
            // here.
            if (!self || !wrongCode) {
                return;
            }
            if (self->m_pincodeView) {
                self->m_pincodeView->invalidCode();
            }
            self->displayErrorTextLabelAnimated(true);
        });
    keepProgressClearOfTheCode();
}

// The overlay of a request just made leaves the code's digits, the number they were sent to and
// "Need help?" in sight, in that order of need.
void ORVSMSValidationViewController::keepProgressClearOfTheCode() {
    if (kit::ProgressHUD* progress = kit::ProgressHUD::HUDForView(view())) {
        progress->keepBoxClearOf({m_pincodeView, m_descriptionTextLabel, m_helpButton});
    }
}

// The rings lose a wrong code's red together with its error.
void ORVSMSValidationViewController::hideErrorTextLabel() {
    if (m_errorTextLabel) {
        // Stops a running fade-in that would otherwise bring the label back after it is hidden.
        kit::Animator::shared().cancelAll(m_errorTextLabel);
        m_errorTextLabel->hide();
    }
    if (m_pincodeView) {
        m_pincodeView->clearErrorStyle();
    }
}

void ORVSMSValidationViewController::displayErrorTextLabelAnimated(bool animated) {
    // An error already on screen is left alone, so it does not flash again.
    if (!m_errorTextLabel || !m_errorTextLabel->isHidden()) {
        return;
    }
    // Fades from 0 to 1 over kErrorFadeSeconds (0.3 s), or at once when not animated.
    m_errorTextLabel->setAlpha(0);
    m_errorTextLabel->show();
    kit::AnimationOptions options;
    options.duration = animated ? kErrorFadeSeconds : 0;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_errorTextLabel, 1)});
}

void ORVSMSValidationViewController::showSuccessView() {
    // Set first so closeWhereTheVerificationGoesOn and viewDidAppear see the success view.
    m_isShowingSuccessView = true;
    // Chooses the layout and the timer before the overlay is presented.
    updateSuccessView();
    kit::FirstResponder::endEditing(view(), true);
    const auto navigation = navigationController();
    // Covers the navigation controller's view when there is one, so the bar is covered too.
    ORVSuccessOverlay::present(m_successContainerView, m_successModalView,
                               navigation ? navigation->view() : view(), this);
    if (kit::PassengerChanges::isEnding()) {
        // The code was accepted as the application ends (its check is waited for).
        closeWhereTheVerificationGoesOn();
    }
}

void ORVSMSValidationViewController::closeWhereTheVerificationGoesOn() {
    // Does nothing before success or once the quick window has passed, since such a close would
    // tell the delegate nothing.
    if (m_isShowingSuccessView && !m_timeoutDontBookOnDismiss) {
        closeButtonTouched(nullptr);
    }
}

void ORVSMSValidationViewController::updateSuccessView() {
    // Counted from the current record's creation. A record handed back by the help dialog was
    // created when it was copied, which restarts the window.
    const double elapsed =
        static_cast<double>(m_smsValidationInfo->timeOfCreation().msecsTo(kit::Clock::now())) / 1000.0;
    // Example: verified 120 s after creation gives the quick path; 700 s gives the manual path.
    // Without a delegate the quick path is always taken. Any earlier timer is cancelled so only
    // one close is pending.
    if (elapsed < kQuickVerificationSeconds || !m_delegate.lock()) {
        UIView_OrvantaLibrary::removeFromSuperview(m_successDetailLabel);
        UIView_OrvantaLibrary::removeFromSuperview(m_successActionButton);
        kit::Scheduler::shared().cancel(m_dismissViewTimer);
        m_dismissViewTimer = kit::Scheduler::shared().after(kAutomaticCloseSeconds, this,
                                                            [this] { closeButtonTouched(nullptr); });
        return;
    }
    // On this path closing sends no smsCodeVerified, and closeWhereTheVerificationGoesOn no longer
    // closes.
    m_timeoutDontBookOnDismiss = true;
    if (m_successModalView && m_successTitleLabel) {
        // Flushes pending layout so the title's geometry is current before the line is placed.
        QCoreApplication::sendPostedEvents(m_successModalView, QEvent::LayoutRequest);
        if (m_successModalView->layout()) {
            m_successModalView->layout()->activate();
        }
        // QRect::bottom() is top + height - 1, hence the +1. A title at y 40 with height 30 has a
        // bottom of 69, so the line sits at 94.
        const int y = m_successTitleLabel->geometry().bottom() + 1 + kHairlineGap;
        ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(
            QPointF(0, y), QPointF(static_cast<qreal>(ORVAppUtil::screenWidth()), y), m_successModalView);
    }
}

void ORVSMSValidationViewController::dismissSuccessViewButtonTouched(QObject* sender) {
    closeButtonTouched(sender);
}

void ORVSMSValidationViewController::dismissSuccessView() {
    closeButtonTouched(nullptr);
}

void ORVSMSValidationViewController::closeButtonTouched(QObject*) {
    // The timer, OK, the overlay, the help dialog and termination can all call this; only the
    // first call dismisses.
    if (m_isClosing) {
        return;
    }
    m_isClosing = true;
    kit::Scheduler::shared().cancel(m_dismissViewTimer);
    // Decided before dismissal, from the flags as they stand now.
    const bool tell = m_codeWasValidated && !m_timeoutDontBookOnDismiss;
    // A weak copy is used because the completion runs after dismissal, when the delegate may be
    // gone.
    std::weak_ptr<ORVSMSValidationViewControllerDelegate> delegate = m_delegate;
    dismissViewController(true, [tell, delegate] {
        if (const auto strong = delegate.lock(); strong && tell) {
            strong->smsCodeVerified();
        }
    });
}

void ORVSMSValidationViewController::helpButtonTouched(QObject*) {
    // The help dialog gets a copy of the record, so its changes reach this screen only through
    // didUpdateSMSValidationInfo.
    auto self = std::static_pointer_cast<ORVSMSValidationViewController>(shared_from_this());
    const auto help =
        ORVSMSValidationHelpViewController::smsValidationHelpViewControllerWithSmsValidationInfo(
            m_smsValidationInfo->copy(), m_showPayInCarAlternativeIfAvailable, !m_isUsedToClaimNumber,
            std::shared_ptr<ORVSMSValidationHelpViewControllerDelegate>(self, this));
    presentViewController(help, true);
}

void ORVSMSValidationViewController::didUpdateSMSValidationInfo(
    const std::shared_ptr<ORVSMSValidationInfo>& info) {
    // A null record is ignored, so m_smsValidationInfo is never null.
    if (!info) {
        return;
    }
    // The description is redrawn in case the number changed.
    m_smsValidationInfo = info;
    setupDescriptionTextLabel();
}

void ORVSMSValidationViewController::didRequestNewCode() {
    // The dialog already sent a code, so viewDidAppear will not send another when this screen
    // shows again.
    m_hasSentCodeRequest = true;
}

void ORVSMSValidationViewController::didSelectPayInCarAlternative() {
    if (const auto delegate = m_delegate.lock()) {
        // The delegate hears about paying in the car before closing; closeButtonTouched then tells
        // smsCodeVerified only after a quick verified code.
        delegate->didSelectPayInCarAlternative();
    }
    closeButtonTouched(nullptr);
}
