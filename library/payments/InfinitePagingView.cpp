/*
 * Lays its page views side by side in an inner scroll view that is one page wide and centred in
 * this view, and makes paging look endless by rotating the page list. The scroll delegate passes
 * the end of each swipe to scrollViewDidEndDecelerating. That method rotates m_pageViews by the
 * number of pages moved, places every page at its new index, then scrolls back by the same count
 * without animation. The page the user landed on stays on screen, while the scroll position
 * returns to the page at m_lastPageIndex.
 */
#include "payments/InfinitePagingView.h"

#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <cmath>

// Holds its owner through a QPointer, so a swipe that ends after the view is gone is dropped
// instead of forwarded.
class InfinitePagingView::ScrollDelegate : public kit::ScrollViewDelegate {
public:
    explicit ScrollDelegate(InfinitePagingView* owner) : m_owner(owner) {}
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override {
        if (m_owner) {
            m_owner->scrollViewDidEndDecelerating(scrollView);
        }
    }

private:
    QPointer<InfinitePagingView> m_owner;
};

InfinitePagingView::InfinitePagingView(const QRect& frame, QWidget* parent)
    : kit::View(parent), m_scrollDelegate(std::make_shared<ScrollDelegate>(this)) {
    setGeometry(frame);
    setClipsToBounds(true);
    m_innerScrollView = new kit::ScrollView(this);
    m_innerScrollView->setGeometry(QRect(QPoint(0, 0), frame.size()));
    m_innerScrollView->setDelegate(m_scrollDelegate);
    m_innerScrollView->setBackgroundColor(Qt::transparent);
    m_innerScrollView->setPagingEnabled(true);
    m_innerScrollView->setScrollEnabled(true);
    m_innerScrollView->setShowsHorizontalScrollIndicator(false);
    m_innerScrollView->setShowsVerticalScrollIndicator(false);
    // The page size is taken from the construction frame. setFrame changes neither it nor the
    // layout until layoutPages runs again.
    m_pageSize = frame.size();
}

InfinitePagingView::~InfinitePagingView() = default;

void InfinitePagingView::addPageView(QWidget* pageView) {
    if (!pageView) {
        return;
    }
    m_pageViews.append(pageView);
    layoutPages();
}

void InfinitePagingView::centrePages() {
    const double innerWidth = m_innerScrollView->width();
    const double middle = height() / 2.0;
    for (qsizetype index = 0; index < m_pageViews.size(); ++index) {
        QWidget* page = m_pageViews.at(index);
        if (!page) {
            continue;
        }
        const QSizeF size = page->size();
        // Example: with an inner width of 300, a height of 200 and a 280x180 page at index 2, the
        // centre is (750, 100) and the frame starts at (610, 10).
        const QPointF centre(index * innerWidth + innerWidth / 2, middle);
        const QRectF frame(centre - QPointF(size.width() / 2, size.height() / 2), size);
        // A null subview frame is taken to mean the page is not in the scroll view yet, so the
        // first layout adds it and later layouts only move it.
        if (m_innerScrollView->subviewFrame(page).isNull()) {
            m_innerScrollView->addSubview(page, frame);
        } else {
            m_innerScrollView->setSubviewFrame(page, frame);
        }
    }
}

void InfinitePagingView::layoutPages() {
    const double pageWidth = m_pageSize.width();
    // The inner scroll view is one page wide and centred: a width of 400 with 300-wide pages puts
    // it at x 50.
    m_innerScrollView->setGeometry(QRectF((width() - pageWidth) / 2, 0, pageWidth, height()).toRect());
    centrePages();
    // The middle index: 5 pages give 2, and 4 pages also give 2.
    m_lastPageIndex = static_cast<int>(m_pageViews.size() / 2);
    m_innerScrollView->setContentSize(QSizeF(m_pageViews.size() * m_innerScrollView->width(), height()));
    m_innerScrollView->setContentOffset(QPointF(pageWidth * m_lastPageIndex, 0));
}

void InfinitePagingView::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    const double innerWidth = m_innerScrollView->width();
    if (innerWidth <= 0 || m_pageViews.isEmpty()) {
        return;
    }
    // Example: an offset of 600 at a width of 300 is page 2; with m_lastPageIndex at 1, the move
    // is +1.
    const int page = static_cast<int>(std::trunc(scrollView.contentOffset().x() / innerWidth));
    const int move = page - m_lastPageIndex;
    if (move == 0) {
        return;
    }
    // Each step moves one page from the front to the back (swiping forward) or from the back to
    // the front (swiping back). The landed page thus ends up at m_lastPageIndex.
    for (int step = 0; step < std::abs(move); ++step) {
        if (move > 0) {
            m_pageViews.append(m_pageViews.takeFirst());
        } else {
            m_pageViews.prepend(m_pageViews.takeLast());
        }
    }
    // Keeps the index within the list.
    if (m_lastPageIndex > m_pageViews.size() - 1) {
        m_lastPageIndex = static_cast<int>(m_pageViews.size() - 1);
    }
    centrePages();
    scrollToDirection(move, false);
}

void InfinitePagingView::scrollToDirection(int direction, bool animated) {
    const double innerWidth = m_innerScrollView->width();
    const QPointF offset = m_innerScrollView->contentOffset();
    // Only acts when the offset is a whole number of pages, compared in float: an offset of 450
    // with 300-wide pages leaves 150, so nothing scrolls. A page width of zero or less returns
    // before fmod.
    if (m_pageSize.width() <= 0 ||
        std::fmod(static_cast<float>(offset.x()), static_cast<float>(m_pageSize.width())) != 0.0f) {
        return;
    }
    // Example: an offset of 600, a width of 300 and a direction of 1 make the rect start at 300,
    // one page back.
    m_innerScrollView->scrollRectToVisible(
        QRectF(offset.x() - direction * innerWidth, offset.y(), innerWidth, m_innerScrollView->height()),
        animated);
}
