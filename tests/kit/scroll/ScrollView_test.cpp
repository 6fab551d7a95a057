/*
 * Drives a kit::ScrollView with synthetic finger, wheel and animator input, then checks its
 * offset, deceleration, bounce, clamping, insets and paging, and the calls it makes to its
 * delegate. Most tests share a fixture that puts one scroll view in a window over 2000 points of
 * content. The expectations treat the visible height as 667, so the largest offset is 1333. Time
 * moves only when testsupport::advance is called, so each motion is stepped explicitly and every
 * check lands at a chosen moment. A finger::drag ending in false keeps the finger down until a
 * later finger::release, so a test can hold still before letting go.
 */
#include "kit/scroll/Finger.h"
#include "kit/ui/TextPrinter.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

/// Writes down what a scroll view tells its delegate, leaving out the many scroll steps.
class RecordingDelegate : public kit::ScrollViewDelegate {
public:
    void scrollViewDidScroll(kit::ScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(kit::ScrollView&) override { log << "willBeginDragging"; }
    void scrollViewDidEndDragging(kit::ScrollView&, bool willDecelerate) override {
        log << (willDecelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(kit::ScrollView&) override { log << "willBeginDecelerating"; }
    void scrollViewDidEndDecelerating(kit::ScrollView&) override { log << "didEndDecelerating"; }
    void scrollViewDidEndScrollingAnimation(kit::ScrollView&) override { log << "didEndScrollingAnimation"; }

    // Delegate calls in the order they came, compared whole against QStringList literals;
    // willDecelerate is folded into the text, so one entry shows both the call and its flag.
    QStringList log;
    // Only checked to be above zero, because the number of scroll steps depends on how many frames
    // the motion took.
    int scrolls = 0;
};

class ScrollViewTest : public testing::Test {
protected:
    // The content size is set before any test touches the offset, since every range below is
    // worked out as 2000 minus the visible height.
    void SetUp() override {
        scrollView = new kit::ScrollView;
        window.addToLayer(scrollView, kit::Window::Layer::Root);
        scrollView->setContentSize(QSizeF(375, 2000));
        scrollView->setDelegate(delegate);
        window.show();
    }

    // The point drags start from, in window coordinates; middle() - QPoint(0, 150) moves the
    // finger up by 150, which scrolls the content down.
    QPoint middle() const { return window.rect().center(); }

    kit::Window window;
    kit::ScrollView* scrollView = nullptr;
    // The fixture keeps its own reference, so tests can read the log after the view has reported.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// A 150-point drag up, then a 0.2 s pause with the finger still down, leaves no speed to carry on.
// Release therefore ends at exactly 150, with no deceleration and with didEndDragging lacking the
// decelerate flag. The content view sits at the negated offset.
TEST_F(ScrollViewTest, FollowsTheFingerAndStopsWhereItRestsBeforeLettingGo) {
    finger::drag(window, middle(), middle() - QPoint(0, 150), 1.0, 10, false);
    testsupport::advance(0.2);
    finger::release(window, middle() - QPoint(0, 150));
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 150);
    EXPECT_EQ(scrollView->contentView()->pos(), QPoint(0, -150));
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(delegate->log, QStringList({"willBeginDragging", "didEndDragging"}));
    EXPECT_GT(delegate->scrolls, 0);
}

// Dragging down at the top makes the offset negative, but by less than the finger moved and by a
// shrinking share: the second 100 points add less than the first. Releasing after a pause still
// decelerates, because the offset is out of range and must spring back to 0.
TEST_F(ScrollViewTest, PullingPastTheTopResistsAndSpringsBack) {
    finger::drag(window, middle(), middle() + QPoint(0, 100), 1.0, 10, false);
    const double pulledBy100 = -scrollView->contentOffset().y();
    finger::moveTo(window, middle() + QPoint(0, 200));
    const double pulledBy200 = -scrollView->contentOffset().y();
    EXPECT_GT(pulledBy100, 0);
    EXPECT_LT(pulledBy100, 100);
    EXPECT_LT(pulledBy200, 200);
    EXPECT_LT(pulledBy200 - pulledBy100, pulledBy100) << "each point pulled shows less";

    // The pause removes any fling speed, so after release the only motion is the spring back.
    testsupport::advance(0.2);
    finger::release(window, middle() + QPoint(0, 200));
    EXPECT_TRUE(scrollView->isDecelerating());
    testsupport::advance(0.1);
    // A tenth of a second after release the offset is between the pulled position and 0, so the
    // return is gradual and not a jump.
    const double halfway = scrollView->contentOffset().y();
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -pulledBy200);
    testsupport::advance(2);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 0);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(delegate->log, QStringList({"willBeginDragging", "didEndDragging(decelerate)",
                                          "willBeginDecelerating", "didEndDecelerating"}));
}

// The finger covers 300 points in 0.3 s, about 1000 points a second, so the offset is 300 at
// release and keeps moving.
TEST_F(ScrollViewTest, AFlickDeceleratesAndComesToRest) {
    finger::drag(window, middle() + QPoint(0, 200), middle() - QPoint(0, 100), 0.3);
    const double released = scrollView->contentOffset().y();
    EXPECT_DOUBLE_EQ(released, 300);
    EXPECT_TRUE(scrollView->isDecelerating());

    testsupport::advance(0.5);
    const double midway = scrollView->contentOffset().y();
    EXPECT_GT(midway, released + 200) << "still moving at about 1000 points a second";
    EXPECT_TRUE(scrollView->isDecelerating());
    testsupport::advance(1);
    const double later = scrollView->contentOffset().y();
    EXPECT_LT(later - midway, midway - released) << "slowing down";

    testsupport::advance(5);
    EXPECT_FALSE(scrollView->isDecelerating());
    const double rest = scrollView->contentOffset().y();
    // Expected rest is 300 + 1000 / 2.002, about 799.5, within 5 points.
    EXPECT_NEAR(rest, released + 1000 / 2.002, 5) << "a flick at 1000 points a second runs about 500 points";
    EXPECT_EQ(delegate->log.last(), "didEndDecelerating");
}

// Starting at 800, a 400-point drag in 0.2 s (about 2000 points a second) carries past 1333. 120
// ticks of 1/60 s sample the first two seconds to catch the furthest point, which must overshoot
// by less than 100 before settling back on the end.
TEST_F(ScrollViewTest, AFlickIntoTheEndBouncesBackToIt) {
    scrollView->setContentOffset(QPointF(0, 800));
    finger::drag(window, middle() + QPoint(0, 200), middle() - QPoint(0, 200), 0.2);
    const double maximum = scrollView->maximumContentOffset().y();
    EXPECT_DOUBLE_EQ(maximum, 2000 - 667);

    double furthest = 0;
    for (int tick = 0; tick < 120; ++tick) {
        testsupport::advance(1.0 / 60);
        furthest = std::max(furthest, scrollView->contentOffset().y());
    }
    EXPECT_GT(furthest, maximum) << "runs past the end";
    EXPECT_LT(furthest, maximum + 100);
    // Three more seconds leave the spring fully settled, so the end can be checked for exact
    // equality.
    testsupport::advance(3);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), maximum);
    EXPECT_FALSE(scrollView->isDecelerating());
}

