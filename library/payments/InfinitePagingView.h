#pragma once

#include "kit/ui/controls/View.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <memory>

#include "kit/ui/scroll/ScrollView.h"

/// A horizontally paging view whose pages repeat without end: pages are added in order, the
/// view opens at the middle page, and whenever a swipe comes to rest the page views move from
/// one end of the row to the other so that the page on screen is the middle one again.
class InfinitePagingView : public kit::View {
    Q_OBJECT
public:
    /// Sets the view up for `frame`; the page size becomes the frame's size.
    InfinitePagingView(const QRect& frame, QWidget* parent);
    ~InfinitePagingView() override;

    /// Moves or resizes the view only; the pages are not laid out again.
    void setFrame(const QRect& frame) { setGeometry(frame); }

    /// Appends `pageView` and lays all pages out again at the middle page.
    void addPageView(QWidget* pageView);
    /// Places every page side by side and shows the middle one.
    void layoutPages();
    /// Scrolls back by `direction` pages (a negative count forwards), when the view rests on a
    /// whole page.
    void scrollToDirection(int direction, bool animated);
    /// The wrap-around once a swipe has come to rest.
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView);

    QSizeF pageSize() const { return m_pageSize; }
    void setPageSize(const QSizeF& size) { m_pageSize = size; }
    int lastPageIndex() const { return m_lastPageIndex; }
    void setLastPageIndex(int index) { m_lastPageIndex = index; }
    const QList<QPointer<QWidget>>& pageViews() const { return m_pageViews; }
    kit::ScrollView* innerScrollView() const { return m_innerScrollView; }

private:
    class ScrollDelegate;

    void centrePages();

    QPointer<kit::ScrollView> m_innerScrollView;
    std::shared_ptr<ScrollDelegate> m_scrollDelegate;
    QList<QPointer<QWidget>> m_pageViews;
    int m_lastPageIndex = 0;
    QSizeF m_pageSize;
};
