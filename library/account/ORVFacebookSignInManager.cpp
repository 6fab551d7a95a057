/*
 * Signs in through Facebook on top of the shared social-network manager. The constructor names the
 * network. signInWithSocialNetwork shows a progress overlay and asks the Facebook login service
 * for the "email" read permission. On success it stores the returned token and calls signIn. On
 * failure it alerts the user and removes the overlay.
 */
#include "account/ORVFacebookSignInManager.h"

#include "account/ORVAccountTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/SharedObject.h"

using ORVAccountTexts::text;

ORVFacebookSignInManager::ORVFacebookSignInManager(
    const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate, QWidget* presentingView)
    : ORVSocialNetworkManager(delegate, presentingView) {
    setSocialNetworkName(QStringLiteral("Facebook"));
}

std::shared_ptr<ORVFacebookSignInManager> ORVFacebookSignInManager::facebookSignInManagerWithDelegate(
    const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate, QWidget* presentingView) {
    return kit::makeShared<ORVFacebookSignInManager>(delegate, presentingView);
}

void ORVFacebookSignInManager::signInWithSocialNetwork() {
    // The overlay covers the wait for the login. Only the failure branch below hides it here.
    showProgressHudWithText(QString());
    kit::FacebookLogin::sharedInstance().logInWithReadPermissions(
        {QStringLiteral("email")}, this,
        [this](const std::optional<kit::FacebookLoginResult>& result,
               const std::optional<kit::Error>& error) {
            // An error, a missing result and a cancelled login are all handled the same way: one
            // alert and the overlay removed.
            if (error || !result || result->isCancelled) {
                UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(text("facebook_connect_error"),
                                                                       text("ok"));
                hideProgressHud();
                return;
            }
            // The token is stored under the network name before signIn is called.
            setAccessToken(result->tokenString, QStringLiteral("Facebook"));
            signIn();
        });
}
