/*
 * Tests the progress overlay under simulated time, which advance moves forward. While it is shown
 * or fading out it takes taps meant for the widgets below it, and it deletes itself once hidden.
 * Static lookups find and hide it through its view, and showing it again during a fade-out cancels
 * the hide. Other tests cover layout: it covers its view, keeps its box centred, sets its label in
 * the bold system font and moves the box clear of given widgets. The fixture is a 320x480 window
 * with a full-size view and a button near the bottom, all owned through Qt parents.
 */
#include "TouchScreen.h"
#include "kit/ui/Font.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using kit::ProgressHUD;
using testsupport::advance;

namespace {

class ProgressHUDTest : public testing::Test {
protected:
    QWidget window;
    // Owned by window through the parent, as is button through screen; both are deleted with the
    // fixture.
    kit::View* screen = new kit::View(&window);
    kit::Button* button = new kit::Button(screen);

    void SetUp() override {
        window.resize(320, 480);
        screen->setGeometry(window.rect());
        button->setGeometry(20, 400, 280, 44);
        window.show();
    }
};

} // namespace

TEST_F(ProgressHUDTest, BlocksTouchesUntilItHidesAfterItsDelay) {
    QSignalSpy taps(button, &kit::Control::touchUpInside);
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(screen, true);
    hud->setLabelText(QStringLiteral("Booking"));
    // The delay counts from this call, so the fade-out starts at 2 seconds.
    hud->hideAfterDelay(true, 2);

    advance(ProgressHUD::kFadeSeconds);
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
    touchscreen::tap(window, touchscreen::centreOf(*button));
    EXPECT_EQ(taps.size(), 0);

    // Brings the total to 2 + kFadeSeconds/2, halfway through the fade-out, so alpha is near 0.5.
    advance(2 - ProgressHUD::kFadeSeconds + ProgressHUD::kFadeSeconds / 2);
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isHiding());
    EXPECT_NEAR(hud->alpha(), 0.5, 0.1);
    touchscreen::tap(window, touchscreen::centreOf(*button));
    EXPECT_EQ(taps.size(), 0) << "still blocking while it fades";

    advance(ProgressHUD::kFadeSeconds / 2);
    // Once the fade-out ends the HUD deletes itself, and taps reach the button again.
    EXPECT_TRUE(hud.isNull());
    touchscreen::tap(window, touchscreen::centreOf(*button));
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(ProgressHUDTest, HidesNowAndReportsWhetherThereWasOne) {
    // With no HUD on the view it reports false and does nothing.
    EXPECT_FALSE(ProgressHUD::hideHUDForView(screen, false));
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(screen, false);
    QSignalSpy hidden(hud.data(), &ProgressHUD::wasHidden);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), hud);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(screen, false));
    // An unanimated hide emits wasHidden at once and unlinks the HUD from its view; deleting it
    // waits for the event loop, as the next lines show.
    EXPECT_EQ(hidden.size(), 1);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    testsupport::processEvents();
    EXPECT_TRUE(hud.isNull());
}

TEST_F(ProgressHUDTest, ShowingAgainDuringTheFadeOutKeepsIt) {
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(screen, false);
    hud->hide(true);
    advance(ProgressHUD::kFadeSeconds / 2);
    // Showing again during the fade-out cancels it, so after a further full fade the HUD is opaque
    // and still exists.
    hud->show(true);
    advance(ProgressHUD::kFadeSeconds);
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->isVisible());
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
}

TEST_F(ProgressHUDTest, CoversItsViewAndCentresItsBox) {
    auto* hud = ProgressHUD::showHUDAddedTo(screen, false);
    auto* check = new kit::View;
    check->setFixedSize(37, 37);
    check->resize(37, 37);
    hud->setCustomView(check);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setLabelText(QStringLiteral("Done"));
    EXPECT_EQ(hud->geometry(), screen->rect());
    EXPECT_EQ(hud->boxRect().center(), QRectF(screen->rect()).center());
    EXPECT_TRUE(check->isVisible());
    // The box is at least the custom view's 37 points plus a margin on each side.
    EXPECT_GE(hud->boxRect().width(), 37 + 2 * hud->margin());

    // The HUD follows its view's size, and its box re-centres: 400x300 gives the centre (200,
    // 150).
    screen->resize(400, 300);
    EXPECT_EQ(hud->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(hud->boxRect().center(), QPointF(200, 150));
}

TEST_F(ProgressHUDTest, ItsLabelIsSetInTheInterfacesBoldFont) {
    auto* hud = ProgressHUD::showHUDAddedTo(screen, false);
    hud->setLabelText(QStringLiteral("Booking"));
    EXPECT_EQ(hud->labelFont().family(), kit::Font::systemFamily());
    EXPECT_EQ(hud->labelFont().weight(), kit::Font::boldSystemFontOfSize(16).weight());
    EXPECT_EQ(hud->labelFont().pixelSize(), 16);
}

// The first widget takes priority: it must stay in sight, while the second stays in sight only if
// the box also fits clear of it.
TEST_F(ProgressHUDTest, KeepsItsBoxClearOfTheWidgetsItIsToLeaveInSightTheFirstLongest) {
    auto* first = new kit::View(screen);
    auto* second = new kit::View(screen);
    first->show();
    second->show();
    auto* hud = ProgressHUD::showHUDAddedTo(screen, false);
    hud->setLabelText(QStringLiteral("Sending"));
    const struct {
        const char* name;
        QRect first;
        QRect second;
        bool secondInSight;
    } cases[] = {
        {"room between them", QRect(0, 0, 320, 120), QRect(0, 360, 320, 40), true},
        {"room only without the second", QRect(0, 0, 320, 200), QRect(0, 220, 320, 250), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        first->setGeometry(c.first);
        second->setGeometry(c.second);
        hud->keepBoxClearOf({first, second});
        const QRect box = hud->boxRect().toAlignedRect();
        EXPECT_EQ(box.center().x(), screen->rect().center().x());
        EXPECT_FALSE(box.intersects(c.first));
        EXPECT_EQ(!box.intersects(c.second), c.secondInSight);
        EXPECT_TRUE(screen->rect().contains(box));
    }
    // The widgets move: the box follows.
    first->setGeometry(0, 0, 320, 300);
    // After a widget moves, the box moves without another call to keepBoxClearOf.
    EXPECT_GE(hud->boxRect().top(), 300);
}
