/*
 * Saves a payment token, prepared before the account existed, as a method of the account just
 * reached, then ends the sign-in flow. save shows a progress overlay and starts the request. The
 * success callback tells the waiting payment screen and goes on to paymentMethodAdded; the failure
 * callback goes to the error handler. Both callbacks first check that the step and its container
 * still exist, because the request can outlive either. The container is the step's parent and its
 * delegate, and the step pushes onto or dismisses the container's navigation stack.
 */
#include "account/ORVPaymentMethodSaveStep.h"

#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "payments/ORVPaymentManager.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/foundation/Error.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"

namespace {

using ORVTexts::text;

} // namespace

// Parenting to the container ties the step's lifetime to it. m_container is a QPointer, so later
// calls can tell whether the container is gone.
ORVPaymentMethodSaveStep::ORVPaymentMethodSaveStep(kit::ViewController& container,
                                                   ORVPaymentMethodSaveStepDelegate& delegate,
                                                   PreparedMethod method)
    : QObject(&container), m_container(&container), m_delegate(delegate), m_method(std::move(method)) {}

// Over the navigation view, so that the overlay covers the bar and any screen pushed over the
// container.
QWidget* ORVPaymentMethodSaveStep::hostView() const {
    const auto navigation = m_container->navigationController();
    return navigation ? navigation->view() : m_container->view();
}

void ORVPaymentMethodSaveStep::save() {
    // The HUD removes itself from its view once hidden, so each save adds a fresh one.
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    hud->setLabelText(text("confirm_booking_save_settings_saving"));
    hud->setRemoveFromSuperViewOnHide(true);
    // The analytics label only tells a wallet from a card, and both the success event and the
    // failure event carry it.
    const QString label = isWallet() ? QStringLiteral("PayPal") : QStringLiteral("KreditKort");
    // The answers count only while the container is still held: one let go meanwhile hears nothing.
    const std::weak_ptr<kit::ViewController> container = m_container->weak_from_this();
    // The QPointer turns null if the step is deleted. Together with the weak container, running()
    // turns false once either is gone, and each callback then returns before touching `step`.
    QPointer<ORVPaymentMethodSaveStep> step = this;
    const auto running = [container, step] { return step && !container.expired(); };
    ORVPaymentManager::sharedInstance().savePaymentMethodWithToken(
        m_method.token.tokenId(), QString(),
        isWallet() ? ORVPaymentManager::PayPalType : ORVPaymentManager::CreditCardType, m_method.isDefault,
        m_method.customBroadcastIdentifier, std::nullopt,
        [running, step, label](const kit::HTTPURLResponse&, const QJsonValue&) {
            if (!running()) {
                return;
            }
            // The HUD is looked up again through hostView, the same view it was added to.
            kit::ProgressHUD::hideHUDForView(step->hostView(), true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(AnalyticsCategory, QStringLiteral("success"),
                                                            label, std::nullopt);
            // The payment screen is held weakly. If it is gone, only the flow's own ending runs.
            if (const auto watcher = step->m_method.paymentMethodDelegate.lock()) {
                watcher->didRegisterNewPaymentMethod();
            }
            step->paymentMethodAdded();
        },
        [running, step, label](const std::optional<kit::HTTPURLResponse>& response,
                               const std::optional<kit::Error>& error) {
            if (!running()) {
                return;
            }
            kit::ProgressHUD::hideHUDForView(step->hostView(), true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(AnalyticsCategory, QStringLiteral("failure"),
                                                            label, std::nullopt);
            step->userHasRegisteredOrLoggedInButRegisterPaymentCausedAnError(error, response);
        });
}

void ORVPaymentMethodSaveStep::paymentMethodAdded() {
    ORVGoogleAnalyticsHelper::sendScreenName(isWallet()
                                                 ? QStringLiteral("iPhone: PayPal registrerat (registrering)")
                                                 : QStringLiteral("iPhone: Kort registrerat (registrering)"),
                                             false);
    const auto navigation = m_container->navigationController();
    // The added page is pushed only when it was asked for and a stack exists to push it on.
    // Otherwise the container's success card ends the flow.
    if (m_method.shouldShowAddedPaymentViewController && navigation) {
        navigation->pushViewController(
            isWallet() ? ORVPaymentMethodAddedViewController::initWithPaymentTypePayPal()
                       : ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard(),
            true);
        return;
    }
    m_delegate.showSuccessView();
}

void ORVPaymentMethodSaveStep::userHasRegisteredOrLoggedInButRegisterPaymentCausedAnError(
    const std::optional<kit::Error>& error, const std::optional<kit::HTTPURLResponse>& response) {
    // A missing response becomes a default one, so the callee and the error helper get a value
    // either way.
    const kit::HTTPURLResponse head = response.value_or(kit::HTTPURLResponse());
    const auto watcher = m_method.paymentMethodDelegate.lock();
    // A payment screen that handles this case takes over. It is told whether the passenger signed
    // in or registered, and the flow closes without an alert.
    if (watcher && watcher->respondsToUserDidRegisterButPaymentMethodFailed()) {
        watcher->userDidRegisterButPaymentMethodFailedWithResponse(head, error, m_delegate.didSignIn());
        m_container->dismissViewController(true);
        return;
    }
    // Nobody else tells the passenger: the account exists, the method does not. Say so, let the
    // menu show the account, and leave the flow so the method can be added again.
    const ORVErrorMessageHelper helper = ORVErrorMessageHelper::errorMessageHelperForResponse(head, error);
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        helper.message(),
        text(m_delegate.didSignIn() ? "but_did_successfully_sign_in" : "but_did_successfully_register"),
        text("ok"));
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    // Both failure branches dismiss the container, so a failed save always leaves the flow.
    m_container->dismissViewController(true);
}
