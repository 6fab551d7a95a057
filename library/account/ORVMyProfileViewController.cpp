/*
 * Runs the profile screen. viewDidLoad binds the table and the sign-in/sign-out button from the
 * layout, registers the row cell, and installs the data source with this controller as the table's
 * delegate. Selecting a row pushes the matching screen onto the navigation stack. The button's
 * title and action follow the login state in ORVUserManager, which is read again when the view
 * appears, when the view is localised and after a sign-out is confirmed.
 */
#include "account/ORVMyProfileViewController.h"

#include "account/ORVEditUserViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "addresses/ORVFavoriteSettingsViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "core/ORVUserManager.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/forms/ORVSettingsViewController.h"
#include "ui/buttons/ORVGhostButton.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

const QString kScreenName = QStringLiteral("Min profil");

using ORVTexts::text;

} // namespace

ORVMyProfileViewController::ORVMyProfileViewController() = default;

ORVMyProfileViewController::~ORVMyProfileViewController() {
    // Clears the table's data source and delegate, so a table that outlives this controller does
    // not call back into it.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<ORVMyProfileViewController> ORVMyProfileViewController::viewController() {
    return ORVViewControllerWithBurgerMenuAndElasticHeader::viewController<ORVMyProfileViewController>();
}

void ORVMyProfileViewController::viewDidLoad() {
    ORVViewControllerWithBurgerMenuAndElasticHeader::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        // An outlet missing from the layout leaves its member null, and every later use checks for
        // that.
        loaded->bindOutlets({kit::Outlet(QStringLiteral("tableView"), m_tableView),
                             kit::Outlet(QStringLiteral("signInOrSignOutButton"), m_signInOrSignOutButton)});
    }
    if (m_tableView) {
        m_tableView->registerCell(ORVMyProfileDataSource::CellIdentifier,
                                  ORVMyProfileDataSource::CellLayoutName);
        m_tableView->setSeparatorColor(ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor));
        m_tableView->setTableFooterView(new kit::View); // no separators under the last row
        m_tableView->setRowHeight(ORVMyProfileDataSource::kRowHeight);
        m_tableView->setDataSource(m_dataSource);
        // shared_from_this requires the controller to be owned by a shared_ptr already. The
        // aliasing pointer shares that ownership while pointing at the delegate base.
        auto self = std::static_pointer_cast<ORVMyProfileViewController>(shared_from_this());
        m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    }
    if (m_signInOrSignOutButton) {
        connect(m_signInOrSignOutButton.data(), &kit::Control::touchUpInside, this,
                [this](QPointF position) { didTouchSignInOrSignOutButton(position); });
    }
    setScreenName(kScreenName);
    localizeView();
}

void ORVMyProfileViewController::localizeView() {
    setTitle(text(QStringLiteral("menu_my_profile")));
    updateLoginOrLogoutButton();
    if (m_tableView) {
        // Reloading makes the rows fetch their texts again in the current language.
        m_tableView->reloadData();
    }
}

void ORVMyProfileViewController::viewWillAppear(bool animated) {
    ORVViewControllerWithBurgerMenuAndElasticHeader::viewWillAppear(animated);
    updateLoginOrLogoutButton();
}

void ORVMyProfileViewController::updateLoginOrLogoutButton() {
    if (!m_signInOrSignOutButton) {
        return;
    }
    // When logged out, the title joins the sign-in and sign-up texts as "sign in / sign up". When
    // logged in, it is the sign-out text alone.
    const QString title =
        ORVUserManager::sharedManager().isLoggedIn()
            ? text(QStringLiteral("sign_out"))
            : QStringLiteral("%1 / %2").arg(text(QStringLiteral("sign_in")), text(QStringLiteral("sign_up")));
    m_signInOrSignOutButton->setTitle(title, kit::Control::Normal);
}

void ORVMyProfileViewController::didTouchSignInOrSignOutButton(QPointF position) {
    if (ORVUserManager::sharedManager().isLoggedIn()) {
        showSignOutDialog();
        return;
    }
    // The sign-up text is on the right half of the button.
    const bool startAtRegister =
        m_signInOrSignOutButton && position.x() > m_signInOrSignOutButton->width() / 2.0;
    showSignInOrRegisterDialogStartAtRegister(startAtRegister);
}

void ORVMyProfileViewController::showSignOutDialog() {
    // Created on first use and reused after that.
    if (!m_signOutController) {
        m_signOutController = ORVSignOutController::signOutController();
    }
    // The completion may run after this controller is gone; the QPointer then reads null and the
    // update is skipped.
    QPointer<ORVMyProfileViewController> guard(this);
    m_signOutController->showSignOutConfirmationCompletion([guard] {
        if (guard) {
            guard->updateLoginOrLogoutButton();
        }
    });
}

void ORVMyProfileViewController::showSignInOrRegisterDialogStartAtRegister(bool startAtRegister) {
    presentViewController(
        ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
            startAtRegister),
        true);
}

// Returns the same fixed height given to setRowHeight, so both sources of row height agree.
double ORVMyProfileViewController::tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return ORVMyProfileDataSource::kRowHeight;
}

void ORVMyProfileViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto navigation = navigationController();
    // Without a navigation controller, the selection is only cleared.
    if (!navigation) {
        return;
    }
    std::shared_ptr<kit::ViewController> next;
    // The switch covers all four items, so next is always set before the push.
    switch (ORVMyProfileDataSource::itemForIndexPath(indexPath)) {
    case ORVMyProfileDataSource::PersonalData:
        next = ORVEditUserViewController::controllerWithUser(ORVUserManager::sharedManager().currentUser());
        break;
    case ORVMyProfileDataSource::Favorites:
        next = ORVBaseViewController::viewController<ORVFavoriteSettingsViewController>();
        break;
    case ORVMyProfileDataSource::Payment:
        next = ORVPaymentSettingsViewController::viewController();
        break;
    case ORVMyProfileDataSource::Settings:
        next = ORVSettingsViewController::viewController();
        break;
    }
    navigation->pushViewController(next, true);
}
