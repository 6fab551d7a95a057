/*
 * Runs the help dialog shown over the SMS code screen. It binds the layout's outlets, decides once
 * which alternative rows stay, and swaps three boxes inside m_containerView: the main box
 * (m_modalView), the another-number box and the sent confirmation, using flip transitions and
 * slide animations. A repeating scheduler timer refreshes the resend row from the shared
 * ORVSMSValidationInfo; it starts when the dialog appears or the app enters the foreground, and
 * stops when the dialog disappears or the app resigns active. Code requests go through
 * m_smsValidationController. Their callbacks always update the shared record, but reach the dialog
 * only through a QPointer, and m_isClosing lets the dialog close just once.
 */
#include "account/ORVSMSValidationHelpViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVAccountTexts.h"
#include "account/ORVCellphoneTextField.h"
#include "account/ORVSMSValidationHelpViewControllerDelegate.h"
#include "account/ORVSMSValidationInfo.h"
#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "ui/extensions/ORVAnimationHelper.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <QCoreApplication>
#include <QLayout>

namespace {

using ORVAccountTexts::text;

using UIImage_OrvantaLibrary::imageOf;

// Gap in pixels between the another-number box and the left, right and bottom edges of its scroll
// view.
constexpr int kChangeBoxMargin = 16;

// Attaches a tap recognizer that runs action, with context passed to the recognizer; a null outlet
// is skipped, so callers need no check of their own.
void onTap(QWidget* view, QObject* context, std::function<void()> action) {
    if (!view) {
        return;
    }
    kit::GestureRecognizer::addGestureRecognizer(
        view, new kit::TapGestureRecognizer(
                  context, [action = std::move(action)](kit::GestureRecognizer&) { action(); }));
}

// Swaps in the brand font of the given role at the pixel size the layout gave the label. If the
// font's size was set in points, pixelSize() reports -1 and 15 is used instead. A null label is
// skipped.
void setBrandFont(kit::Label* label, QFont (OrvantaLibraryDelegate::*role)(qreal) const) {
    if (label) {
        const int size = label->font().pixelSize() > 0 ? label->font().pixelSize() : 15;
        label->setFont(ORVBrandFont::font(role, size));
    }
}

/// Lays a view out now, so that its children stand where the layout puts them.
void layoutNow(QWidget* view) {
    // Delivers a queued LayoutRequest for the view now instead of on a later event-loop turn, then
    // activates its layout, so geometry read right after this call already reflects it.
    QCoreApplication::sendPostedEvents(view, QEvent::LayoutRequest);
    if (view->layout()) {
        view->layout()->activate();
    }
}

} // namespace

// Only stores its arguments; every outlet stays null until viewDidLoad binds the layout.
ORVSMSValidationHelpViewController::ORVSMSValidationHelpViewController(
    std::shared_ptr<ORVSMSValidationInfo> info, bool showPayInCarAlternativeIfAvailable,
    bool shouldShowChangePhoneNumberAlternative,
    std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate> delegate)
    : m_smsValidationInfo(std::move(info)),
      m_shouldShowPayInCarAlternativeIfAvailable(showPayInCarAlternativeIfAvailable),
      m_shouldShowChangePhoneNumberAlternative(shouldShowChangePhoneNumberAlternative),
      m_delegate(std::move(delegate)) {}

// Both scheduled callbacks are cancelled, whether or not they are still pending, so neither can
// run once the controller is gone.
ORVSMSValidationHelpViewController::~ORVSMSValidationHelpViewController() {
    kit::Scheduler::shared().cancel(m_smsResendTimer);
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
}

// Builds the controller through kit::makeShared so that a shared_ptr owns it; the arguments reach
// the constructor unchanged.
std::shared_ptr<ORVSMSValidationHelpViewController>
ORVSMSValidationHelpViewController::smsValidationHelpViewControllerWithSmsValidationInfo(
    const std::shared_ptr<ORVSMSValidationInfo>& info, bool showPayInCarAlternativeIfAvailable,
    bool shouldShowChangePhoneNumberAlternative,
    const std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate>& delegate) {
    return kit::makeShared<ORVSMSValidationHelpViewController>(
        info, showPayInCarAlternativeIfAvailable, shouldShowChangePhoneNumberAlternative, delegate);
}

