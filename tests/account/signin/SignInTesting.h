/*
 * Shared pieces for the sign-in tests. RecordingSocialDelegate keeps every social sign-in callback
 * in plain vectors and counters, so a test can count and inspect them afterwards. SignInTest adds
 * static helpers to SmsTest that read the visible alert, close all alerts, list the analytics
 * screen names and give the current user name. Its destructor restores the 375x667 profile, so a
 * test that changes the phone profile does not pass it on to the next test.
 */
#pragma once

#include "account/sms/SmsTesting.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/ui/DeviceProfile.h"

/// The screen a social sign-in reports to, recording what it hears.
class RecordingSocialDelegate : public ORVSocialSignInManagerDelegate {
public:
    // The profile and the manager are appended together, so profiles[i] always arrived with
    // managers[i].
    void showCompleteSocialNetworkRegisterViewController(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo,
        const std::shared_ptr<ORVSocialNetworkManager>& manager) override {
        profiles.push_back(userInfo);
        managers.push_back(manager);
    }
    void socialSignInWasSuccessful() override { ++successes; }
    // Only the screen is kept. The animation flag and the completion are dropped.
    void socialSignInPresentViewController(const std::shared_ptr<kit::ViewController>& screen, bool,
                                           std::function<void()>) override {
        presented.push_back(screen);
    }
    void socialSignInDismissViewController(bool, std::function<void()>) override { ++dismissals; }

    std::vector<std::shared_ptr<ORVSocialNetworkUserInfo>> profiles;
    std::vector<std::shared_ptr<ORVSocialNetworkManager>> managers;
    std::vector<std::shared_ptr<kit::ViewController>> presented;
    int successes = 0;
    int dismissals = 0;
};

/// The launched application against the stand-in, with helpers for the sign-in screens.
class SignInTest : public SmsTest {
protected:
    ~SignInTest() override {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("375x667")));
    }

    static QStringList screenNames() {
        return testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName);
    }

    // Returns an empty string when no alert is shown, so a comparison with an expected text fails
    // instead of dereferencing null.
    static QString alertMessage() {
        const auto alert = kit::AlertView::visibleAlert();
        return alert ? alert->message() : QString();
    }

    // Dismisses with the first button and no animation until no alert is visible, so stacked
    // alerts are all closed.
    static void closeAlerts() {
        while (const auto alert = kit::AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
        }
    }

    // Empty when nobody is signed in.
    QString currentUserName() const {
        const auto user = ORVUserManager::sharedManager().currentUser();
        return user ? user->username() : QString();
    }
};
