#pragma once

#include "account/ORVMyProfileDataSource.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"
#include "ui/buttons/ORVGhostButton.h"
#include "ui/table/ORVTableView.h"

#include <QPointF>
#include <QPointer>
#include <memory>

class ORVSignOutController;

/// The passenger's profile menu, pushed onto the main stack from the side menu: personal data,
/// favourites, payment and settings, each pushing its screen, and one button below that signs
/// out a signed-in passenger or, for an anonymous one, opens sign-in (left half) or
/// registration (right half).
class ORVMyProfileViewController : public ORVViewControllerWithBurgerMenuAndElasticHeader {
    Q_OBJECT
public:
    ORVMyProfileViewController();
    ~ORVMyProfileViewController() override;

    static std::shared_ptr<ORVMyProfileViewController> viewController();

    ORVTableView* tableView() const { return m_tableView; }
    ORVGhostButton* signInOrSignOutButton() const { return m_signInOrSignOutButton; }
    std::shared_ptr<ORVMyProfileDataSource> dataSource() const { return m_dataSource; }
    std::shared_ptr<ORVSignOutController> signOutController() const { return m_signOutController; }

    void localizeView() override;
    void updateLoginOrLogoutButton();
    /// `position` is where the touch ended, in the button's own points.
    void didTouchSignInOrSignOutButton(QPointF position);
    void showSignOutDialog();
    void showSignInOrRegisterDialogStartAtRegister(bool startAtRegister);

    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<ORVTableView> m_tableView;
    QPointer<ORVGhostButton> m_signInOrSignOutButton;
    std::shared_ptr<ORVMyProfileDataSource> m_dataSource = std::make_shared<ORVMyProfileDataSource>();
    std::shared_ptr<ORVSignOutController> m_signOutController;
};
