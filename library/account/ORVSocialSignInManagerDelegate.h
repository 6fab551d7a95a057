#pragma once

#include <functional>
#include <memory>

namespace kit {
class ViewController;
}
class ORVSocialNetworkManager;
class ORVSocialNetworkUserInfo;

/// The screen that runs a social sign-in (the sign-in container). Every method is required.
class ORVSocialSignInManagerDelegate {
public:
    virtual ~ORVSocialSignInManagerDelegate() = default;

    /// The booking service does not know the social account: show the e-mail collision screen
    /// when the profile's e-mail is taken, else the complete-profile form.
    virtual void showCompleteSocialNetworkRegisterViewController(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo,
        const std::shared_ptr<ORVSocialNetworkManager>& socialNetworkManager) = 0;
    /// The passenger is signed in by token.
    virtual void socialSignInWasSuccessful() = 0;
    /// Presents and dismisses a screen of the provider's sign-in (the screen's own presentation).
    virtual void socialSignInPresentViewController(const std::shared_ptr<kit::ViewController>& viewController,
                                                   bool animated, std::function<void()> completion) = 0;
    virtual void socialSignInDismissViewController(bool animated, std::function<void()> completion) = 0;
};
