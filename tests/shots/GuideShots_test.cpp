// The onboarding guide at 375x667 and 320x480 in the brand of this build, presented over the booking
// screen's place as the first launch shows it: its first page, a page in the middle of a
// swipe and its last page. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/scroll/ScrollView.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"

#include <gtest/gtest.h>

namespace {

class GuideShots : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        profile = kit::DeviceProfile::named(QString::fromLatin1(GetParam()));
        kit::DeviceProfile::setCurrent(profile);
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        window = std::make_unique<kit::Window>(profile);
        root = ORVBaseViewController::viewController();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        guide = kit::makeShared<ORVSwipeGuideViewController>(
            QList<ORVSwipeObject>{}, false, false, std::weak_ptr<ORVSwipeGuideViewControllerDelegate>());
        root->presentViewController(guide, true);
        testsupport::advance(1);
    }

    void shoot(const QString& name) {
        testsupport::advance(1);
        testsupport::processEvents();
        testsupport::saveShot(*window, QStringLiteral("guide-") + name);
    }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<ORVBaseViewController> root;
    std::shared_ptr<ORVSwipeGuideViewController> guide;
};

} // namespace

TEST_P(GuideShots, FirstPage) {
    ASSERT_GE(guide->swipeViewArray().size(), 3);
    shoot(QStringLiteral("first"));
}

TEST_P(GuideShots, APageMidSwipe) {
    guide->scrollView()->setContentOffset(QPointF(profile.width * 1.4, 0));
    shoot(QStringLiteral("mid-swipe"));
}

TEST_P(GuideShots, LastPage) {
    guide->scrollView()->setContentOffset(
        QPointF(profile.width * (guide->swipeObjectArray().size() - 1.0), 0));
    shoot(QStringLiteral("last"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, GuideShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
