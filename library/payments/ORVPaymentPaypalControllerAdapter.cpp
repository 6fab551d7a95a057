/*
 * Runs the adding of an online-wallet account. displayPayPalRegistrationFlowForViewController
 * stores the presenter and the ids to replace or delete, fetches the wallet's entry screen with
 * the Relay as its delegate, and presents it. The entry screen's events reach this object only
 * through the Relay. For a signed-in passenger the token is saved; for one without an account it
 * goes straight to the delegate. After a save, finishSavedFlow either hands back to the delegate
 * or closes the whole flow, and the callbacks hold this object and the screens weakly, doing
 * nothing once they are gone.
 */
#include "payments/ORVPaymentPaypalControllerAdapter.h"

#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVPaymentAddedPageQuestion.h"
#include "payments/ORVPaymentManager.h"

#include "kit/ui/Application.h"
#include "kit/ui/FlowDismissal.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"

namespace {

// Margin and opacity of the progress HUD shown over the entry screen.
constexpr qreal kHudMargin = 56;
constexpr qreal kHudOpacity = 0.85;
const QString kSucceeded = QStringLiteral("Lyckades");
const QString kFailed = QStringLiteral("Misslyckades");

// Every event goes under the adapter's one category, with no value.
void sendEvent(const QString& action, const QString& label) {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(ORVPaymentPaypalControllerAdapter::AnalyticsCategory,
                                                    action, label, std::nullopt);
}

bool passengerHasNoAccount() {
    const auto user = ORVUserManager::sharedManager().currentUser();
    // No signed-in user counts the same as an anonymous one.
    return !user || user->isAnonymous();
}

QWidget* windowView() {
    kit::Window* window = kit::Application::sharedApplication().keyWindow();
    return window ? static_cast<QWidget*>(window) : nullptr;
}

} // namespace

/// The wallet screen's delegate, held by the screen weakly and by the flow strongly.
class ORVPaymentPaypalControllerAdapter::Relay : public ORVPaymentPlatformViewControllerDelegate {
public:
    // Held through a QPointer, so the screen's calls are dropped once the flow is destroyed.
    explicit Relay(ORVPaymentPaypalControllerAdapter& flow) : m_flow(&flow) {}
    void paymentPlatformViewControllerDidCreateToken(kit::ViewController& screen,
                                                     const ORVPaymentToken& token) override {
        if (m_flow) {
            m_flow->paymentPlatformViewControllerDidCreateToken(screen, token);
        }
    }
    void paymentPlatformViewControllerDidFailWithError(kit::ViewController& screen,
                                                       const kit::Error& error) override {
        if (m_flow) {
            m_flow->paymentPlatformViewControllerDidFailWithError(screen, error);
        }
    }
    void paymentPlatformViewControllerUserCancelled(kit::ViewController& screen) override {
        if (m_flow) {
            m_flow->paymentPlatformViewControllerUserCancelled(screen);
        }
    }
    void paymentPlatformViewControllerInProgress(kit::ViewController& screen) override {
        if (m_flow) {
            m_flow->displayPayPalProgressHudForViewController(screen);
        }
    }

private:
    QPointer<ORVPaymentPaypalControllerAdapter> m_flow;
};

// One relay per flow, made here and pointing back at this object.
ORVPaymentPaypalControllerAdapter::ORVPaymentPaypalControllerAdapter()
    : m_relay(std::make_shared<Relay>(*this)) {}

ORVPaymentPaypalControllerAdapter::~ORVPaymentPaypalControllerAdapter() = default;

void ORVPaymentPaypalControllerAdapter::displayPayPalRegistrationFlowForViewController(
    kit::ViewController* viewController, const QString& customBroadcastIdentifier,
    std::optional<qint64> replacedPaymentTypeWithId,
    std::optional<qint64> deletePaymentTypeWithIdUponCreation) {
    m_presentingViewController = viewController;
    m_customBroadcastIdentifier = customBroadcastIdentifier;
    m_paymentIdToReplace = replacedPaymentTypeWithId;
    m_paymentIdToDelete = deletePaymentTypeWithIdUponCreation;
    ++m_requestCount;
    // The loading HUD goes on the key window, if there is one, while the entry screen is fetched.
    QPointer<QWidget> host = windowView();
    if (host) {
        kit::ProgressHUD::showHUDAddedTo(host, true)->setRemoveFromSuperViewOnHide(true);
    }
    const QPointer<ORVPaymentPaypalControllerAdapter> flow(this);
    // Both callbacks hide that HUD; only the success callback presents, and only while the flow
    // and its presenter still exist.
    ORVPaymentManager::sharedInstance().getPaymentInfoEntryViewControllerForType(
        WalletTokenKind, m_relay,
        [flow, host](const std::shared_ptr<kit::ViewController>& screen) {
            if (host) {
                kit::ProgressHUD::hideHUDForView(host, true);
            }
            if (flow && flow->m_presentingViewController && screen) {
                flow->m_presentingViewController->presentViewController(screen, true);
            }
        },
        [host] {
            if (host) {
                kit::ProgressHUD::hideHUDForView(host, true);
            }
        });
}

void ORVPaymentPaypalControllerAdapter::displayPayPalProgressHudForViewController(
    kit::ViewController& viewController) {
    // The HUD is made once, on the view of the first screen that reports progress; later reports
    // show the same HUD again.
    if (!m_progressHud) {
        m_progressHud = new kit::ProgressHUD(viewController.view());
        m_progressHud->setMargin(kHudMargin);
        m_progressHud->setOpacity(kHudOpacity);
    }
    m_progressHud->show(true);
}

