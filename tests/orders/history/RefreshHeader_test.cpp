// The pull-to-refresh header over a list: the threshold, the arrow's turns, the loading inset
// and the last-update line.
#include "HistoryFixture.h"

#include "kit/scroll/Finger.h"
#include "orders/ORVRefreshTableHeaderDelegate.h"
#include "orders/ORVRefreshTableHeaderView.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

using namespace historytest;
using Header = ORVRefreshTableHeaderView;

namespace {

/// Owns a list with a header: hands the header its scrolls and answers as a refreshing owner
/// would, counting the refreshes asked for.
class Owner : public ORVRefreshTableHeaderDelegate, public kit::ScrollViewDelegate {
public:
    // Counts each refresh the header asks for and marks the owner as loading, so the header's
    // later questions see a refresh under way; the tests reset both fields by hand between cases.
    void refreshTableHeaderDidTriggerRefresh(ORVRefreshTableHeaderView&) override {
        ++triggered;
        loading = true;
    }
    // The header learns from this whether a refresh runs; the layout test sets it without any drag
    // and expects the header to turn to Loading on its own.
    bool refreshTableHeaderDataSourceIsLoading(ORVRefreshTableHeaderView&) override { return loading; }
    // Empty means no date: the header then leaves its last-update line blank.
    std::optional<QDateTime> refreshTableHeaderDataSourceLastUpdated(ORVRefreshTableHeaderView&) override {
        return lastUpdated;
    }
    // Scrolls reach the header only through this forwarding; without it a drag would never change
    // the header's state.
    void scrollViewDidScroll(kit::ScrollView& scrollView) override {
        if (header) {
            header->refreshScrollViewDidScroll(scrollView);
        }
    }
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) override {
        if (header) {
            header->refreshScrollViewDidEndDragging(scrollView);
        }
    }

    // Not owned here; set in SetUp once the header exists, and null until then, which the
    // forwarding checks.
    Header* header = nullptr;
    int triggered = 0;
    bool loading = false;
    std::optional<QDateTime> lastUpdated;
};

// A bare scroll view, 375 wide with 2000 points of content, with the header lying above the
// content's top; the trips list plays no part.
class RefreshHeader : public HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        window = std::make_unique<kit::Window>();
        list = new kit::ScrollView;
        window->addToLayer(list, kit::Window::Layer::Root);
        list->setGeometry(window->rect());
        list->setContentSize(QSizeF(375, 2000));
        // The header is 600 high and ends at y 0, so an offset of -y shows its bottom y points.
        header = new Header(QRect(0, -600, 375, 600), QStringLiteral("blackArrow"), Qt::black);
        owner->header = header;
        // The owner learns of the header before it becomes the list's delegate, so the first
        // forwarded scroll already finds it.
        header->setDelegate(owner);
        list->addSubview(header, QRectF(0, -600, 375, 600));
        list->setDelegate(owner);
        window->show();
        // Lets the window lay out once before any test touches the list.
        testsupport::advance(0.1);
    }

    // About the middle of the 375-wide list, 100 points below its top.
    QPoint top() const { return QPoint(187, 100); }

    /// Presses near the top and pulls the list down, a point at a time, until its offset reaches
    /// `y` or less.
    void pullTo(double y) {
        QPoint finger = top();
        finger::press(*window, finger);
        // Each step waits a 60th of a second and moves one point, so the pull has a speed; the
        // offset may move less than the finger, and the 600-step cap ends the loop if it never
        // gets to `y`.
        for (int step = 0; step < 600 && list->contentOffset().y() > y; ++step) {
            testsupport::advance(1.0 / 60);
            finger += QPoint(0, 1);
            finger::moveTo(*window, finger);
        }
        // Kept so `letGo` releases at the finger's last spot and not somewhere that would count as
        // another move.
        lastFinger = finger;
    }

    void letGo() { finger::release(*window, lastFinger); }

    kit::ScrollView* list = nullptr;
    Header* header = nullptr;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    QPoint lastFinger;
};

} // namespace

