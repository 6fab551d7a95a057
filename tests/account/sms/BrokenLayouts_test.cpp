// The account dialogs and the e-mail collision screen report a layout whose outlets do not all
// bind, and stay usable instead of crashing.
#include "account/sms/SmsTesting.h"

#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationInfo.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "core/ORVLocalization.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/layout/LayoutErrors.h"

namespace {

/// The layout of the test's resources: a few of each screen's outlets, not all.
const QString kBrokenLayout = QStringLiteral("BrokenAccountLayout");

// Inherits all of the screen's constructors and overrides only layoutName, so each screen under
// test loads kBrokenLayout and otherwise runs its own code.
template <class Screen> class OnBrokenLayout : public Screen {
public:
    using Screen::Screen;
    QString layoutName() const override { return kBrokenLayout; }
};

class BrokenLayoutsTest : public SmsTest {};

} // namespace

TEST_F(BrokenLayoutsTest, ScreensWhoseLayoutDoesNotBindReportItAndDoNotCrash) {
    // make builds a fresh screen for each case; pushed chooses presentWrapped over a plain
    // animated modal presentation followed by one virtual second.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<kit::ViewController>()> make;
        bool pushed;
    };
    const Case cases[] = {
        {"forgotten password",
         [] {
             // The delegate is an empty weak pointer, so the dialog has nobody to tell; true,
             // false is the editable forgot-password mode.
             return kit::makeShared<OnBrokenLayout<ORVForgotPasswordAndNumberCollisionViewController>>(
                 std::weak_ptr<ORVForgotPasswordDelegate>(), QStringLiteral("eva@example.com"), true, false);
         },
         false},
        {"SMS help",
         [] {
             return kit::makeShared<OnBrokenLayout<ORVSMSValidationHelpViewController>>(
                 ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber("+46701234567"), true, true,
                 std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate>());
         },
         false},
        {"e-mail collision",
         [] {
             return kit::makeShared<OnBrokenLayout<ORVCompleteSocialNetworkEmailCollisionViewController>>(
                 std::make_shared<ORVSocialNetworkUserInfo>(
                     QJsonObject{{"Email", "eva@example.com"}, {"EmailCollision", true}}, "Facebook"),
                 std::weak_ptr<ORVSocialNetworkManager>());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reported;
        // Installed before make() so errors raised while the screen is built and loaded are
        // caught; reported is captured by reference, which is why the handler is cleared before
        // the list goes out of scope.
        kit::LayoutErrors::setHandler([&reported](const QString& message) { reported << message; });
        const auto screen = c.make();
        if (c.pushed) {
            presentWrapped(screen);
        } else {
            root->presentViewController(screen, true);
            testsupport::advance(1);
        }
        // A language change is posted as well, so whatever the screen does in response also runs
        // against the partly bound layout.
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVLocalization::LanguageChangeNotification);
        testsupport::advance(1);
        EXPECT_FALSE(reported.isEmpty());
        for (const QString& message : reported) {
            // Every message must name the layout and mention outlets, so an unrelated layout error
            // fails the case.
            EXPECT_TRUE(message.contains(kBrokenLayout) && message.contains("outlet"))
                << message.toStdString();
        }
        // Dismissed without animation so the next case starts again from root.
        root->dismissViewController(false);
        testsupport::advance(1);
        kit::LayoutErrors::setHandler({});
    }
}
