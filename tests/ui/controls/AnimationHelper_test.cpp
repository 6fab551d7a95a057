/*
 * Tests the animation helpers on virtual time, using a 200x40 view at 20,100 inside a 375x667
 * parent. The shake must swing about two points either side and end where it began. The move to
 * bottom must slide the view down to the screen's height before its completion runs once. The
 * rotation must spin from the current angle and rest there again; a new spin starts over from the
 * resting angle.
 */
#include "StyledControlsTest.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetTranslation.h"
#include "support/TestSupport.h"
#include "ui/extensions/ORVAnimationHelper.h"

using styledtest::StyledControlsTest;

namespace {

class AnimationHelperTest : public StyledControlsTest {
protected:
    QWidget screen;
    // A child of screen, which owns and deletes it.
    kit::View* view = new kit::View(&screen);

    void SetUp() override {
        StyledControlsTest::SetUp();
        screen.resize(375, 667);
        view->setGeometry(20, 100, 200, 40);
    }
};

} // namespace

TEST_F(AnimationHelperTest, ShakeSwingsBetweenTwoPointsEitherSideAndComesBack) {
    ORVAnimationHelper::shakeView(view);
    // The first swing shows at once as position, 2 points right of x 20.
    EXPECT_EQ(view->x(), 22) << "starts 2 points right";

    qreal leftmost = 0;
    qreal rightmost = 0;
    // Thirty steps of a sixtieth of a second cover 0.5 s, beyond the 0.4 s the four swings take.
    for (int step = 0; step < 30; ++step) {
        testsupport::advance(1.0 / 60);
        // Later swings show as the widget translation, whose extremes are tracked.
        const qreal offset = kit::WidgetTranslation::translation(view).x();
        leftmost = std::min(leftmost, offset);
        rightmost = std::max(rightmost, offset);
    }
    EXPECT_NEAR(leftmost, -2, 0.5);
    EXPECT_NEAR(rightmost, 2, 0.5);
    EXPECT_EQ(view->pos(), QPoint(20, 100)) << "after four swings of 0.1 s it stands where it was";
    EXPECT_EQ(kit::WidgetTranslation::translation(view), QPointF());
}

TEST_F(AnimationHelperTest, MoveToBottomSlidesBelowTheScreenAndThenCompletes) {
    // The 568-point-tall profile sets the bottom the view slides to.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x568")));
    int completions = 0;
    ORVAnimationHelper::moveViewToBottom(view, [&] { ++completions; });

    // At 0.15 s the view is on its way with no completion yet; by 0.35 s the slide is over and the
    // completion has run once.
    testsupport::advance(0.15);
    EXPECT_GT(view->y(), 100);
    EXPECT_LT(view->y(), 568);
    EXPECT_EQ(completions, 0);

    testsupport::advance(0.2);
    EXPECT_EQ(view->geometry(), QRect(20, 568, 200, 40)) << "x, width and height stay";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->parentWidget(), &screen) << "the caller removes the view";

    // With no completion given, the move must still run to its end.
    ORVAnimationHelper::moveViewToBottom(view);
    testsupport::advance(0.35);
}

TEST_F(AnimationHelperTest, RotateSpinsHalfATurnAndShowsTheViewUnrotatedAfter) {
    view->setRotation(10);
    ORVAnimationHelper::rotateView(view, 1.0);
    testsupport::advance(0.5);
    // From 10 degrees, half of a 180-degree spin lasting 1 s gives about 100 degrees at 0.5 s.
    EXPECT_NEAR(view->rotation(), 100, 3) << "linear: half the turn at half the time";

    ORVAnimationHelper::rotateView(view, 1.0);
    EXPECT_EQ(view->rotation(), 10) << "a new spin replaces the running one from the resting angle";
    testsupport::advance(1.1);
    EXPECT_EQ(view->rotation(), 10);
}
