#pragma once

#include "account/ORVSocialNetworkManager.h"

/// The social sign-in through Facebook login (read permission "email").
class ORVFacebookSignInManager : public ORVSocialNetworkManager {
    Q_OBJECT
public:
    ORVFacebookSignInManager(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                             QWidget* presentingView);

    static std::shared_ptr<ORVFacebookSignInManager>
    facebookSignInManagerWithDelegate(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                                      QWidget* presentingView);

    /// Shows the overlay and asks Facebook for a login; a token signs in, an error or a cancel
    /// shows "facebook_connect_error".
    void signInWithSocialNetwork() override;
};