void ORVSMSValidationHelpViewController::viewDidLoad() {
    // The screen name is in place before the base class's viewDidLoad runs.
    setScreenName(ScreenName);
    ORVModalViewController::viewDidLoad();
    // A layout that does not bind has reported why; the dialog then stays as it is.
    kit::LoadedLayout* loaded = layout();
    // The steps below use some outlets directly (containers, most labels, buttons, the text field)
    // and others only after a null check.
    if (!loaded ||
        !loaded->bindOutlets({{"containerView", m_containerView},
                              {"modalView", m_modalView},
                              {"titleLabel", m_titleLabel},
                              {"detailLabel", m_detailLabel},
                              {"sendNewSmsRow", m_sendNewSmsRow},
                              {"sendSmsLabel", m_sendSmsLabel},
                              {"timeUntilResendSmsLabel", m_timeUntilResendSmsLabel},
                              {"sendNewSmsImageView", m_sendNewSmsImageView},
                              {"changePhoneNumberView", m_changePhoneNumberView},
                              {"changePhoneNumberLabel", m_changePhoneNumberLabel},
                              {"changePhoneNumberArrowImageView", m_changePhoneNumberArrowImageView},
                              {"payInCarView", m_payInCarView},
                              {"payInCarTitleLabel", m_payInCarTitleLabel},
                              {"payInCarDescriptionLabel", m_payInCarDescriptionLabel},
                              {"payInCarArrowImageView", m_payInCarArrowImageView},
                              {"changePhoneNumberModalView", m_changePhoneNumberModalView},
                              {"changePhoneNumberTitleLabel", m_changePhoneNumberTitleLabel},
                              {"changePhoneNumberTextField", m_changePhoneNumberTextField},
                              {"cancelChangePhoneNumberButton", m_cancelChangePhoneNumberButton},
                              {"changePhoneNumberButton", m_changePhoneNumberButton},
                              {"changePhoneNumberScrollView", m_changePhoneNumberScrollView},
                              {"smsSentModalView", m_smsSentModalView},
                              {"smsSentImageView", m_smsSentImageView},
                              {"smsSentLabel", m_smsSentLabel},
                              {"changePhoneNumberContainerView", m_changePhoneNumberContainerView},
                              {"smsSentContainerView", m_smsSentContainerView}})) {
        return;
    }
    // Both alternative containers start hidden; the flip and confirmation code later move them
    // into m_containerView when they are shown.
    m_changePhoneNumberContainerView->hide();
    m_smsSentContainerView->hide();

    // Taps.
    onTap(m_changePhoneNumberView, this, [this] { showChangePhoneNumberView(); });
    onTap(m_sendNewSmsRow, this, [this] { sendNewSmsRowTapped(); });
    onTap(m_payInCarView, this, [this] { payInCarRowTapped(); });
    // Taps on the scroll view, the container and both alternative containers all go to
    // didTapOutsideView, which picks by state: drop the keyboard, flip back or close.
    onTap(m_changePhoneNumberScrollView, this, [this] { didTapOutsideView(); });
    onTap(m_containerView, this, [this] { didTapOutsideView(); });
    onTap(m_changePhoneNumberContainerView, this, [this] { didTapOutsideView(); });
    onTap(m_smsSentContainerView, this, [this] { didTapOutsideView(); });
    // The two buttons of the another-number box use touch handlers rather than tap recognizers;
    // both handlers ignore the sender.
    ORVDialogButtons::onTouch(m_changePhoneNumberButton, this,
                              [this](QObject* sender) { changePhoneNumberButtonTouched(sender); });
    ORVDialogButtons::onTouch(m_cancelChangePhoneNumberButton, this,
                              [this](QObject* sender) { cancelButtonTouched(sender); });

    // Rows, decided once.
    if (!m_shouldShowPayInCarAlternativeIfAvailable || m_smsValidationInfo->payInCarRequiresVerification()) {
        UIView_OrvantaLibrary::removeFromSuperview(m_payInCarView);
    }
    if (!m_shouldShowChangePhoneNumberAlternative) {
        UIView_OrvantaLibrary::removeFromSuperview(m_changePhoneNumberView);
    }

    setupTexts();
    m_cancelChangePhoneNumberButton->setTitle(text("cancel"), kit::Control::Normal);
    m_changePhoneNumberButton->setTitle(text("send"), kit::Control::Normal);
    m_changePhoneNumberTitleLabel->setText(text("change_mobile_number"));
    m_changePhoneNumberTextField->setPlaceholder(text("confirm_booking_hint_phone_number"));
    // This screen-sized rect sizes both alternative containers and gives the width of every
    // separator line drawn below.
    const QRect screen(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                       static_cast<int>(ORVAppUtil::screenHeight()));
    m_changePhoneNumberContainerView->setGeometry(screen);
    // The box is placed, and its layout activated, before the field's geometry is read.
    // QRect::bottom() is top + height − 1, so for a field at y 40 with height 44 the line is drawn
    // at 83 + 1 = 84, just under it.
    placeChangePhoneNumberBox();
    const qreal fieldBottom = m_changePhoneNumberTextField->geometry().bottom() + 1;
    ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(
        QPointF(0, fieldBottom), QPointF(screen.width(), fieldBottom), m_changePhoneNumberModalView);

    m_smsSentContainerView->setGeometry(screen);
    m_smsSentImageView->setImage(imageOf(ORVCircleCheckmarkImage::image()));
    m_smsSentLabel->setText(text("sms_sent"));

    // Each alternative row gets a thin line across its top edge; null outlets are skipped.
    for (kit::View* row : {m_changePhoneNumberView.data(), m_payInCarView.data()}) {
        if (row) {
            ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(QPointF(0, 0), QPointF(screen.width(), 0),
                                                                  row);
        }
    }
    // One arrow image serves the resend row and both alternative rows; the resend arrow is hidden
    // whenever the countdown label shows.
    const kit::Image arrow = imageOf(ORVArrow::thinRightArrow());
    for (kit::ImageView* image : {m_sendNewSmsImageView.data(), m_changePhoneNumberArrowImageView.data(),
                                  m_payInCarArrowImageView.data()}) {
        if (image) {
            image->setImage(arrow);
        }
    }
    using Delegate = OrvantaLibraryDelegate;
    // Titles get the semibold brand font; descriptive texts get the regular one below.
    for (kit::Label* label : {m_titleLabel.data(), m_sendSmsLabel.data(), m_changePhoneNumberLabel.data(),
                              m_payInCarTitleLabel.data(), m_smsSentLabel.data()}) {
        setBrandFont(label, &Delegate::standardSemiBoldFontWithSize);
    }
    for (kit::Label* label : {m_detailLabel.data(), m_timeUntilResendSmsLabel.data(),
                              m_payInCarDescriptionLabel.data(), m_changePhoneNumberTitleLabel.data()}) {
        setBrandFont(label, &Delegate::standardFontWithSize);
    }
    // Run once now, so the row is already correct before the first timer tick.
    updateTimeUntilResendSmsLabel();

    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // These notifications start and stop the countdown alongside the appear/disappear pair.
    center.addObserver(this, kit::Application::WillEnterForegroundNotification,
                       [this](const kit::Notification&) { setupTimer(); });
    center.addObserver(this, kit::Application::WillResignActiveNotification,
                       [this](const kit::Notification&) { removeTimer(); });
}

