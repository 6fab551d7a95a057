/*
 * Shows a sign-out confirmation, signs out when its sign-out button is chosen, then runs the
 * stored completion once.
 */
#include "core/ORVSignOutController.h"

#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"

namespace {

constexpr int kSignOutButtonIndex = 1;

} // namespace

std::shared_ptr<ORVSignOutController> ORVSignOutController::signOutController() {
    return std::make_shared<ORVSignOutController>();
}

void ORVSignOutController::showSignOutConfirmationCompletion(std::function<void()> completion) {
    m_completion = std::move(completion);
    const QString signOutText = ORVTexts::text(ORVTextKeys::SignOut);
    // weak_from_this needs the controller held by a shared_ptr, which signOutController provides.
    auto alert = kit::makeShared<kit::AlertView>(
        signOutText, ORVTexts::text(QStringLiteral("log_out_message")), weak_from_this(),
        ORVTexts::text(QStringLiteral("cancel")), QStringList{signOutText});
    alert->setTag(SignOutAlertTag);
    alert->show();
}

void ORVSignOutController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) {
    // Checking the tag too keeps another alert that uses this delegate from signing out.
    if (buttonIndex == kSignOutButtonIndex && alertView.tag() == SignOutAlertTag) {
        signOut();
    }
    // exchange clears the completion before it runs, so a completion that shows the confirmation
    // again keeps its new one.
    if (const std::function<void()> completion = std::exchange(m_completion, nullptr)) {
        completion();
    }
}

void ORVSignOutController::signOut() {
    // The user is cleared first, so the settings sent and the notification concern the account
    // that becomes current.
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
    kit::NotificationCenter::defaultCenter().postNotification(UserSignedInOrOutNotification);
}
