#pragma once

#include "shell/ORVMenuViewControllerDelegate.h"
#include "ui/modal/ORVDrawer.h"

#include "kit/ui/NavigationControllerDelegate.h"
#include "kit/ui/ViewController.h"

#include <QVariant>
#include <memory>

class ORVAddress;
class ORVBookingHistoryViewController;
class ORVBookingViewController;
class ORVMyProfileViewController;
class ORVDrawerViewController;
class ORVMenuViewController;
class ORVNavigationViewController;

/// The window's root screen: a drawer whose content is the main stack (the booking screen at
/// its root) and whose menu is the side menu. It answers the menu and carries out the routes.
class ORVRootViewController : public kit::ViewController,
                              public ORVDrawer,
                              public ORVMenuViewControllerDelegate,
                              public kit::NavigationControllerDelegate {
    Q_OBJECT
public:
    static constexpr double kLargeMenuSize = 300;
    static constexpr double kSmallMenuSize = 270;
    /// The flip that shows the booking screen taking picked addresses.
    static constexpr double kFlipDuration = 0.75;

    ORVRootViewController();
    ~ORVRootViewController() override;

    /// 300 points on a phone 667 or 736 points tall, else 270.
    static double menuSizeForCurrentDevice();

    std::shared_ptr<kit::ViewController> contentViewController() const override;
    std::shared_ptr<ORVDrawerViewController> drawer() const { return m_drawer; }
    std::shared_ptr<ORVNavigationViewController> rootNavigationController() const {
        return m_rootNavigationController;
    }
    std::shared_ptr<ORVBookingViewController> bookViewController() const { return m_bookViewController; }
    std::shared_ptr<ORVMenuViewController> menuViewController() const { return m_menuViewController; }

    void goToBookingViewControllerAndPrefillFromAddress(const std::shared_ptr<ORVAddress>& from,
                                                        const std::shared_ptr<ORVAddress>& to,
                                                        const std::shared_ptr<ORVAddress>& via,
                                                        bool animated);
    void goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId);
    void showBookingView();
    /// Closes the menu and opens sign-in.
    void showSignInView();
    /// Present, animated and full-screen, the sign-in and registration screen at sign-in or at
    /// registration.
    void openSignInView();
    void openSignUpView();
    void toggleMenu();
    void openBookingViewAnimated(bool animated);
    /// Push the trip history or the profile menu, each made on first use and reused after.
    void openHistoryView();
    void openMyProfileView();
    /// Present, animated, the loyalty and discount card screen in its own navigation controller.
    void openCorporateCustomerView();
    /// Present, animated, a new onboarding guide as the "about" pages.
    void openAboutView();

    void menuViewControllerDidPressMenuItem(ORVMenuViewController& menu, int item) override;
    void menuViewControllerDidPressSubMenuItem(ORVMenuViewController& menu, int item) override;
    void menuViewControllerDidPressSignIn(ORVMenuViewController& menu) override;
    void menuViewControllerDidPressSignUp(ORVMenuViewController& menu) override;
    void menuViewControllerDidPressUserInfo(ORVMenuViewController& menu) override;
    void navigationControllerDidShowViewController(kit::NavigationController& navigationController,
                                                   const std::shared_ptr<kit::ViewController>& viewController,
                                                   bool animated) override;

protected:
    void viewDidLoad() override;

private:
    void presentSignInOrRegister(bool startAtRegister);

    std::shared_ptr<ORVDrawerViewController> m_drawer;
    std::shared_ptr<ORVNavigationViewController> m_rootNavigationController;
    std::shared_ptr<ORVBookingViewController> m_bookViewController;
    std::shared_ptr<ORVMenuViewController> m_menuViewController;
    std::shared_ptr<ORVMyProfileViewController> m_myProfileViewController;
    std::shared_ptr<ORVBookingHistoryViewController> m_historyViewController;
};