void ORVSMSValidationHelpViewController::setupTexts() {
    // The title has the record's current phone number filled in, so it is stale after a number
    // change until setupTexts runs again, as the quota-exceeded path does.
    m_titleLabel->setText(
        ORVAccountTexts::filled(text("sms_help_title_text"), {m_smsValidationInfo->phoneNumber()}));
    m_detailLabel->setText(text("sms_help_detail_text"));
    m_sendSmsLabel->setText(text("send_new_sms"));
    // The another-number and pay-in-car labels are set only when their outlets exist.
    if (m_changePhoneNumberLabel) {
        m_changePhoneNumberLabel->setText(text("change_mobile_number"));
    }
    if (m_payInCarTitleLabel) {
        m_payInCarTitleLabel->setText(text("payment_type_pay_in_car"));
        m_payInCarDescriptionLabel->setText(text("sms_pay_in_car_description"));
    }
}

void ORVSMSValidationHelpViewController::viewWillAppear(bool animated) {
    ORVModalViewController::viewWillAppear(animated);
    // Each appearance restarts the countdown; setupTimer removes any earlier timer first.
    setupTimer();
}

void ORVSMSValidationHelpViewController::viewWillDisappear(bool animated) {
    ORVModalViewController::viewWillDisappear(animated);
    removeTimer();
}

