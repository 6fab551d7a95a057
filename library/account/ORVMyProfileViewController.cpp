#include "account/ORVMyProfileViewController.h"

#include "core/ORVLocalization.h"

std::shared_ptr<ORVMyProfileViewController> ORVMyProfileViewController::viewController() {
    return ORVBaseViewController::viewController<ORVMyProfileViewController>();
}

void ORVMyProfileViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    localizeView();
}

void ORVMyProfileViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("menu_my_profile")));
}
