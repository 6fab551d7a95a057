#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/scroll/ScrollAxisMotion.h"
#include "kit/ui/scroll/ScrollPanGestureRecognizer.h"

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <memory>
#include <vector>

namespace kit {

class ScrollIndicator;
class ScrollMotion;
class ScrollViewDelegate;

/// A view that shows a part of a larger content and lets the passenger move it with a finger.
///
/// Content lives in `contentView()`, whose coordinates are content coordinates (its top-left
/// is the content's origin); it moves by minus the content offset. Views that must lie above
/// or left of the origin (a pull-to-refresh header) are added with `addSubview(view, frame)`
/// and follow the content from there.
///
/// The offset rests between `minimumContentOffset()` (minus the top and left insets) and
/// `maximumContentOffset()` (content size plus bottom and right insets, less the view's size);
/// a change of size or insets that leaves it past the end brings it back to the end, unless a
/// finger or the view's own motion is moving it, and an offset animated on the `Animator`
/// stops at the end as it moves.
/// While a finger drags, it can go past either end with a rubber-band resistance (when the
/// view bounces); on release the content decelerates, springs back inside, or, with paging,
/// settles on the nearest page (or the next one after a flick). Drags come from the view's own
/// pan gesture recognizer, so they take part in the touch refereeing (a drag that starts on a
/// button or a row takes the touch from it; an outer pan gets the drags this view cannot
/// scroll). The mouse wheel scrolls too, within the ends and without bouncing (a pager leaves
/// it to the views around). Every motion runs on the shared scheduler's ticks and reads the
/// clock, so virtual time drives it in tests; insets and offsets also animate with `Animator`
/// (`ScrollViewAnimations`).
class ScrollView : public View, public NibAwakable, private ScrollPanGestureRecognizer::Client {
    Q_OBJECT
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset)
    Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize)
    Q_PROPERTY(QMarginsF contentInset READ contentInset WRITE setContentInset)
public:
    static constexpr double kAnimationDuration = 0.3;
    /// How long the indicators stay after the content comes to rest.
    static constexpr double kIndicatorLingerSeconds = 0.5;
    /// How far one notch of the mouse wheel scrolls (three lines of text).
    static constexpr double kWheelStepPoints = 60;

    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    /// Built from a layout, the children the layout gave it become its content.
    void awakeFromNib() override { adoptChildren(); }

    // ---- content ----
    QWidget* contentView() const { return m_contentView; }
    /// Moves the scroll view's own child widgets (as a layout built them) into the content
    /// view, keeping their geometry, which becomes their place in the content.
    void adoptChildren();
    /// Adds `view` at `frame` in content coordinates, which may lie above or left of the
    /// content's origin; the scroll view takes it.
    void addSubview(QWidget* view, const QRectF& frame);
    void setSubviewFrame(QWidget* view, const QRectF& frame);
    /// The content frame of a view added with `addSubview` (an empty rectangle for others).
    QRectF subviewFrame(const QWidget* view) const;
    /// Where a descendant lies, in content coordinates.
    QRectF contentRectOf(const QWidget* descendant) const;

    QPointF contentOffset() const { return m_contentOffset; }
    /// Where the offset comes to rest: the end of the animated scroll or the motion under way, or
    /// the offset itself when nothing moves it.
    QPointF restingContentOffset() const;
    void setContentOffset(const QPointF& offset);
    /// Moves to `offset`, animated over `kAnimationDuration` (the delegate is told at the end).
    void setContentOffset(const QPointF& offset, bool animated);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QMarginsF contentInset() const { return m_contentInset; }
    /// The insets once their animations under way have ended.
    QMarginsF restingContentInset() const;
    /// Changes the room around the content; the offset stays where it is.
    void setContentInset(const QMarginsF& inset);
    QMarginsF scrollIndicatorInsets() const { return m_scrollIndicatorInsets; }
    void setScrollIndicatorInsets(const QMarginsF& insets);
    /// Scrolls as little as needed to show `rect` (content coordinates) inside the insets, as
    /// they and the offset come to rest; a scroll under way that comes to rest showing it goes
    /// on undisturbed.
    void scrollRectToVisible(const QRectF& rect, bool animated);
    /// The offset nearest the one the view comes to rest at (`restingContentOffset`) that shows
    /// `rect` inside `inset`, within the range those insets allow: a reveal asked for while a
    /// scroll is on its way keeps to that scroll's end where it shows the rectangle there.
    QPointF contentOffsetRevealing(const QRectF& rect, const QMarginsF& inset) const;

    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    /// The part of the content the view shows now (its bounds in content coordinates).
    QRectF visibleContentRect() const;

    // ---- behaviour ----
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { m_alwaysBounceHorizontal = bounce; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    /// The share of a flick's velocity kept per millisecond (`ScrollPhysics` has the usual two).
    double decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(double rate) { m_decelerationRate = rate; }

    // ---- state ----
    /// A finger is down on the content.
    bool isTracking() const { return m_pan->isTouching(); }
    /// A finger is moving the content.
    bool isDragging() const { return m_pan->isDragging(); }
    /// The recognizer of the view's drags (to coordinate other recognizers with it).
    PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }
    /// The content moves on after a finger let go.
    bool isDecelerating() const { return m_decelerating; }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<ScrollViewDelegate>& delegate) { m_delegate = delegate; }