// ---- countdown ----

void ORVSMSValidationHelpViewController::setupTimer() {
    // Removing first keeps at most one repeating timer alive, so repeated foreground notifications
    // never stack ticks.
    removeTimer();
    m_smsResendTimer =
        kit::Scheduler::shared().every(kCountdownSeconds, this, [this] { updateTimeUntilResendSmsLabel(); });
}

void ORVSMSValidationHelpViewController::removeTimer() {
    kit::Scheduler::shared().cancel(m_smsResendTimer);
    // A handle of 0 marks "no timer", and isCountingDown relies on it.
    m_smsResendTimer = 0;
}

bool ORVSMSValidationHelpViewController::isCountingDown() const {
    // True only while a handle is held and the scheduler still has it pending; a cancelled timer
    // reads false.
    return m_smsResendTimer != 0 && kit::Scheduler::shared().isPending(m_smsResendTimer);
}

// Reads the remaining wait from the record on each tick. Above zero, the arrow hides and the label
// shows the record's localized seconds text. At zero or below, the arrow returns, the label hides
// and the timer removes itself, so no further ticks come. Without the label or the arrow outlet
// nothing changes.
void ORVSMSValidationHelpViewController::updateTimeUntilResendSmsLabel() {
    if (!m_timeUntilResendSmsLabel || !m_sendNewSmsImageView) {
        return;
    }
    const qint64 remaining = m_smsValidationInfo->secondsUntilCodeResendIsAvailable();
    if (remaining > 0) {
        m_sendNewSmsImageView->hide();
        m_timeUntilResendSmsLabel->show();
        m_timeUntilResendSmsLabel->setText(
            m_smsValidationInfo->secondsUntilResendIsAvailableLocalizedString());
        return;
    }
    m_sendNewSmsImageView->show();
    m_timeUntilResendSmsLabel->hide();
    removeTimer();
}

// ---- resend ----

void ORVSMSValidationHelpViewController::sendNewSmsRowTapped() {
    // While the wait is still running, a tap only shakes the countdown label and turns it red; no
    // request is sent.
    if (m_smsValidationInfo->secondsUntilCodeResendIsAvailable() > 0) {
        shakeSendSmsRowAndMakeTextRed();
        return;
    }
    requestNewSmsCode();
}

// Does nothing without the countdown label; otherwise it shakes the label and colours its text
// with the brand's error alert colour.
void ORVSMSValidationHelpViewController::shakeSendSmsRowAndMakeTextRed() {
    if (!m_timeUntilResendSmsLabel) {
        return;
    }
    ORVAnimationHelper::shakeView(m_timeUntilResendSmsLabel);
    m_timeUntilResendSmsLabel->setTextColor(
        ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError));
}

