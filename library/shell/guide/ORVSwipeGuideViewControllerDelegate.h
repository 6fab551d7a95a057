#pragma once

/// Told when the onboarding guide has closed, however it closed.
class ORVSwipeGuideViewControllerDelegate {
public:
    virtual ~ORVSwipeGuideViewControllerDelegate() = default;

    /// `didRequestPushNotifications`: the guide made its own push-notification request.
    virtual void swipeGuideDidDismiss(bool didRequestPushNotifications) { (void)didRequestPushNotifications; }
};
