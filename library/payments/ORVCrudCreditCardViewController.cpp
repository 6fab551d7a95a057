#include "payments/ORVCrudCreditCardViewController.h"

#include "core/ORVLocalization.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <utility>

namespace {
const QString kScreenName = QStringLiteral("Lägg till kort");
} // namespace

ORVCrudCreditCardViewController::ORVCrudCreditCardViewController(
    QString customBroadcastIdentifier, QString title,
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, bool shouldShowPayPalViewController,
    bool shouldShowAddedPaymentViewController, std::optional<qint64> replacePaymentTypeWithId,
    std::optional<qint64> deletePaymentTypeWithIdUponCreation)
    : m_customBroadcastIdentifier(std::move(customBroadcastIdentifier)), m_givenTitle(std::move(title)),
      m_delegate(delegate), m_shouldShowPayPalViewController(shouldShowPayPalViewController),
      m_shouldShowAddedPaymentViewController(shouldShowAddedPaymentViewController),
      m_replacePaymentTypeWithId(replacePaymentTypeWithId),
      m_deletePaymentTypeWithIdUponCreation(deletePaymentTypeWithIdUponCreation) {}

ORVCrudCreditCardViewController::~ORVCrudCreditCardViewController() = default;

std::shared_ptr<ORVNavigationViewController> ORVCrudCreditCardViewController::
    crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
        const QString& customBroadcastIdentifier, const QString& title,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, bool shouldShowPayPalViewController,
        bool shouldShowAddedPaymentViewController, std::optional<qint64> replacePaymentTypeWithId,
        std::optional<qint64> deletePaymentTypeWithIdUponCreation) {
    auto screen = kit::makeShared<ORVCrudCreditCardViewController>(
        customBroadcastIdentifier, title, delegate, shouldShowPayPalViewController,
        shouldShowAddedPaymentViewController, replacePaymentTypeWithId, deletePaymentTypeWithIdUponCreation);
    auto navigation = kit::makeShared<ORVNavigationViewController>(screen);
    const auto application = kit::Application::sharedApplication().delegate();
    if (const auto appDelegate = std::dynamic_pointer_cast<ORVAppDelegate>(application)) {
        navigation->setDelegate(
            std::shared_ptr<kit::NavigationControllerDelegate>(appDelegate, appDelegate.get()));
    }
    return navigation;
}

void ORVCrudCreditCardViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(kScreenName);
    setLeftNavigationItemToDismiss();
    localizeView();
}

void ORVCrudCreditCardViewController::localizeView() {
    setTitle(m_givenTitle.isEmpty()
                 ? ORVLocalization::sharedLocalization().getStringForKey(CardSubmitTitleKey)
                 : m_givenTitle);
}
