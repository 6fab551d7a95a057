#pragma once

namespace kit {

class ScrollView;

/// Told how a scroll view moves. Every method is optional.
///
/// A drag: `scrollViewWillBeginDragging`, `scrollViewDidScroll` for each step, then
/// `scrollViewDidEndDragging` (with whether a motion follows); when one follows (a flick, a
/// bounce back inside, a page settling), `scrollViewWillBeginDecelerating`, more
/// `scrollViewDidScroll` and `scrollViewDidEndDecelerating`. An animated `setContentOffset` or
/// `scrollRectToVisible` ends with `scrollViewDidEndScrollingAnimation`.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
};

} // namespace kit
