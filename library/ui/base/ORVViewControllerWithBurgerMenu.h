#pragma once

#include "ui/base/ORVBackgroundViewController.h"

/// A background screen whose left bar button, when the root container gave it one, shows the
/// drawn menu icon in the brand's bar action colour.
class ORVViewControllerWithBurgerMenu : public ORVBackgroundViewController {
    Q_OBJECT
public:
    ORVViewControllerWithBurgerMenu();
    ~ORVViewControllerWithBurgerMenu() override;

    template <class Screen = ORVViewControllerWithBurgerMenu>
    static std::shared_ptr<Screen> viewController() {
        return ORVBaseViewController::viewController<Screen>();
    }

protected:
    void viewDidLoad() override;
};
