#include "account/ORVEditUserViewController.h"

#include "core/ORVLocalization.h"
#include "core/ORVUser.h"

namespace {

const QString kScreenName = QStringLiteral("Redigera användare");

} // namespace

ORVEditUserViewController::ORVEditUserViewController() = default;
ORVEditUserViewController::~ORVEditUserViewController() = default;

std::shared_ptr<ORVEditUserViewController>
ORVEditUserViewController::controllerWithUser(const std::shared_ptr<ORVUser>& user) {
    auto screen = ORVBaseViewController::viewController<ORVEditUserViewController>();
    screen->m_currentUser = user;
    return screen;
}

void ORVEditUserViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(kScreenName);
    localizeView();
}

void ORVEditUserViewController::localizeView() {
    setTitle(ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("settings_personal_data")));
}
