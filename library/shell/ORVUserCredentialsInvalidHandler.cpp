/*
 * Listens for the notification that asks for the login button and answers it by signing the
 * passenger out, sending every screen to its root, closing any modal and showing one alert. A
 * notification from another thread reaches this object's thread through a queued call.
 * m_isShowingAlert is set when the alert shows and cleared on dismissal, so repeated notifications
 * sign out again without stacking alerts.
 */
#include "shell/ORVUserCredentialsInvalidHandler.h"

#include "core/ORVErrorMessageHelper.h"
#include "core/ORVTexts.h"
#include "core/ORVUserManager.h"
#include "shell/ORVAppDelegate.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"

#include <QCoreApplication>
#include <QThread>

std::shared_ptr<ORVUserCredentialsInvalidHandler> ORVUserCredentialsInvalidHandler::initAndSetup() {
    auto handler = kit::makeShared<ORVUserCredentialsInvalidHandler>();
    handler->setup();
    return handler;
}

ORVUserCredentialsInvalidHandler::~ORVUserCredentialsInvalidHandler() {
    // Unregistering here keeps the observer lambda, which captures this, from being called after
    // destruction.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void ORVUserCredentialsInvalidHandler::setup() {
    kit::NotificationCenter::defaultCenter().addObserver(
        this, ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification,
        [this](const kit::Notification& notification) {
            userCredentialWasIncorrectSignOutAndDisplayAlert(notification);
        });
}

void ORVUserCredentialsInvalidHandler::userCredentialWasIncorrectSignOutAndDisplayAlert(
    const kit::Notification& notification) {
    // The helper is copied out of the notification, so the queued lambda keeps its own title and
    // message once the notification is gone.
    const ORVErrorMessageHelper helper = notification.object.value<ORVErrorMessageHelper>();
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, helper] { signOutAndDisplayAlert(helper); }, Qt::QueuedConnection);
        return;
    }
    signOutAndDisplayAlert(helper);
}

void ORVUserCredentialsInvalidHandler::signOutAndDisplayAlert(const ORVErrorMessageHelper& helper) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    // An anonymous user is cleared first. The authenticated user is cleared in every case.
    if (users.currentUser() && users.currentUserIsAnonymous()) {
        users.clearAnonymousUser();
    }
    users.clearAuthenticatedUser();
    if (ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate()) {
        shell->sendAllViewControllersToRoot();
        shell->dismissModalViewControllerIfPresented();
    }
    // The sign-out above has already run at this point, so a repeat skips only the second alert.
    if (m_isShowingAlert) {
        return;
    }
    auto alert = kit::makeShared<kit::AlertView>(helper.title(), helper.message(), weak_from_this(),
                                                 ORVTexts::text(QStringLiteral("ok")),
                                                 QStringList{ORVTexts::text(QStringLiteral("sign_in"))});
    alert->setTag(kSignOutAlertTag);
    m_isShowingAlert = true;
    alert->show();
}

void ORVUserCredentialsInvalidHandler::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView,
                                                                          int buttonIndex) {
    // Only the sign-in button, the first other button, on this handler's own alert opens sign-in.
    // The OK button just clears the flag.
    if (alertView.tag() == kSignOutAlertTag && buttonIndex == alertView.firstOtherButtonIndex()) {
        presentSignInViewController();
    }
    m_isShowingAlert = false;
}

void ORVUserCredentialsInvalidHandler::presentSignInViewController() {
    if (ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate()) {
        shell->presentSignInViewController();
    }
}