// With bounces off, a downward drag at the top leaves the offset at 0 and does not pull it
// negative. A 600-point flick in 0.1 s (6000 points a second) then stops at the maximum without
// overshooting.
TEST_F(ScrollViewTest, WithoutBouncingTheOffsetStopsAtTheEnds) {
    scrollView->setBounces(false);
    finger::drag(window, middle(), middle() + QPoint(0, 200), 0.5);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 0);
    finger::drag(window, middle() + QPoint(0, 300), middle() - QPoint(0, 300), 0.1);
    testsupport::advance(5);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), scrollView->maximumContentOffset().y());
}

// A wheel delta of -2 moves two steps down the content. +5 from there would go three steps above
// the top, so the offset is clamped to 0. At the end, a further step down changes nothing, and no
// deceleration starts afterwards.
TEST_F(ScrollViewTest, TheMouseWheelScrollsWithinTheEnds) {
    glass::wheel(window, middle(), -2);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 2 * kit::ScrollView::kWheelStepPoints);
    glass::wheel(window, middle(), 5);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 0) << "no bounce past the top";
    scrollView->setContentOffset(scrollView->maximumContentOffset());
    glass::wheel(window, middle(), -1);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), scrollView->maximumContentOffset().y());
    testsupport::advance(1);
    EXPECT_FALSE(scrollView->isDecelerating());
}