// Asks for a new code for the record's current number. Each callback holds the record's
// shared_ptr, so the reply reaches the record even after the dialog has closed. The dialog itself
// is held through a QPointer that is checked before any UI work. Both outcomes send the same
// analytics action, labelled success or failure.
void ORVSMSValidationHelpViewController::requestNewSmsCode() {
    QPointer<ORVSMSValidationHelpViewController> self = this;
    const std::shared_ptr<ORVSMSValidationInfo> info = m_smsValidationInfo;
    // view() is the widget that hosts the controller's progress overlay.
    m_smsValidationController.sendCodeRequestForNumber(
        info->phoneNumber(), view(),
        [self, info](const QJsonValue& responseObject) {
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (self) {
                self->changeToSmsSentView();
                self->sendEvent(QStringLiteral("fråga efter ny kod"), QStringLiteral("success"));
            }
        },
        [self, info](const QJsonValue& responseObject, bool) {
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (self) {
                self->sendEvent(QStringLiteral("fråga efter ny kod"), QStringLiteral("failure"));
            }
        });
}

// ---- another number ----

void ORVSMSValidationHelpViewController::placeChangePhoneNumberBox() {
    // Puts the another-number box at the bottom of the scroll view's content view, sized from
    // heightForWidth when the box supports it and from sizeHint otherwise. The container is laid
    // out first so the scroll view has its final size.
    kit::ScrollView* scroll = m_changePhoneNumberScrollView;
    if (!scroll || !m_changePhoneNumberModalView) {
        return;
    }
    // The box stands at the foot of its scroll view, which lifts it above the keyboard.
    layoutNow(m_changePhoneNumberContainerView);
    if (m_changePhoneNumberModalView->parentWidget() != scroll->contentView()) {
        m_changePhoneNumberModalView->setParent(scroll->contentView());
    }
    // For example, a 375×600 scroll view and a box needing 180 px give geometry (16, 600 − 16 −
    // 180 = 404, 343, 180).
    const int width = scroll->width() - 2 * kChangeBoxMargin;
    const int height = m_changePhoneNumberModalView->hasHeightForWidth()
                           ? m_changePhoneNumberModalView->heightForWidth(width)
                           : m_changePhoneNumberModalView->sizeHint().height();
    m_changePhoneNumberModalView->setGeometry(kChangeBoxMargin, scroll->height() - kChangeBoxMargin - height,
                                              width, height);
    m_changePhoneNumberModalView->show();
    // The box's own layout is activated at its new size, so the text field's geometry is final for
    // the separator line that viewDidLoad draws.
    layoutNow(m_changePhoneNumberModalView);
    scroll->setContentSize(scroll->size());
}

// Flips m_containerView from the right over kFlipSeconds. In the change block the main box hides,
// and the another-number container moves into m_containerView, fills it, and has its box placed
// again for that size. When the flip ends, the number field becomes first responder.
void ORVSMSValidationHelpViewController::showChangePhoneNumberView() {
    QPointer<ORVSMSValidationHelpViewController> self = this;
    kit::FlipTransition::transitionWithView(
        m_containerView, kit::FlipTransition::Direction::FromRight, kFlipSeconds,
        kit::AnimationCurve::EaseInOut,
        [self] {
            self->m_modalView->hide();
            self->m_changePhoneNumberContainerView->setParent(self->m_containerView);
            self->m_changePhoneNumberContainerView->setGeometry(self->m_containerView->rect());
            self->m_changePhoneNumberContainerView->show();
            self->placeChangePhoneNumberBox();
        },
        [self](bool) {
            if (self && self->m_changePhoneNumberTextField) {
                self->m_changePhoneNumberTextField->becomeFirstResponder();
            }
        });
}

