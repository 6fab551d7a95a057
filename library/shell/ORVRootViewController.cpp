/*
 * Builds the window's root screen: a drawer holding the main navigation stack, with the booking
 * screen at its root, and the side menu beside it. viewDidLoad must run before any route, since it
 * creates the drawer, the stack, the booking screen and the menu that the other methods
 * dereference. Menu callbacks close the drawer first, then pop, push or present. The history and
 * profile screens are kept after first use. As the stack's delegate, this controller allows the
 * drawer's pan only while the root screen shows.
 */
#include "shell/ORVRootViewController.h"

#include "account/ORVMyProfileViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "artwork/icons/ORVMenuBurger.h"
#include "booking/ORVBookingViewController.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVDrawerOverlayView.h"
#include "shell/ORVDrawerViewController.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <QVBoxLayout>
#include <QWidget>

ORVRootViewController::ORVRootViewController() = default;
ORVRootViewController::~ORVRootViewController() = default;

double ORVRootViewController::menuSizeForCurrentDevice() {
    const kit::DeviceProfile& profile = kit::DeviceProfile::current();
    const int height = profile.size().height();
    // Example: a phone 667 points tall gets kLargeMenuSize, 300. A tablet of any height, or a
    // phone 568 tall, gets kSmallMenuSize, 270.
    return !profile.isTablet() && (height == 667 || height == 736) ? kLargeMenuSize : kSmallMenuSize;
}

std::shared_ptr<kit::ViewController> ORVRootViewController::contentViewController() const {
    return m_drawer ? m_drawer->contentViewController() : nullptr;
}

void ORVRootViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    m_drawer = kit::makeShared<ORVDrawerViewController>(new ORVDrawerOverlayView);
    addChildViewController(m_drawer);
    // The drawer fills this view through a zero-margin layout, so its view takes the whole root
    // area.
    auto* fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_drawer->view());

    m_bookViewController = ORVBookingViewController::viewController();
    const QColor actionColor =
        OrvantaLibrary::delegate() ? OrvantaLibrary::delegate()->titleBarActionColor() : Qt::white;
    // The burger on the booking screen's left side opens or closes the drawer through toggleMenu.
    m_bookViewController->navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(
        ORVMenuBurger::imageWithColor(actionColor), kit::BarButtonItem::Style::Plain, this,
        [this] { toggleMenu(); }));

    m_rootNavigationController = kit::makeShared<ORVNavigationViewController>(m_bookViewController);
    // shared_from_this needs this controller to be owned by a shared_ptr already when viewDidLoad
    // runs. The cast to this class lets it act as the stack's delegate, and below as the menu's.
    m_rootNavigationController->setDelegate(
        std::dynamic_pointer_cast<ORVRootViewController>(shared_from_this()));
    m_drawer->setContentViewController(m_rootNavigationController);
    // The drawer's width is read once here from the device profile, with the numbers traced above.
    m_drawer->setMenuSize(menuSizeForCurrentDevice());

    m_menuViewController = kit::makeShared<ORVMenuViewController>(
        std::dynamic_pointer_cast<ORVRootViewController>(shared_from_this()));
    m_drawer->setMenuViewController(m_menuViewController);
    // The menu reads the passenger's state again whenever it comes out, so a sign-out that
    // posted nothing never leaves the old name showing.
    connect(m_drawer.get(), &ORVDrawerViewController::menuWillShow, m_menuViewController.get(),
            &ORVMenuViewController::updateInterface);
}

void ORVRootViewController::toggleMenu() {
    m_drawer->toggleMenuWithAnimation(true);
}

void ORVRootViewController::openBookingViewAnimated(bool animated) {
    m_rootNavigationController->popToRootViewControllerAnimated(animated);
}

void ORVRootViewController::showBookingView() {
    m_drawer->closeMenuWithAnimation(true);
    openBookingViewAnimated(true);
}

void ORVRootViewController::showSignInView() {
    m_drawer->closeMenuWithAnimation(true);
    openSignInView();
}

void ORVRootViewController::goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId) {
    // Popping first, without animation, puts the booking screen on top before it is asked to
    // present the order.
    m_rootNavigationController->popToRootViewControllerAnimated(false);
    m_bookViewController->presentOrderWithOrderNumber(orderId);
}

