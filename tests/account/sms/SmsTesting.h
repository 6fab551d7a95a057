#pragma once

#include "support/TestSupport.h"

#include "AppDelegate.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/text/TextField.h"

#include <gtest/gtest.h>

/// The brand's application launched against the stand-in, active, with its anonymous passenger
/// (the passenger who signs every request), on a later launch so no guide comes up.
class SmsTest : public testing::Test {
protected:
    SmsTest() {
        kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
        defaults.setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        EXPECT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        delegate = std::make_shared<AppDelegate>();
        application().setDelegate(delegate);
        application().launch();
        application().becomeActive();
        EXPECT_TRUE(
            testsupport::waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
        testsupport::advance(1);
        root = delegate->rootViewController();
        service.clearRequests();
    }
    ~SmsTest() override { application().setDelegate(nullptr); }

    static kit::Application& application() { return kit::Application::sharedApplication(); }

    std::shared_ptr<kit::ViewController> topMost() const {
        std::shared_ptr<kit::ViewController> screen = root;
        while (const auto presented = screen->presentedViewController()) {
            screen = presented;
        }
        return screen;
    }

    /// Presents `screen` inside the library's navigation controller over the root, and lets it
    /// appear.
    std::shared_ptr<ORVNavigationViewController>
    presentWrapped(const std::shared_ptr<kit::ViewController>& screen) {
        const auto navigation = kit::makeShared<ORVNavigationViewController>(screen);
        root->presentViewController(navigation, true);
        testsupport::advance(1);
        return navigation;
    }

    int requestCount(const char* method, const char* path) const {
        return static_cast<int>(
            service.requests(QString::fromLatin1(method), QString::fromLatin1(path)).size());
    }

    /// Waits until the progress overlay over `view` is gone: the reply has been handled.
    static bool waitForReply(QWidget* view) {
        const bool handled = testsupport::waitFor([view] {
            const kit::ProgressHUD* hud = kit::ProgressHUD::HUDForView(view);
            return hud == nullptr || hud->isHiding();
        });
        testsupport::advance(1);
        return handled;
    }

    /// Types into a field as the passenger does, one character at a time.
    static void type(kit::TextField& field, const QString& text) {
        for (const QChar character : text) {
            field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
        }
    }

    static QStringList eventLabels() {
        return testsupport::webAnalyticsValues(kit::AnalyticsFields::EventLabel);
    }

    sim::BookingService service;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ORVRootViewController> root;
};
