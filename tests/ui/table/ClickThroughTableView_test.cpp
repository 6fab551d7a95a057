/*
 * Tests that ORVClickThroughTableView lets a tap on its empty background fall through to a button
 * behind it, while taps on its content still reach that content. A window stacks a full-size
 * button, the table over it, and a 44-high button in the table's content view. Signal spies count
 * each button's taps.
 */
#include "support/TestSupport.h"

#include "kit/ui/controls/Button.h"
#include "ui/table/ORVClickThroughTableView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Presses and releases through the window handle, then processes events so the tap's signals are
// delivered before the counts are read.
void tap(QWidget& window, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
    testsupport::processEvents();
}

} // namespace

TEST(ClickThroughTableView, TouchesOnTheEmptyBackgroundReachTheViewBehindAndCellsKeepTheirs) {
    QWidget window;
    window.resize(300, 400);
    auto* behind = new kit::Button(&window);
    behind->setGeometry(0, 0, 300, 400);
    auto* table = new ORVClickThroughTableView(&window);
    table->setGeometry(0, 0, 300, 400);
    auto* cell = new kit::Button(table->contentView());
    cell->setGeometry(0, 0, 300, 44);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy behindTaps(behind, &kit::Control::touchUpInside);
    QSignalSpy cellTaps(cell, &kit::Control::touchUpInside);

    // pointInside is true over the button in the content and false over the empty part below it.
    EXPECT_TRUE(table->pointInside(QPoint(150, 20)));
    EXPECT_FALSE(table->pointInside(QPoint(150, 300)));

    tap(window, QPoint(150, 300));
    EXPECT_EQ(behindTaps.count(), 1);
    EXPECT_EQ(cellTaps.count(), 0);

    tap(window, QPoint(150, 20));
    EXPECT_EQ(cellTaps.count(), 1);
    EXPECT_EQ(behindTaps.count(), 1);
}