// At the end (1333), shrinking the content to 1500 pulls the offset back to 1500 - 667 = 833. A
// bottom inset of 216 lets the offset reach 1500 + 216 - 667 = 1049, and dropping the inset pulls
// it back to 833. Growing the view to 800 lowers the end to 700. An offset of 100 is inside every
// range, so shrinking the content to 1400 keeps it.
TEST_F(ScrollViewTest, ContentLeftPastTheEndByAChangeOfSizeComesBackToTheEnd) {
    scrollView->setContentOffset(scrollView->maximumContentOffset());
    scrollView->setContentSize(QSizeF(375, 1500)); // rows went
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 1500 - 667);
    scrollView->setContentInset(QMarginsF(0, 0, 0, 216)); // the keyboard's room came ...
    scrollView->setContentOffset(scrollView->maximumContentOffset());
    scrollView->setContentInset(QMarginsF()); // ... and went
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 1500 - 667);
    scrollView->resize(scrollView->width(), 800); // the view grew
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 1500 - scrollView->height());
    scrollView->setContentOffset(QPointF(0, 100));
    scrollView->setContentSize(QSizeF(375, 1400));
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 100) << "within the end, nothing moves";

    // An animated offset set for the view as it was stops at the end of the view it became,
    // whichever ends first.
    for (const double growSeconds : {0.1, 0.5}) {
        // Each round resets to a 667-high view at offset 0, then animates toward its end of 733
        // over 0.3 s while the frame grows to 900. The end becomes 1400 - 900 = 500 in both
        // rounds, and the offset must land there.
        scrollView->resize(scrollView->width(), 667);
        scrollView->setContentOffset(QPointF(0, 0));
        kit::AnimationOptions timing;
        timing.duration = 0.3;
        kit::Animator::shared().animate(timing, {kit::ScrollViewAnimations::contentOffset(
                                                    scrollView, scrollView->maximumContentOffset())});
        kit::AnimationOptions growing;
        growing.duration = growSeconds;
        kit::Animator::shared().animate(
            growing, {kit::AnimatedChange::frame(scrollView, QRect(0, 0, scrollView->width(), 900))});
        testsupport::advance(1);
        EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 1400 - 900) << growSeconds;
    }
}

// A top inset of 60 and a bottom inset of 40 make the range -60 to 2000 + 40 - 667 = 1373. Pulling
// down 150 from the top and letting go springs back to -60, not 0.
TEST_F(ScrollViewTest, InsetsWidenTheRangeAndTheContentRestsAtTheTopInset) {
    scrollView->setContentInset(QMarginsF(0, 60, 0, 40));
    EXPECT_EQ(scrollView->minimumContentOffset(), QPointF(0, -60));
    EXPECT_EQ(scrollView->maximumContentOffset(), QPointF(0, 2000 + 40 - 667));
    finger::drag(window, middle(), middle() + QPoint(0, 150), 0.5);
    testsupport::advance(3);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), -60);
}

