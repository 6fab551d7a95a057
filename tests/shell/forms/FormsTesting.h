#pragma once

#include "core/OrvantaLibrary.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/controls/StyledControlsTest.h"

#include <gtest/gtest.h>
#include <memory>

namespace formstest {

/// A window with a navigation stack whose root is a plain screen; `push` shows a form on top
/// and lets the slide finish.
class FormsTest : public testing::Test {
protected:
    void SetUp() override {
        OrvantaLibrary::library().setLibraryDelegate(brand);
        ORVStyledControls::registerLayoutClasses();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        root = ORVBaseViewController::viewController();
        navigation = kit::makeShared<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    void push(const std::shared_ptr<kit::ViewController>& screen) {
        navigation->pushViewController(screen, true);
        testsupport::advance(1);
    }

    /// The recorded web-analytics hits with `field` set, as that field's values.
    static QStringList hitValues(const QString& field) { return testsupport::webAnalyticsValues(field); }

    std::shared_ptr<styledtest::TestBrand> brand = std::make_shared<styledtest::TestBrand>();
    kit::Window window;
    std::shared_ptr<ORVBaseViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace formstest
