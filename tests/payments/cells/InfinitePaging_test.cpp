/*
 * Tests a paging view that keeps its pages in a ring. When a swipe comes to rest, the view rotates
 * its page list so the page shown moves to the middle slot, then resets the content offset to that
 * slot. The middle slot is the page count divided by two, rounded down: 4 pages open at slot 2, 3
 * pages at slot 1, and 1 or 0 pages at slot 0. The helpers build a pager of named pages as wide as
 * the view, read back the page order, and find the page whose frame starts at the offset. restOn
 * stands for a finished swipe by setting the offset and then firing the end-of-deceleration
 * callback, in that order.
 */
#include "PaymentCellsTesting.h"
#include "support/TestSupport.h"

#include "payments/InfinitePagingView.h"

#include "kit/ui/scroll/ScrollView.h"

#include <memory>

using namespace paymentcellstest;

namespace {

// Each page is as wide as the view, so the frame of slot n starts at offset n * 300.
constexpr int kWidth = 300;

/// A paging view of `count` named pages, each as wide as the view.
std::unique_ptr<InfinitePagingView> pager(int count) {
    auto view = std::make_unique<InfinitePagingView>(QRect(0, 0, kWidth, 200), nullptr);
    for (int index = 0; index < count; ++index) {
        auto* page = new QWidget;
        // The names let order() and pageOnScreen() tell the pages apart after the view has
        // reordered them.
        page->setObjectName(QStringLiteral("page %1").arg(index));
        page->resize(kWidth, 200);
        view->addPageView(page);
    }
    return view;
}

QStringList order(const InfinitePagingView& view) {
    QStringList names;
    for (const auto& page : view.pageViews()) {
        names << page->objectName();
    }
    return names;
}

/// The page whose frame starts at the content offset.
QString pageOnScreen(const InfinitePagingView& view) {
    const double offset = view.innerScrollView()->contentOffset().x();
    for (const auto& page : view.pageViews()) {
        // Exact comparison of doubles holds here because offsets and frame positions are whole
        // multiples of kWidth.
        if (view.innerScrollView()->subviewFrame(page).x() == offset) {
            return page->objectName();
        }
    }
    return {};
}

/// A swipe that comes to rest on `page`.
void restOn(InfinitePagingView& view, int page) {
    // The offset is set first so the callback sees where the swipe stopped.
    view.innerScrollView()->setContentOffset(QPointF(page * kWidth, 0));
    view.scrollViewDidEndDecelerating(*view.innerScrollView());
}

} // namespace

TEST(InfinitePagingTest, FourPagesOpenAtTheThirdAndTurnByOneAfterASwipe) {
    auto view = pager(4);
    EXPECT_EQ(view->lastPageIndex(), 2);
    EXPECT_EQ(view->innerScrollView()->contentOffset().x(), 2 * kWidth);
    EXPECT_EQ(pageOnScreen(*view), "page 2");

    // Slot 3 is one past the middle, so the ring turns by one: 0,1,2,3 becomes 1,2,3,0, and the
    // offset returns to 2 * 300 = 600, where page 3 now sits.
    restOn(*view, 3);
    EXPECT_EQ(order(*view), (QStringList{"page 1", "page 2", "page 3", "page 0"}));
    EXPECT_EQ(view->innerScrollView()->contentOffset().x(), 2 * kWidth) << "back at the middle";
    EXPECT_EQ(pageOnScreen(*view), "page 3") << "the page the swipe showed stays on screen";
}

TEST(InfinitePagingTest, TwoQuickSwipesBackMoveTheLastTwoPagesToTheFront) {
    auto view = pager(4);
    // Slot 0 is two before the middle, so the ring turns back by two and pages 2 and 3 move in
    // front of 0 and 1.
    restOn(*view, 0);
    EXPECT_EQ(order(*view), (QStringList{"page 2", "page 3", "page 0", "page 1"}));
    EXPECT_EQ(view->innerScrollView()->contentOffset().x(), 2 * kWidth);
    EXPECT_EQ(pageOnScreen(*view), "page 0");
}

TEST(InfinitePagingTest, ARestOnTheSamePageOrWithoutPagesChangesNothing) {
    auto view = pager(4);
    // Slot 2 is already the middle, so the order stays as built.
    restOn(*view, 2);
    EXPECT_EQ(order(*view), (QStringList{"page 0", "page 1", "page 2", "page 3"}));

    auto empty = pager(0);
    EXPECT_EQ(empty->lastPageIndex(), 0);
    // With no pages the callback must still return and leave the list empty.
    empty->scrollViewDidEndDecelerating(*empty->innerScrollView());
    EXPECT_TRUE(empty->pageViews().isEmpty());
}

TEST(InfinitePagingTest, OnePageNeverMovesAndThreeOpenAtTheSecond) {
    auto one = pager(1);
    EXPECT_EQ(one->lastPageIndex(), 0);
    // A single page starts at offset 0 and stays there after a rest.
    EXPECT_EQ(one->innerScrollView()->contentOffset().x(), 0);
    restOn(*one, 0);
    EXPECT_EQ(pageOnScreen(*one), "page 0");

    auto three = pager(3);
    EXPECT_EQ(three->lastPageIndex(), 1);
    EXPECT_EQ(pageOnScreen(*three), "page 1");
}