// With a linear curve over 0.2 s, half the time gives about half of the 60-point top inset. After
// 0.3 s in all the animation is done, and the minimum offset has followed it to -60.
TEST_F(ScrollViewTest, InsetsAnimateWithTheAnimator) {
    kit::AnimationOptions options;
    options.duration = 0.2;
    options.curve = kit::AnimationCurve::Linear;
    kit::Animator::shared().animate(
        options, {kit::ScrollViewAnimations::contentInset(scrollView, QMarginsF(0, 60, 0, 0))});
    testsupport::advance(0.1);
    EXPECT_NEAR(scrollView->contentInset().top(), 30, 1);
    testsupport::advance(0.2);
    EXPECT_EQ(scrollView->contentInset(), QMarginsF(0, 60, 0, 0));
    EXPECT_EQ(scrollView->minimumContentOffset(), QPointF(0, -60));
}

TEST_F(ScrollViewTest, ARevealAskedForOnTheWayIsMeasuredFromWhereTheScrollComesToRest) {
    // A scroll to 600 under way, by the view's own motion or on the animator, and a row that
    // shows there asked for before it arrives (as a form names the row it already goes to).
    const std::pair<const char*, std::function<void()>> scrolls[] = {
        {"own motion", [this] { scrollView->setContentOffset(QPointF(0, 600), true); }},
        {"animator", [this] {
             // Same target as the own-motion case, but the offset is driven by the shared
             // animator.
             kit::AnimationOptions timing;
             timing.duration = 0.3;
             kit::Animator::shared().animate(
                 timing, {kit::ScrollViewAnimations::contentOffset(scrollView, QPointF(0, 600))});
         }}};
    // The row spans 700 to 744. Measured from the current offset (under 100), it would need a
    // scroll to 744 - 667 = 77. Measured from the resting offset of 600 it already lies within 600
    // to 1267, so the scroll is left to finish at 600.
    for (const auto& [by, scroll] : scrolls) {
        SCOPED_TRACE(by);
        scrollView->setContentOffset(QPointF(0, 0));
        scroll();
        testsupport::advance(0.05);
        // Fails and ends the test if the scroll has already gone far, because the reveal only
        // tests something while the view is still short of 600.
        ASSERT_LT(scrollView->contentOffset().y(), 100);
        EXPECT_EQ(scrollView->restingContentOffset(), QPointF(0, 600));
        scrollView->scrollRectToVisible(QRectF(0, 700, 375, 44), true);
        testsupport::advance(1);
        EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 600) << "the scroll went on to its end";
    }
}

// A default-length animated scroll to 400 is near 200 at half its duration, within 20 to allow for
// the curve. The delegate hears nothing until the end, and then only didEndScrollingAnimation,
// with no dragging or decelerating calls.
TEST_F(ScrollViewTest, AnimatedOffsetsPassTheMidpointAndTellTheDelegateAtTheEnd) {
    scrollView->setContentOffset(QPointF(0, 400), true);
    testsupport::advance(kit::ScrollView::kAnimationDuration / 2);
    EXPECT_NEAR(scrollView->contentOffset().y(), 200, 20);
    EXPECT_TRUE(delegate->log.isEmpty());
    testsupport::advance(kit::ScrollView::kAnimationDuration);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 400);
    EXPECT_EQ(delegate->log, QStringList({"didEndScrollingAnimation"}));
}

TEST_F(ScrollViewTest, ScrollsARectIntoViewByTheLeastDistance) {
    struct Case {
        QRectF rect;
        double expected;
    };
    // Each case starts from offset 0. A rect from 900 to 940 needs its bottom at the view's
    // bottom: 940 - 667 = 273. A rect from 1990 to 2030 would need 1363, which is past the 1333
    // end, so the offset stops at 1333.
    const std::vector<Case> cases = {
        {QRectF(0, 100, 10, 40), 0},           // already visible
        {QRectF(0, 900, 10, 40), 940 - 667},   // below: its bottom meets the view's
        {QRectF(0, 1990, 10, 40), 2000 - 667}, // past the content: as far as the range goes
    };
    for (const Case& c : cases) {
        scrollView->setContentOffset(QPointF(0, 0));
        scrollView->scrollRectToVisible(c.rect, false);
        EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), c.expected) << c.rect.y();
    }
    // From 500, a rect at 100 lies above the view, so the offset moves up until the rect's top
    // meets the view's top.
    scrollView->setContentOffset(QPointF(0, 500));
    scrollView->scrollRectToVisible(QRectF(0, 100, 10, 40), false);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 100) << "above: its top meets the view's";
}