TEST_F(RefreshHeader, ReleasingAtTheThresholdRefreshesAndJustShortOfItDoesNot) {
    // The cases put the threshold between 64 and 65 points: -64 stays Normal, while -65 and -90
    // each refresh once.
    const struct {
        double offset;
        int refreshes;
    } cases[] = {{-64, 0}, {-65, 1}, {-90, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        owner->triggered = 0;
        owner->loading = false;
        // A refreshing case leaves the header in Loading with an inset, so both are reset before
        // the next offset.
        header->setState(Header::Normal);
        list->setContentInset(QMarginsF());
        list->setContentOffset(QPointF(0, c.offset));
        // Called directly rather than dragged, so the offset the header reads is exact.
        header->refreshScrollViewDidEndDragging(*list);
        EXPECT_EQ(owner->triggered, c.refreshes);
        EXPECT_EQ(header->state(), c.refreshes ? Header::Loading : Header::Normal);
        testsupport::advance(1);
    }
}

TEST_F(RefreshHeader, TheArrowTurnsPastTheThresholdAndBackWhenPushedBack) {
    // -70 lies past the threshold, so the header turns to Pulling.
    pullTo(-70);
    EXPECT_EQ(header->state(), Header::Pulling);
    EXPECT_EQ(header->statusLabel()->text(), text("release_to_refresh"));
    testsupport::advance(Header::kArrowTurnSeconds + 0.05);
    EXPECT_DOUBLE_EQ(header->arrowImage()->rotation(), 180);

    // Back towards -30 in one move, so the arrow's turn can be watched from its start.
    lastFinger -= QPoint(0, 60);
    testsupport::advance(1.0 / 60);
    finger::moveTo(*window, lastFinger);
    // The offset is still a pull but under the threshold, which is why the header falls back to
    // Normal.
    EXPECT_GT(list->contentOffset().y(), -Header::kTriggerOffset);
    EXPECT_LT(list->contentOffset().y(), 0);
    EXPECT_EQ(header->state(), Header::Normal);
    EXPECT_EQ(header->statusLabel()->text(), text("pull_to_refresh"));
    // A third of the way into the turn the rotation lies strictly between 0 and 180, which shows
    // an animation and not a jump.
    testsupport::advance(Header::kArrowTurnSeconds / 3);
    const double turning = header->arrowImage()->rotation();
    EXPECT_GT(turning, 0) << "the arrow turns back over time";
    EXPECT_LT(turning, 180);
    testsupport::advance(Header::kArrowTurnSeconds);
    EXPECT_DOUBLE_EQ(header->arrowImage()->rotation(), 0);
    letGo();
    testsupport::advance(1);
    // Released under the threshold, so no refresh.
    EXPECT_EQ(owner->triggered, 0);
}

TEST_F(RefreshHeader, WhileLoadingTheHeaderKeepsAtMostSixtyPointsOfRoom) {
    pullTo(-80);
    letGo();
    EXPECT_EQ(owner->triggered, 1);
    EXPECT_EQ(header->state(), Header::Loading);
    EXPECT_EQ(header->statusLabel()->text(), text("refreshing"));
    EXPECT_FALSE(header->arrowImage()->isVisible());
    // One second lets the inset animation end before it is read.
    testsupport::advance(1);
    EXPECT_DOUBLE_EQ(list->contentInset().top(), Header::kLoadingInset);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), -Header::kLoadingInset) << "the header stays in view";

    // Pulled further while loading, the room stays at 60 points and a release refreshes nothing.
    list->setContentOffset(QPointF(0, -150));
    // At -150 the room stays at the cap; at -40 below it drops to 40, so the room is the smaller
    // of the pull and `kLoadingInset`.
    EXPECT_DOUBLE_EQ(list->contentInset().top(), Header::kLoadingInset);
    // The owner still answers loading, so this release asks for no second refresh.
    header->refreshScrollViewDidEndDragging(*list);
    EXPECT_EQ(owner->triggered, 1);
    list->setContentOffset(QPointF(0, -40));
    EXPECT_DOUBLE_EQ(list->contentInset().top(), 40) << "pushed back, the room follows the content";
    list->setContentOffset(QPointF(0, -60));

    // The owner stops loading first, since the header may ask it while finishing.
    owner->loading = false;
    header->refreshScrollViewDataSourceDidFinishedLoading(*list);
    testsupport::advance(1);
    EXPECT_EQ(header->state(), Header::Normal);
    EXPECT_DOUBLE_EQ(list->contentInset().top(), 0);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0);
}

TEST_F(RefreshHeader, ALoadingOwnerRevealsTheHeaderAtItsNextLayout) {
    owner->loading = true;
    header->setNeedsLayout();
    testsupport::advance(0.1);
    EXPECT_EQ(header->state(), Header::Loading);
    EXPECT_DOUBLE_EQ(list->contentOffset().y(), -Header::kLoadingInset);
    EXPECT_DOUBLE_EQ(list->contentInset().top(), Header::kLoadingInset);
}

TEST_F(RefreshHeader, TheLastUpdateLineFollowsTheOwnersDate) {
    // With no date from the owner, the line is blank.
    header->refreshLastUpdatedDate();
    EXPECT_EQ(header->lastUpdatedLabel()->text(), QString());

    owner->lastUpdated = noon();
    header->refreshLastUpdatedDate();
    const QString line = header->lastUpdatedLabel()->text();
    EXPECT_TRUE(line.startsWith(text("updated") + ": ")) << line.toStdString();
    EXPECT_GT(line.size(), text("updated").size() + 2);
    // The line is also kept in the user defaults under the header's key.
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey(Header::LastUpdatedLineKey), line);
}
