#pragma once

#include "ui/base/ORVBaseViewController.h"

/// The passenger's profile menu, pushed onto the main stack from the side menu. This form
/// shows its title; its entries come with the account screens.
class ORVMyProfileViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    static std::shared_ptr<ORVMyProfileViewController> viewController();

    void localizeView() override;

protected:
    void viewDidLoad() override;
};
