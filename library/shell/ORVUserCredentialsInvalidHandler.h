#pragma once

#include "kit/ui/AlertViewDelegate.h"

#include <QObject>
#include <memory>

class ORVErrorMessageHelper;

namespace kit {
struct Notification;
}

/// Signs the passenger out when the booking service rejects their credentials: forgets the
/// stored users, returns every screen to the booking screen and shows one alert whose second
/// button leads to sign-in. Further rejections while that alert is up sign out again but show
/// nothing more. Everything runs on the main thread, wherever the notification was posted.
class ORVUserCredentialsInvalidHandler
    : public QObject,
      public kit::AlertViewDelegate,
      public std::enable_shared_from_this<ORVUserCredentialsInvalidHandler> {
    Q_OBJECT
public:
    /// Marks the sign-out alert among the application's alerts.
    static constexpr int kSignOutAlertTag = 0x51A0;

    /// A new handler, already observing.
    static std::shared_ptr<ORVUserCredentialsInvalidHandler> initAndSetup();
    ~ORVUserCredentialsInvalidHandler() override;

    void setup();
    void userCredentialWasIncorrectSignOutAndDisplayAlert(const kit::Notification& notification);
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;
    void presentSignInViewController();
    bool isShowingAlert() const { return m_isShowingAlert; }

private:
    void signOutAndDisplayAlert(const ORVErrorMessageHelper& helper);

    bool m_isShowingAlert = false;
};