void ORVRootViewController::goToBookingViewControllerAndPrefillFromAddress(
    const std::shared_ptr<ORVAddress>& from, const std::shared_ptr<ORVAddress>& to,
    const std::shared_ptr<ORVAddress>& via, bool animated) {
    // The closure holds its own copies of the three shared pointers, so the addresses stay alive
    // for as long as the transition keeps the closure. It passes a null picker to the booking
    // screen.
    const auto handOver = [this, from, to, via] {
        m_rootNavigationController->popToRootViewControllerAnimated(false);
        m_bookViewController->addressPickerDidPickAddresses(nullptr, from, to, via);
    };
    // When no animation is asked for, or the stack's view does not exist yet to flip, the
    // hand-over runs at once.
    if (!animated || !m_rootNavigationController->isViewLoaded()) {
        handOver();
        return;
    }
    // The stack turns over from the right while it goes back to the booking screen.
    kit::FlipTransition::transitionWithView(m_rootNavigationController->view(),
                                            kit::FlipTransition::Direction::FromRight, kFlipDuration,
                                            kit::AnimationCurve::EaseInOut, handOver);
}

void ORVRootViewController::menuViewControllerDidPressMenuItem(ORVMenuViewController&, int item) {
    // Closing starts before the route, so the drawer slides shut as the new screen appears.
    m_drawer->closeMenuWithAnimation(true);
    // Item 0 returns to the booking screen without animation, 1 pushes the history, and 2 pushes
    // the profile. Any other index only closes the drawer.
    switch (item) {
    case 0:
        openBookingViewAnimated(false);
        break;
    case 1:
        openHistoryView();
        break;
    case 2:
        openMyProfileView();
        break;
    default:
        break;
    }
}

void ORVRootViewController::menuViewControllerDidPressSignIn(ORVMenuViewController&) {
    m_drawer->closeMenuWithAnimation(true);
    openSignInView();
}

void ORVRootViewController::menuViewControllerDidPressSignUp(ORVMenuViewController&) {
    m_drawer->closeMenuWithAnimation(true);
    openSignUpView();
}

void ORVRootViewController::openSignInView() {
    presentSignInOrRegister(false);
}

void ORVRootViewController::openSignUpView() {
    presentSignInOrRegister(true);
}

void ORVRootViewController::presentSignInOrRegister(bool startAtRegister) {
    // startAtRegister false opens at sign-in and true opens at registration. The screen comes
    // already wrapped in its own navigation controller.
    const auto navigation =
        ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
            startAtRegister);
    navigation->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::FullScreen);
    presentViewController(navigation, true);
}

void ORVRootViewController::menuViewControllerDidPressUserInfo(ORVMenuViewController&) {
    m_drawer->closeMenuWithAnimation(true);
    openMyProfileView();
}

void ORVRootViewController::openHistoryView() {
    // The history screen is created on the first call and kept, so later opens push the same
    // instance with its state.
    if (!m_historyViewController) {
        m_historyViewController = ORVBookingHistoryViewController::viewController();
    }
    m_rootNavigationController->pushViewController(m_historyViewController, true);
}

void ORVRootViewController::openMyProfileView() {
    // The profile screen is created lazily and reused in the same way.
    if (!m_myProfileViewController) {
        m_myProfileViewController = ORVMyProfileViewController::viewController();
    }
    m_rootNavigationController->pushViewController(m_myProfileViewController, true);
}

void ORVRootViewController::openCorporateCustomerView() {
    presentViewController(ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController(), true);
}

void ORVRootViewController::openAboutView() {
    presentViewController(ORVSwipeGuideViewController::viewController(), true);
}

void ORVRootViewController::menuViewControllerDidPressSubMenuItem(ORVMenuViewController&, int item) {
    m_drawer->closeMenuWithAnimation(true);
    // Small entry 0 presents the loyalty card screen and 1 the guide. Other indices only close the
    // drawer.
    switch (item) {
    case 0:
        openCorporateCustomerView();
        break;
    case 1:
        openAboutView();
        break;
    default:
        break;
    }
}

void ORVRootViewController::navigationControllerDidShowViewController(
    kit::NavigationController& navigationController, const std::shared_ptr<kit::ViewController>&, bool) {
    // Example: after openHistoryView pushes onto the booking screen, the count is 2 and the pan is
    // turned off. Popping back to 1 turns it on again.
    m_drawer->setEnableInteractivePan(navigationController.viewControllers().size() < 2);
}