// The button sits at content y 300. A 120-point drag that starts on it and pauses for 0.2 s
// scrolls by 120, neither clicks nor leaves the button pressed, and a plain tap afterwards still
// clicks once.
TEST_F(ScrollViewTest, ADragThatStartsOnAButtonTakesItsTouchButATapStillPressesIt) {
    auto* button = new QPushButton("Book", scrollView->contentView());
    button->setGeometry(100, 300, 175, 60);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);

    finger::drag(window, finger::centreOf(*button), finger::centreOf(*button) - QPoint(0, 120), 0.5, 10,
                 false);
    testsupport::advance(0.2);
    // centreOf is worked out again after the scroll has moved the button, so the finger lifts over
    // it; the drag must still not count as a click.
    finger::release(window, finger::centreOf(*button));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button->isDown());
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 120);

    finger::tap(window, finger::centreOf(*button));
    EXPECT_EQ(clicks.count(), 1);
}

// The button covers all 2000 points of content, so any touch that reached the content would click
// it. A tap during a fling stops the offset where it is, ends the deceleration, and leaves the
// click count at 0.
TEST_F(ScrollViewTest, ATouchStopsAMotionWithoutReachingTheContent) {
    auto* button = new QPushButton("Book", scrollView->contentView());
    button->setGeometry(0, 0, 375, 2000);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    finger::drag(window, middle() + QPoint(0, 200), middle() - QPoint(0, 100), 0.3);
    testsupport::advance(0.2);
    ASSERT_TRUE(scrollView->isDecelerating());

    finger::tap(window, middle());
    const double stopped = scrollView->contentOffset().y();
    testsupport::advance(1);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), stopped);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(clicks.count(), 0);
}

// A header added at content y -80 ends one point above the view's top at offset 0, because QRect's
// bottom is -1. At offset -50 its geometry moves down by 50 to y -30, while contentRectOf still
// reports its content coordinates.
TEST_F(ScrollViewTest, ContentAboveTheOriginFollowsTheOffset) {
    auto* header = new QWidget;
    scrollView->addSubview(header, QRectF(0, -80, 375, 80));
    EXPECT_FALSE(header->isVisibleTo(&window) && header->geometry().bottom() >= 0);
    scrollView->setContentOffset(QPointF(0, -50));
    EXPECT_EQ(header->geometry(), QRect(0, -30, 375, 80));
    EXPECT_EQ(scrollView->contentRectOf(header), QRectF(0, -80, 375, 80));
}

// A vertical 200-point drag on the list scrolls it to 200, and the drawer's pan on the parent
// never begins. A drag of 200 across and 10 down is one the vertical list cannot use, so the pan
// begins, and the list is neither scrolled nor left dragging.
TEST(ScrollViewGestures, AnOuterPanGetsTheDragsTheScrollViewCannotScroll) {
    // A drawer's pan on the whole screen, a vertical list inside it.
    kit::Window window;
    auto* screen = new QWidget;
    window.addToLayer(screen, kit::Window::Layer::Root);
    auto* list = new kit::ScrollView(screen);
    list->setGeometry(0, 0, 375, 667);
    list->setContentSize(QSizeF(375, 2000));
    QStringList drawer;
    // The callback records only the Began state, so the list shows how many times the pan started.
    auto* pan = new kit::PanGestureRecognizer(nullptr, [&](kit::GestureRecognizer& recognizer) {
        if (recognizer.state() == kit::GestureRecognizer::State::Began) {
            drawer << "began";
        }
    });
    kit::GestureRecognizer::addGestureRecognizer(screen, pan);
    window.show();

    finger::drag(window, QPoint(100, 500), QPoint(100, 300), 0.5, 10, false);
    testsupport::advance(0.2);
    finger::release(window, QPoint(100, 300));
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 200);
    EXPECT_TRUE(drawer.isEmpty()) << "the list's drag kept the drawer's pan from beginning";

    finger::drag(window, QPoint(20, 300), QPoint(220, 310), 0.5);
    EXPECT_EQ(drawer, QStringList({"began"}));
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 200) << "a sideways drag leaves the list alone";
    EXPECT_FALSE(list->isDragging());
}