void ORVSMSValidationHelpViewController::changePhoneNumberButtonTouched(QObject*) {
    // A number that is not a whole mobile number would only waste one of the passenger's codes.
    // The code goes to the number as E.164 writes it, however it was typed.
    if (m_changePhoneNumberTextField->enteredNumber().trimmed().isEmpty()) {
        m_changePhoneNumberTextField->displayErrorAndBecomeFirstResponder();
        return;
    }
    if (!m_changePhoneNumberTextField->validate()) {
        ORVAccountForms::showNumberIsNotValid(*m_changePhoneNumberTextField);
        return;
    }
    // The typed text is rewritten as E.164, and only this rewritten number is sent and later
    // stored in the record.
    const QString number =
        ORVAccountForms::e164NumberOfTypedMobileNumber(m_changePhoneNumberTextField->text());
    QPointer<ORVSMSValidationHelpViewController> self = this;
    const std::shared_ptr<ORVSMSValidationInfo> info = m_smsValidationInfo;
    // Both callbacks store the new number in the record before feeding it the reply, so the record
    // pairs the reply with its number even if the dialog is already gone.
    m_smsValidationController.sendCodeRequestForNumber(
        number, view(),
        [self, info, number](const QJsonValue& responseObject) {
            info->setPhoneNumber(number);
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (!self) {
                return;
            }
            // On success the code screen first hears didRequestNewCode, then gets the record copy
            // from changeToSmsSentView.
            if (const auto watcher = self->delegate()) {
                watcher->didRequestNewCode();
            }
            self->changeToSmsSentView();
            self->sendEvent(QStringLiteral("nytt nummer"), QStringLiteral("success"));
        },
        [self, info, number](const QJsonValue& responseObject, bool quotaExceeded) {
            info->setPhoneNumber(number);
            info->updateSmsValidationInfoWithApiResponseObject(responseObject);
            if (!self) {
                return;
            }
            // On failure the code screen gets a copy of the record at once, since no confirmation
            // view will send one.
            if (const auto watcher = self->delegate()) {
                watcher->didUpdateSMSValidationInfo(info->copy());
            }
            // A used-up quota returns to the main box with the new number in its title. It
            // restarts the countdown, shows it immediately and shakes it red, and tells the code
            // screen a code was requested. Any other failure leaves the another-number box open.
            if (quotaExceeded) {
                self->changeBackToFirstModalView();
                self->setupTexts();
                self->setupTimer();
                self->updateTimeUntilResendSmsLabel();
                self->shakeSendSmsRowAndMakeTextRed();
                if (const auto watcher = self->delegate()) {
                    watcher->didRequestNewCode();
                }
            }
            self->sendEvent(QStringLiteral("nytt nummer"), QStringLiteral("failure"));
        });
}

void ORVSMSValidationHelpViewController::cancelButtonTouched(QObject*) {
    changeBackToFirstModalViewFromChangeNumberView();
}

// If the field is editing, editing ends first and the flip back starts kBackAfterKeyboardSeconds
// (0.3 s) later; otherwise it flips at once.
void ORVSMSValidationHelpViewController::changeBackToFirstModalViewFromChangeNumberView() {
    if (m_changePhoneNumberTextField && m_changePhoneNumberTextField->isFirstResponder()) {
        kit::FirstResponder::endEditing(view(), true);
        kit::Scheduler::shared().after(kBackAfterKeyboardSeconds, this,
                                       [this] { changeBackToFirstModalView(); });
        return;
    }
    changeBackToFirstModalView();
}

void ORVSMSValidationHelpViewController::changeBackToFirstModalView() {
    // Flips in from the left: the main box shows again, and the another-number container hides and
    // is moved back under view().
    kit::FirstResponder::endEditing(view(), true);
    QPointer<ORVSMSValidationHelpViewController> self = this;
    kit::FlipTransition::transitionWithView(m_containerView, kit::FlipTransition::Direction::FromLeft,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, [self] {
                                                self->m_modalView->show();
                                                self->m_changePhoneNumberContainerView->hide();
                                                self->m_changePhoneNumberContainerView->setParent(
                                                    self->view());
                                            });
}

// ---- outside, pay in car, closing ----

void ORVSMSValidationHelpViewController::didTapOutsideView() {
    // The order of checks sets how taps behave. The first tap while typing only ends editing. A
    // tap with the main box hidden and no confirmation showing flips back. Any other tap, with the
    // main box visible or the confirmation up, closes the dialog.
    if (m_changePhoneNumberTextField && m_changePhoneNumberTextField->isFirstResponder()) {
        kit::FirstResponder::endEditing(view(), true);
        return;
    }
    if (m_modalView && m_modalView->isHidden() && !m_isShowingSmsSuccessView) {
        changeBackToFirstModalView();
        return;
    }
    closeView();
}

