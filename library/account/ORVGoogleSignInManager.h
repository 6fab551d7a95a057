#pragma once

#include "account/ORVSocialNetworkManager.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/services/social/GoogleSignIn.h"

/// The social sign-in through Google sign-in (client id from the bundle setting
/// "GooglePlusClientID", basic profile). The service's own screens are presented through the
/// delegate. When the passenger comes back to the application without finishing, the overlay
/// goes 1 s after the activation, unless the result arrives first.
class ORVGoogleSignInManager : public ORVSocialNetworkManager,
                               public kit::GoogleSignInDelegate,
                               public kit::GoogleSignInUIDelegate {
    Q_OBJECT
public:
    static constexpr double kRemovePendingOverlaySeconds = 1.0;

    ORVGoogleSignInManager(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                           QWidget* presentingView);
    ~ORVGoogleSignInManager() override;

    static std::shared_ptr<ORVGoogleSignInManager>
    googleSignInManagerWithDelegate(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                                    QWidget* presentingView);

    void signInWithSocialNetwork() override;
    bool hasSignInPending() const { return m_hasSignInPending; }

    void appDidBecomeActive(const kit::Notification& notification);
    void removeProgressHudIfSignInPending();

    // kit::GoogleSignInDelegate
    void signInDidSignInForUser(const std::optional<kit::GoogleUser>& user,
                                const std::optional<kit::Error>& error) override;
    // kit::GoogleSignInUIDelegate
    void signInPresentViewController(const std::shared_ptr<kit::ViewController>& viewController) override;
    void signInDismissViewController(const std::shared_ptr<kit::ViewController>& viewController) override;

private:
    bool m_hasSignInPending = false;
    kit::Scheduler::Handle m_removeProgressHudTimer = 0;
};