// The layout places a label at y 900 directly inside the scroll view. After loading, the label is
// a child of the content view, so at offset 333 it appears at 900 - 333 = 567 in the scroll view,
// while contentRectOf keeps 900.
TEST(ScrollViewLayout, ChildrenALayoutGivesAScrollViewBecomeItsContent) {
    const QByteArray form = R"(<ui version="4.0">
 <widget class="kit::ScrollView" name="form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>375</width><height>667</height></rect></property>
  <widget class="kit::Label" name="terms">
   <property name="geometry"><rect><x>16</x><y>900</y><width>343</width><height>40</height></rect></property>
  </widget>
 </widget>
</ui>)";
    kit::LoadedLayout layout = kit::LayoutLoader::loadFromData(form, QStringLiteral("Form"));
    ASSERT_TRUE(layout.isValid()) << layout.errorString().toStdString();
    auto* scrollView = layout.outlet<kit::ScrollView>("form");
    auto* terms = layout.outlet<kit::Label>("terms");
    ASSERT_TRUE(scrollView && terms);
    EXPECT_EQ(terms->parentWidget(), scrollView->contentView());
    scrollView->setContentSize(QSizeF(375, 1000));
    scrollView->setContentOffset(QPointF(0, 333));
    EXPECT_EQ(terms->mapTo(scrollView, QPoint(0, 0)), QPoint(16, 900 - 333));
    EXPECT_EQ(scrollView->contentRectOf(terms), QRectF(16, 900, 343, 40));
}

// The parameters are the drag distance (positive moves the finger left), its duration in seconds,
// and the page expected, each page being 375 points wide.
class PagingTest : public ScrollViewTest, public testing::WithParamInterface<std::tuple<int, double, int>> {};

TEST_P(PagingTest, SettlesOnAPage) {
    const auto [distance, seconds, page] = GetParam();
    scrollView->setContentSize(QSizeF(375 * 3, 667));
    scrollView->setPagingEnabled(true);
    // Leftward drags start near the right edge and rightward ones near the left, so the finger
    // stays inside the window for the whole distance.
    const QPoint start(distance > 0 ? 330 : 40, 333);
    finger::drag(window, start, start - QPoint(distance, 0), seconds);
    testsupport::advance(0.1);
    EXPECT_TRUE(scrollView->isDecelerating());
    testsupport::advance(3);
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().x(), 375.0 * page);
    EXPECT_EQ(delegate->log.last(), "didEndDecelerating");
}

// Half a page is 187.5 points, so a slow 100 goes back and a slow 250 goes on. 80 points in 0.1 s
// is 800 points a second, a flick that moves a page despite the short distance, except backwards
// from page 0, where there is no page.
INSTANTIATE_TEST_SUITE_P(Drags, PagingTest,
                         testing::Values(std::make_tuple(100, 1.0, 0),   // slow and short: back
                                         std::make_tuple(250, 1.0, 1),   // slow past half: next
                                         std::make_tuple(80, 0.1, 1),    // short flick: next
                                         std::make_tuple(-80, 0.1, 0))); // flick back at the first page

} // namespace