void ORVSMSValidationHelpViewController::payInCarRowTapped() {
    // m_isClosing makes pay in car and closeView one-shot and mutually exclusive. Both stop the
    // countdown and the confirmation's close timer before dismissing.
    if (m_isClosing) {
        return;
    }
    m_isClosing = true;
    removeTimer();
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    // The completion, which runs once the dialog has been dismissed, gets only a weak copy of the
    // delegate; analytics go first and the delegate is told last.
    std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate> delegate = m_delegate;
    dismissViewController(true, [delegate] {
        ORVGoogleAnalyticsHelper::sendEventWithCategory(ScreenName, QStringLiteral("byt till betala i bil"),
                                                        QString(), std::nullopt);
        if (const auto watcher = delegate.lock()) {
            watcher->didSelectPayInCarAlternative();
        }
    });
}

void ORVSMSValidationHelpViewController::closeView() {
    if (m_isClosing) {
        return;
    }
    m_isClosing = true;
    removeTimer();
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    dismissViewController(true);
}

// Every event of this dialog uses ScreenName as its category and carries no value.
void ORVSMSValidationHelpViewController::sendEvent(const QString& action, const QString& label) const {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(ScreenName, action, label, std::nullopt);
}

// ---- the confirmation ----

void ORVSMSValidationHelpViewController::changeToSmsSentView() {
    // Hands the code screen a copy of the record first, then ends editing. It marks the
    // confirmation as showing, so outside taps now close the dialog rather than flip back.
    if (const auto watcher = delegate()) {
        watcher->didUpdateSMSValidationInfo(m_smsValidationInfo->copy());
    }
    kit::FirstResponder::endEditing(view(), true);
    m_isShowingSmsSuccessView = true;
    // The box that slides away is whichever one is visible: the another-number box when the main
    // box is hidden, else the main box. It moves straight down until its top reaches the view's
    // bottom edge.
    kit::View* box = m_modalView->isHidden() ? m_changePhoneNumberModalView.data() : m_modalView.data();
    QRect away = box->geometry();
    away.moveTop(view()->height());
    kit::AnimationOptions down;
    down.duration = kBoxSlideSeconds;
    down.spring = kit::Spring{1.0, 0};
    QPointer<ORVSMSValidationHelpViewController> self = this;
    QPointer<kit::View> slid = box;
    // Once the slide ends, the slid box and the another-number container hide. The confirmation
    // container moves into m_containerView, fills it and is raised above its siblings. Its box is
    // laid out, moved just below the view, then sprung back up to its laid-out place.
    kit::Animator::shared().animate(down, {kit::AnimatedChange::frame(box, away)}, [self, slid](bool) {
        if (!self) {
            return;
        }
        if (slid) {
            slid->hide();
        }
        self->m_changePhoneNumberContainerView->hide();
        kit::View* sent = self->m_smsSentContainerView;
        sent->setParent(self->m_containerView);
        sent->setGeometry(self->m_containerView->rect());
        sent->show();
        sent->raise();
        layoutNow(sent);
        const QRect place = self->m_smsSentModalView->geometry();
        QRect below = place;
        below.moveTop(self->view()->height());
        self->m_smsSentModalView->setGeometry(below);
        kit::AnimationOptions up;
        up.duration = kBoxSlideSeconds;
        up.spring = kit::Spring{0.7, 0};
        kit::Animator::shared().animate(
            up, {kit::AnimatedChange::frame(self->m_smsSentModalView, place)}, [self](bool) {
                // The close timer is set only if closing has not begun meanwhile. It closes the
                // dialog kCloseAfterConfirmationSeconds (3 s) after the confirmation lands, and
                // closeView cancels it.
                if (self && !self->m_isClosing) {
                    self->m_removeSuccessViewTimer =
                        kit::Scheduler::shared().after(kCloseAfterConfirmationSeconds, self, [self] {
                            if (self) {
                                self->closeView();
                            }
                        });
                }
            });
    });
}
