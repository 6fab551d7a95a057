/*
 * Tests touch handling for the rounded-corner view, the background-on-touch row and the wildcard
 * recognizer, driving them with a simulated finger. The fixture gives a window holding a panel
 * with a pan recognizer that counts only its Began transitions in panBegan. Each test checks
 * whether that pan begins, a scroll view moves, a row's colour changes or a button's touchUpInside
 * fires.
 */
#include "StyledControlsTest.h"

#include "kit/gestures/Finger.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"
#include "kit/ui/gestures/TouchDispatcher.h"
#include "kit/ui/scroll/ScrollView.h"
#include "support/TestSupport.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"
#include "ui/views/ORVViewWithRoundedCorners.h"
#include "ui/views/ORVWildcardGestureRecognizer.h"

#include <QSignalSpy>

using styledtest::StyledControlsTest;
using styledtest::TestBrand;

namespace {

/// A 320 x 480 window holding a 300 x 300 panel at (10, 10) with a pan recognizer on it.
class TouchViewsTest : public StyledControlsTest {
protected:
    std::unique_ptr<kit::View> window = std::make_unique<kit::View>();
    // Members are initialized in declaration order, so window exists before the panel is parented
    // to it, and the panel is deleted along with the window.
    kit::View* panel = new kit::View(window.get());
    kit::PanGestureRecognizer* pan = nullptr;
    int panBegan = 0;
    testsupport::Finger finger;

    void SetUp() override {
        StyledControlsTest::SetUp();
        window->resize(320, 480);
        panel->setGeometry(10, 10, 300, 300);
        // The callback counts only the Began state, so one drag adds at most 1 however many states
        // it reports.
        pan = new kit::PanGestureRecognizer(nullptr, [this](kit::GestureRecognizer& recognizer) {
            if (recognizer.state() == kit::GestureRecognizer::State::Began) {
                ++panBegan;
            }
        });
        kit::GestureRecognizer::addGestureRecognizer(panel, pan);
        window->show();
    }

    // Shows a new child and returns it, so the child can be made and shown in one expression.
    template <class T> T* shown(T* widget) {
        widget->show();
        return widget;
    }
};

} // namespace

TEST_F(TouchViewsTest, NoGestureBeginsOnARoundedCornerView) {
    auto* rounded = shown(new ORVViewWithRoundedCorners(panel));
    rounded->setGeometry(20, 20, 120, 60);
    // awakeFromNib applies the styling: a corner radius of 5 and clipping.
    rounded->awakeFromNib();
    EXPECT_EQ(rounded->cornerRadius(), 5);
    EXPECT_TRUE(rounded->clipsToBounds());
    auto* button = shown(new kit::Button(rounded));
    button->setGeometry(10, 10, 60, 30);
    QSignalSpy taps(button, &kit::Control::touchUpInside);

    finger.drag(rounded, QPoint(100, 30), 0, 80);
    EXPECT_EQ(panBegan, 0) << "a pan that starts on the view does not begin";

    finger.drag(panel, QPoint(200, 200), 0, 80);
    EXPECT_EQ(panBegan, 1) << "elsewhere on the panel it does";

    // A button inside the rounded view still receives its tap, so only pans are stopped.
    finger.tap(button, QPoint(20, 10));
    EXPECT_EQ(taps.count(), 1) << "touches on it go on to its controls";
}

TEST_F(TouchViewsTest, APanThatStartsOnARoundedCornerViewDoesNotScroll) {
    auto* scroll = shown(new kit::ScrollView(window.get()));
    scroll->setGeometry(0, 0, 320, 480);
    // The 1200-high content in a 480-high view leaves room to scroll.
    scroll->setContentSize(QSizeF(320, 1200));
    auto* rounded = shown(new ORVViewWithRoundedCorners(scroll->contentView()));
    rounded->setGeometry(20, 20, 200, 100);

    finger.drag(rounded, QPoint(100, 50), 0, -120);
    // advance(1) lets any scrolling or deceleration finish before the offset is read.
    testsupport::advance(1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));

    finger.drag(scroll, QPoint(100, 300), 0, -120);
    testsupport::advance(1);
    EXPECT_GT(scroll->contentOffset().y(), 0) << "a drag elsewhere scrolls";
}

TEST_F(TouchViewsTest, TheRowLightsUpWhileTouchedAndReturnsToItsColour) {
    auto* row = shown(new ORVChangeBackgroundColorOnTouchView(panel));
    row->setGeometry(0, 0, 300, 44);
    row->setBackgroundColor(Qt::white);

    finger.press(row, QPoint(150, 20));
    EXPECT_TRUE(row->beingTouched());
    // Before awakeFromNib the row has no touch colour, so a press leaves the white background as
    // it is.
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::white)) << "no touch colour: white";
    finger.release();
    EXPECT_FALSE(row->beingTouched());
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::white));

    row->awakeFromNib();
    // awakeFromNib sets the touch colour to the brand's header colour.
    EXPECT_EQ(row->touchColor(), TestBrand().headerColor());
    row->setBackgroundColor(Qt::red);
    finger.press(row, QPoint(150, 20));
    EXPECT_EQ(row->backgroundColor(), TestBrand().headerColor());
    kit::TouchDispatcher::shared().cancelTouch();
    // The colour restored is the one set before the press, here red.
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::red)) << "a cancelled touch restores the colour as well";
    finger.release();

    row->setBackgroundColor(Qt::blue);
    // A touch that ends with no earlier press leaves the background alone.
    row->touchesEnded(kit::Touch());
    EXPECT_EQ(row->backgroundColor(), QColor(Qt::blue)) << "an end without a beginning leaves it alone";
}

TEST_F(TouchViewsTest, TheWildcardRecognizerSeesTouchesAndBlocksNothing) {
    auto* wildcard = new ORVWildcardGestureRecognizer;
    // The wildcard recognizer does not cancel the touches in its view, which is why the button
    // below still gets its tap.
    EXPECT_FALSE(wildcard->cancelsTouchesInView());
    int ended = 0;
    wildcard->setTouchesEndedCallback([&](const kit::Touch&) { ++ended; });
    bool resetCalled = false;
    wildcard->setResetCallback([&] { resetCalled = true; });
    kit::GestureRecognizer::addGestureRecognizer(panel, wildcard);
    auto* button = shown(new kit::Button(panel));
    button->setGeometry(10, 10, 80, 40);
    QSignalSpy taps(button, &kit::Control::touchUpInside);

    finger.tap(button, QPoint(20, 20));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(taps.count(), 1) << "the touches still reach the view under it";

    finger.drag(panel, QPoint(200, 200), 0, 80);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(panBegan, 1) << "the view's own pan still works";
    // The wildcard stays Possible, so it never takes the gesture from the panel's pan.
    EXPECT_EQ(wildcard->state(), kit::GestureRecognizer::State::Possible);
    EXPECT_FALSE(resetCalled) << "the reset callback is kept, never called";
}
