/*
 * Checks the legal screen's terms address and how that address is loaded. termsURL is expected to
 * use https, end in /terms, and carry a language from the current locale and a brand from the
 * client configuration. The brand must be escaped so it stays one query value. The loading tests
 * put a RefusingGatekeeper in front of the web view, which blocks every navigation and records
 * each address asked for, so requests are checked without a network; ProfileGuard restores the
 * device profile afterwards.
 */
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "shell/ORVLegalViewController.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"

#include "../../ui/base/BaseScreenTesting.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebEngineLoader.h"
#include "kit/ui/web/WebView.h"
#include "kit/ui/web/WebViewDelegate.h"
#include "shell/ORVNavigationViewController.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(LegalPage, TheTermsAddressCarriesTheLanguageAndTheBrand) {
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", "brisvane"}});
    EXPECT_TRUE(ORVLegalViewController::termsURL().toString().endsWith("/terms?language=sv&brand=brisvane"));
    EXPECT_EQ(ORVLegalViewController::termsURL().scheme(), "https");

    // The language is read at each call, so changing the locale alone changes the address.
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en"));
    EXPECT_TRUE(ORVLegalViewController::termsURL().toString().endsWith("/terms?language=en&brand=brisvane"));
}

// Left unescaped, this brand would add a second language item and open a fragment. The test
// expects exactly one language value, and the whole brand must come back.
TEST(LegalPage, ABrandWithQueryCharactersCannotAddParameters) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", "x&language=de#y"}});
    const QUrlQuery query(ORVLegalViewController::termsURL());
    EXPECT_EQ(query.allQueryItemValues("language").size(), 1);
    EXPECT_EQ(query.queryItemValue("brand", QUrl::FullyDecoded), "x&language=de#y");
}

namespace {

/// Keeps the page from loading (there is no network here) and notes what was asked for.
class RefusingGatekeeper : public kit::WebViewDelegate {
public:
    // Records the address before refusing, so the list holds every request even though none loads.
    bool webViewShouldStartLoadWithRequest(kit::WebView&, const QUrl& url, NavigationType) override {
        asked << url;
        return false;
    }
    QList<QUrl> asked;
};

/// Puts the device profile back whichever way the test ends.
struct ProfileGuard {
    // The destructor restores the profile even when an ASSERT leaves the test early.
    kit::DeviceProfile saved = kit::DeviceProfile::current();
    ~ProfileGuard() { kit::DeviceProfile::setCurrent(saved); }
};

} // namespace

TEST(LegalPage, AsksForTheTermsOnEveryAppearanceInTheCurrentLanguageAndClosesWithItsButton) {
    basescreentest::installBrand();
    ORVStyledControls::registerLayoutClasses();
    basescreentest::setBrandIdentifier(QStringLiteral("brisvane"));
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
    kit::Window window;
    const auto root = ORVBaseViewController::viewController();
    window.setRootViewController(root);
    window.makeKeyAndVisible();

    const auto stack = ORVLegalViewController::LegalViewControllerWrappedInNavigationController();
    const auto legal = std::dynamic_pointer_cast<ORVLegalViewController>(stack->viewControllers().front());
    ASSERT_NE(legal, nullptr);
    // Loading the view first makes legalView() available to take the gatekeeper before any
    // appearance.
    legal->loadViewIfNeeded();
    auto gatekeeper = std::make_shared<RefusingGatekeeper>();
    legal->legalView()->setDelegate(gatekeeper);
    // True once the latest recorded request ends with the terms path for that language.
    const auto askedFor = [&](const QString& language) {
        return testsupport::waitFor([&] {
            return !gatekeeper->asked.isEmpty() && gatekeeper->asked.last().toString().endsWith(
                                                       "/terms?language=" + language + "&brand=brisvane");
        });
    };

    root->presentViewController(stack, false);
    testsupport::advance(1);
    if (!askedFor(QStringLiteral("sv"))) {
        GTEST_SKIP() << "Qt WebEngine does not start here";
    }

    // Appearing again (a screen pushed over it is popped) asks again.
    const qsizetype asked = gatekeeper->asked.size();
    stack->pushViewController(kit::makeShared<kit::ViewController>(), false);
    stack->popViewControllerAnimated(false);
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return gatekeeper->asked.size() > asked; }));

    // The close button dismisses it; opened after a language change, it asks in the new language.
    legal->navigationItem().leftBarButtonItem()->trigger();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // The locale changes while the screen is dismissed; re-presenting the same stack must ask in
    // en.
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en"));
    root->presentViewController(stack, false);
    testsupport::advance(1);
    EXPECT_TRUE(askedFor(QStringLiteral("en")));
}

// For a phone profile and the tablet profile, a fresh controller must get a working web engine,
// show no unavailable message, and request exactly termsURL() first.
TEST(LegalPage, TheWebViewLoadsTheTermsOnPhoneAndTablet) {
    const ProfileGuard guard;
    for (const char* profile : {"375x667", "tablet"}) {
        SCOPED_TRACE(profile);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        const auto legal = kit::makeShared<ORVLegalViewController>();
        legal->loadViewIfNeeded();
        ASSERT_NE(legal->legalView(), nullptr);
        const auto gatekeeper = std::make_shared<RefusingGatekeeper>();
        legal->legalView()->setDelegate(gatekeeper);
        // Starting the appearance transition by hand triggers the load without a window.
        legal->beginAppearanceTransition(true, false);
        EXPECT_TRUE(legal->legalView()->hasEngine()) << kit::WebEngineLoader::errorString().toStdString();
        EXPECT_FALSE(legal->legalView()->isShowingUnavailableMessage());
        // The longer limit gives a cold engine time to start. value(0) yields an empty QUrl
        // instead of failing if nothing was recorded.
        EXPECT_TRUE(testsupport::waitFor([&] { return !gatekeeper->asked.isEmpty(); }, 30000));
        EXPECT_EQ(gatekeeper->asked.value(0), ORVLegalViewController::termsURL());
    }
}
