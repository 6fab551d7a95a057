/*
 * Shared fixture for the payment editor tests. SetUp builds on the signed-in user fixture and adds
 * the brand, the styled layout classes, a layout-error handler that fails the test, the app
 * delegate, a fixed clock and a one-key client config. It then puts a fresh root controller into a
 * shown window. present() lays a navigation stack over that root, and Opener records the delegate
 * calls a flow makes.
 */
#pragma once

#include "../../core/user/UserFixture.h"
#include "../../ui/base/BaseScreenTesting.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/layout/LayoutErrors.h"

#include <QTimeZone>

namespace editortest {

// Looks the key up in the shared localization, so expectations follow the installed strings
// instead of hard-coded text.
inline QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// Writes down what a payment flow told its opener.
class Opener : public ORVCrudPaymentMethodViewDelegate {
public:
    void didRegisterNewPaymentMethod() override { log << "registered"; }
    void didChangeUser() override { log << "userChanged"; }
    QStringList log;
};

/// The stand-in with Eva, the brand, the layouts and a window whose root presents the screens.
class EditorTest : public usertest::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        // Any layout error reported during a test becomes a non-fatal failure carrying its
        // message, so broken layouts fail the test and are not only logged.
        kit::LayoutErrors::setHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        kit::Application::sharedApplication().setDelegate(appDelegate);
        // Pins the clock at noon UTC so that anything that depends on the date gives the same
        // result on every run.
        kit::Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(12, 0), QTimeZone::utc()));
        // Replaces the client config with this single provider key, so the card editor picks the
        // same processor in every test.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsProvider", "braintree"}});
        // The root must sit in a visible key window before present() can show anything over it.
        root = kit::makeShared<kit::ViewController>();
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
    // Clears the delegate set in SetUp, so the shared application does not keep pointing at this
    // fixture's delegate after the test.
    void TearDown() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    /// Presents `navigation` from the root and returns its first screen.
    template <class Screen>
    std::shared_ptr<Screen> present(const std::shared_ptr<ORVNavigationViewController>& stack) {
        navigation = stack;
        root->presentViewController(navigation, false);
        // One tick of the test loop lets the presentation finish before the first controller is
        // read. The cast yields null when that controller is not a Screen.
        testsupport::advance(1);
        return std::dynamic_pointer_cast<Screen>(navigation->viewControllers().front());
    }

    std::shared_ptr<ORVAppDelegate> appDelegate = std::make_shared<ORVAppDelegate>();
    kit::Window window;
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<ORVNavigationViewController> navigation;
    // Handed to flows as their delegate; its log lists the callbacks in the order they arrived.
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

} // namespace editortest
