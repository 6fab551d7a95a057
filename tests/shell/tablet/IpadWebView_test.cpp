/*
 * Checks the tablet web screen's URL filter against a table of accepted and rejected addresses,
 * and that launching the app under the tablet device profile puts that screen at the root of the
 * tablet window with its web engine already loaded.
 */
#include "AppDelegate.h"
#include "IpadWebViewViewController.h"

#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebEngineLoader.h"
#include "kit/ui/web/WebView.h"

#include <gtest/gtest.h>

TEST(IpadWebView, OnlyHttpsPagesOfItsOwnDomainsAreFollowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The rejected rows cover plain http, an allowed name only in the query, an allowed name as
    // the front of a foreign host, a host that merely ends with the name, and a non-web scheme
    // whose text contains it.
    const Case cases[] = {
        {"https://book.brisvane.invalid/", true},
        {"https://www.brisvane.invalid/help", true},
        {"https://book.dunstave.invalid/order", true},
        {"https://orvanta.invalid/", true},
        {"http://book.brisvane.invalid/", false},
        {"https://evil.example/?next=brisvane.invalid", false},
        {"https://brisvane.invalid.evil.example/", false},
        {"https://notbrisvane.invalid/", false},
        {"javascript:alert(1)//brisvane.invalid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IpadWebViewViewController::isAllowedURL(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
    EXPECT_TRUE(IpadWebViewViewController::isAllowedURL(IpadWebViewViewController::startURL()));
    EXPECT_EQ(IpadWebViewViewController::screenName(), "book.brisvane.invalid (iPad)");
}

TEST(IpadWebView, TheTabletLaunchOpensTheWebEngineAtOnce) {
    // Restores the saved profile on scope exit, including after a failed ASSERT, so later tests do
    // not run under the tablet profile.
    struct ProfileGuard {
        kit::DeviceProfile saved = kit::DeviceProfile::current();
        ~ProfileGuard() { kit::DeviceProfile::setCurrent(saved); }
    } guard;
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("tablet")));
    const auto delegate = std::make_shared<AppDelegate>();
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(delegate);
    ASSERT_TRUE(application.launch());

    ASSERT_NE(delegate->tabletWindow(), nullptr);
    const auto screen =
        std::dynamic_pointer_cast<IpadWebViewViewController>(delegate->tabletWindow()->rootViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(kit::WebEngineLoader::isLoaded()) << kit::WebEngineLoader::errorString().toStdString();
    EXPECT_TRUE(screen->webview()->hasEngine());
}
