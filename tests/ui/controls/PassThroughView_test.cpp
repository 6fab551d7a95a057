/*
 * Tests a pass-through overlay that claims only the points over its own visible subviews and lets
 * every other tap fall through to the button behind it. The same rule is checked for nested
 * pass-through views and for a scroll view's content. The fixture builds a 300x300 window with a
 * full-size button behind and a full-size overlay holding an 80x40 button at (200, 200). Taps are
 * sent as press/release pairs to the window, and signal spies count which button finished a touch.
 */
#include "StyledControlsTest.h"

#include "kit/ui/controls/Button.h"
#include "support/TestSupport.h"
#include "ui/views/ORVPassThroughView.h"
#include "ui/views/ORVScrollView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using styledtest::StyledControlsTest;

namespace {

/// A button behind a pass-through view that covers it, holding one button of its own.
class PassThroughViewTest : public StyledControlsTest {
protected:
    // The window is declared first, so it exists before the members that take it as parent. It is
    // destroyed after them, and its destruction deletes the buttons and overlay.
    QWidget window;
    kit::Button* behind = new kit::Button(&window);
    ORVPassThroughView* overlay = new ORVPassThroughView(&window);
    kit::Button* own = new kit::Button(overlay);
    QSignalSpy* behindTaps = nullptr;
    QSignalSpy* ownTaps = nullptr;

    void SetUp() override {
        StyledControlsTest::SetUp();
        window.resize(300, 300);
        behind->setGeometry(0, 0, 300, 300);
        overlay->setGeometry(0, 0, 300, 300);
        own->setGeometry(200, 200, 80, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The spies live on the heap so that `TearDown` can delete them while the buttons they
        // watch are still alive.
        behindTaps = new QSignalSpy(behind, &kit::Control::touchUpInside);
        ownTaps = new QSignalSpy(own, &kit::Control::touchUpInside);
    }

    void TearDown() override {
        delete behindTaps;
        delete ownTaps;
    }

    // Pending events are processed after the release, so the spies' counts are current when the
    // test reads them.
    void tap(QPoint point) {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
        testsupport::processEvents();
    }
};

} // namespace

TEST_F(PassThroughViewTest, TouchesOnEmptyPartsReachTheViewBehind) {
    EXPECT_FALSE(overlay->pointInside(QPoint(50, 50)));
    // (210, 210) lies on the overlay's own button, at (200, 200) with size 80x40; (50, 50) lies on
    // nothing of it.
    EXPECT_TRUE(overlay->pointInside(QPoint(210, 210)));

    tap(QPoint(50, 50));
    EXPECT_EQ(behindTaps->count(), 1);
    EXPECT_EQ(ownTaps->count(), 0);

    tap(QPoint(220, 215));
    EXPECT_EQ(ownTaps->count(), 1) << "a subview keeps its own touches";
    EXPECT_EQ(behindTaps->count(), 1);
    // Routing is decided per point, not by switching the overlay's mouse transparency.
    EXPECT_FALSE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents)) << "routing leaves no trace";
}

TEST_F(PassThroughViewTest, HiddenAndInvisibleSubviewsTakeNoTouches) {
    own->hide();
    EXPECT_FALSE(overlay->pointInside(QPoint(220, 215)));
    tap(QPoint(220, 215));
    EXPECT_EQ(behindTaps->count(), 1);

    own->show();
    // An alpha of 0 counts as invisible even though the widget is shown, so the second tap also
    // reaches the button behind (count 2).
    own->setAlpha(0);
    EXPECT_FALSE(overlay->pointInside(QPoint(220, 215)));
    tap(QPoint(220, 215));
    EXPECT_EQ(behindTaps->count(), 2);
    EXPECT_EQ(ownTaps->count(), 0);
}

TEST_F(PassThroughViewTest, NestedPassThroughViewsAskTheirOwnSubviews) {
    auto* inner = new ORVPassThroughView(overlay);
    inner->setGeometry(0, 0, 150, 150);
    auto* innerButton = new kit::Button(inner);
    innerButton->setGeometry(10, 10, 40, 40);
    inner->show();
    innerButton->show();
    QSignalSpy innerTaps(innerButton, &kit::Control::touchUpInside);

    // The inner view spans 0 to 150 but its button covers only 10 to 50, so (100, 100) falls
    // through both pass-through views.
    EXPECT_FALSE(overlay->pointInside(QPoint(100, 100))) << "inside the inner view, but on nothing of it";
    EXPECT_TRUE(overlay->pointInside(QPoint(20, 20)));
    tap(QPoint(100, 100));
    EXPECT_EQ(behindTaps->count(), 1);
    tap(QPoint(20, 20));
    EXPECT_EQ(innerTaps.count(), 1);
}

TEST_F(PassThroughViewTest, AScrollViewPassesTouchesOnTheEmptyPartsOfItsContent) {
    // The overlay is hidden so that only the scroll view stands over the button behind.
    overlay->hide();
    auto* scroll = new ORVScrollView(&window);
    scroll->setGeometry(0, 0, 300, 300);
    scroll->setContentSize(QSizeF(300, 900));
    auto* row = new kit::Button(scroll->contentView());
    row->setGeometry(20, 20, 100, 40);
    scroll->show();
    row->show();
    testsupport::processEvents();
    QSignalSpy rowTaps(row, &kit::Control::touchUpInside);

    // The row covers (20, 20) to (120, 60) in the content, so (30, 30) hits it and (200, 200) is
    // empty content.
    EXPECT_FALSE(scroll->pointInside(QPoint(200, 200)));
    EXPECT_TRUE(scroll->pointInside(QPoint(30, 30)));
    tap(QPoint(200, 200));
    EXPECT_EQ(behindTaps->count(), 1);
    tap(QPoint(30, 30));
    EXPECT_EQ(rowTaps.count(), 1);
    EXPECT_EQ(behindTaps->count(), 1);
}
