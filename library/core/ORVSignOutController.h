#pragma once

#include "kit/ui/AlertViewDelegate.h"

#include <functional>
#include <memory>

/// Asks the passenger to confirm signing out, then signs out locally: the signed-in account is
/// forgotten, the stored anonymous account becomes current, its stored preferences are sent
/// once, and "userSignedInOrOut" is posted. No request signs out at the service.
class ORVSignOutController : public kit::AlertViewDelegate,
                             public std::enable_shared_from_this<ORVSignOutController> {
public:
    static inline const QString UserSignedInOrOutNotification = QStringLiteral("userSignedInOrOut");
    /// The tag of the confirmation alert.
    static constexpr int SignOutAlertTag = 79;

    /// A new controller; its creator keeps it while the confirmation is shown.
    static std::shared_ptr<ORVSignOutController> signOutController();

    /// Replaces any stored completion with `completion` and shows the confirmation ("cancel" at
    /// index 0, "sign_out" at index 1).
    void showSignOutConfirmationCompletion(std::function<void()> completion);
    /// Signs out after "sign_out"; then, whatever the button, runs the completion once.
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;
    /// The local sign-out.
    void signOut();

    std::function<void()> completion() const { return m_completion; }

private:
    std::function<void()> m_completion;
};