Q_SIGNALS:
    /// The offset moved (every step of a motion or an animation, a drag, a wheel turn).
    void contentOffsetChanged();

protected:
    /// Runs after every change of offset, size, insets or bounds, before the delegate hears of
    /// a scroll: subclasses place what they show for the new visible part here.
    virtual void layoutContent() {}
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // ScrollPanGestureRecognizer::Client
    bool dragTouchDown() override;
    bool canDragAlong(Qt::Orientation orientation) const override;
    void dragBegan() override;
    void dragMoved(QPointF translation) override;
    void dragEnded(QPointF velocity) override;
    void touchUpWithoutDrag() override;

    friend class ScrollViewAnimations;

    void applyOffset(const QPointF& offset);
    void relayout();
    /// Brings an offset left past the end by a change of size or insets back to the end.
    void keepWithinEnd();
    /// `offset`, no further than the end.
    QPointF withinEnd(const QPointF& offset) const;
    void placeIndicators();
    void showIndicators();
    void hideIndicatorsLater();
    void stopMotion();
    /// Starts the motion after a release (or a stopped motion let go); returns whether one runs.
    bool settle(QPointF velocity);
    double dragPosition(double raw, double minimum, double maximum, double length) const;
    ScrollAxisMotion axisMotion(Qt::Orientation orientation, double velocity) const;
    bool scrollsAlong(Qt::Orientation orientation) const;
    template <class Method, class... Arguments> void tellDelegate(Method method, Arguments... arguments);

    QPointer<QWidget> m_contentView;
    struct Subview {
        QPointer<QWidget> view;
        QRectF frame;
    };
    std::vector<Subview> m_subviews;
    ScrollIndicator* m_verticalIndicator;
    ScrollIndicator* m_horizontalIndicator;
    ScrollPanGestureRecognizer* m_pan;
    ScrollMotion* m_motion;

    QPointF m_contentOffset;
    QSizeF m_contentSize;
    QMarginsF m_contentInset;
    QMarginsF m_scrollIndicatorInsets;
    QPointF m_dragStartOffset;
    bool m_scrollEnabled = true;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsVerticalIndicator = true;
    bool m_showsHorizontalIndicator = true;
    bool m_decelerating = false;
    bool m_animating = false;
    double m_decelerationRate = ScrollPhysics::kNormalDecelerationRate;
    quint64 m_indicatorHide = 0;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
};

} // namespace kit