void ORVPaymentPaypalControllerAdapter::hidePayPalProgressHud() {
    if (m_progressHud) {
        m_progressHud->setRemoveFromSuperViewOnHide(true);
        m_progressHud->hide(true);
        // Forgotten after hiding, so the next progress report builds a new HUD.
        m_progressHud = nullptr;
    }
}

void ORVPaymentPaypalControllerAdapter::paymentPlatformViewControllerDidCreateToken(
    kit::ViewController& viewController, const ORVPaymentToken& token) {
    const QPointer<ORVPaymentPaypalControllerAdapter> flow(this);
    // A passenger without an account keeps the token unsaved, and the delegate gets it once the
    // entry screen has closed.
    if (passengerHasNoAccount()) {
        sendEvent(QStringLiteral("vault"), kSucceeded);
        hidePayPalProgressHud();
        viewController.dismissViewController(true, [flow, token] {
            if (flow) {
                if (const auto watcher = flow->delegate()) {
                    watcher->didSucceedRegisteringAccountForAnonymousUser(token);
                }
            }
        });
        return;
    }
    // Taken out once, so a later token in the same flow is saved without replacing anything.
    const std::optional<qint64> replaced = std::exchange(m_paymentIdToReplace, std::nullopt);
    // Held weakly, so if the screen has closed the callbacks skip the finish and the dismissal.
    const std::weak_ptr<kit::ViewController> entry = viewController.weak_from_this();
    ORVPaymentManager::sharedInstance().savePaymentMethodWithToken(
        token.tokenId(), QString(), ORVPaymentManager::PayPalType, true, m_customBroadcastIdentifier,
        replaced,
        [flow, entry, token](const kit::HTTPURLResponse&, const QJsonValue&) {
            if (!flow) {
                return;
            }
            const auto finish = [flow, entry, token] {
                const auto screen = entry.lock();
                if (flow && screen) {
                    flow->finishSavedFlow(*screen, token);
                }
            };
            // A method to delete goes first, and the flow finishes in the deletion's callback;
            // clearing the id means it is deleted only once.
            if (const auto doomed = std::exchange(flow->m_paymentIdToDelete, std::nullopt)) {
                ORVPaymentManager::sharedInstance().deleteCardWithId(*doomed, finish);
                return;
            }
            finish();
        },
        [flow, entry](const std::optional<kit::HTTPURLResponse>& response,
                      const std::optional<kit::Error>& error) {
            // On failure the entry screen closes and the HUD hides, while the stored delete id
            // stays.
            sendEvent(QStringLiteral("register"), kFailed);
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(
                response.value_or(kit::HTTPURLResponse()), error);
            if (const auto screen = entry.lock()) {
                screen->dismissViewController(true);
            }
            if (flow) {
                flow->hidePayPalProgressHud();
            }
        });
}

void ORVPaymentPaypalControllerAdapter::finishSavedFlow(kit::ViewController& entryScreen,
                                                        const ORVPaymentToken& token) {
    sendEvent(QStringLiteral("register"), kSucceeded);
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("iPhone: PayPal registrerat (redan inloggad)"),
                                             false);
    hidePayPalProgressHud();
    const auto presenter = entryScreen.presentingViewController();
    // The first screen of the presenter's stack says whether the flow ends on the added page.
    std::shared_ptr<kit::ViewController> first = presenter;
    if (const auto stack = std::dynamic_pointer_cast<kit::NavigationController>(presenter)) {
        first = stack->viewControllers().empty() ? nullptr : stack->viewControllers().front();
    } else if (presenter && presenter->navigationController()) {
        const auto& screens = presenter->navigationController()->viewControllers();
        first = screens.empty() ? nullptr : screens.front();
    }
    const auto* question = dynamic_cast<const ORVPaymentAddedPageQuestion*>(first.get());
    // Only a first screen that answers the question and says yes keeps the flow for the added
    // page; in every other case the whole flow closes.
    if (question && question->shouldShowPaymentAddedViewController()) {
        const QPointer<ORVPaymentPaypalControllerAdapter> flow(this);
        entryScreen.dismissViewController(true, [flow, token] {
            if (flow) {
                if (const auto watcher = flow->delegate()) {
                    watcher->didSucceedRegisteringAccountForNonAnonymousUser(token);
                }
            }
        });
        return;
    }
    kit::dismissWholeFlow(entryScreen, true);
}

void ORVPaymentPaypalControllerAdapter::paymentPlatformViewControllerDidFailWithError(
    kit::ViewController&, const kit::Error& error) {
    hidePayPalProgressHud();
    sendEvent(passengerHasNoAccount() ? QStringLiteral("vault") : QStringLiteral("register"),
              QStringLiteral("Misslyckades (PayPal-klient)"));
    // The wallet screen stays for another try; the passenger is told that this one failed.
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(kit::HTTPURLResponse(), error);
}

void ORVPaymentPaypalControllerAdapter::paymentPlatformViewControllerUserCancelled(
    kit::ViewController& viewController) {
    sendEvent(QStringLiteral("cancel"), QStringLiteral("Stängde PayPal-klient"));
    // Only the entry screen closes; the screen that presented it stays.
    viewController.dismissViewController(true);
}
