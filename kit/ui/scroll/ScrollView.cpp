/*
 * Scrolls a content widget, and subviews framed in content coordinates, by placing them at the
 * negated content offset. Offset changes here go through applyOffset, which relays out the
 * children, places the indicators and notifies the signal and delegate. Wheel events move the
 * offset directly. The pan recognizer calls dragTouchDown, dragBegan, dragMoved, then dragEnded or
 * touchUpWithoutDrag. setContentOffset jumps or runs a timed motion. After a release, settle
 * builds per-axis deceleration or spring motions on the shared ScrollMotion, whose finished
 * callback clears the state flags and hides the indicators.
 */
#include "kit/ui/scroll/ScrollView.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/scroll/ScrollIndicator.h"
#include "kit/ui/scroll/ScrollMotion.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"

#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

double along(const QPointF& point, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? point.x() : point.y();
}

double along(const QSizeF& size, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// Unlike std::clamp, this accepts a minimum above the maximum and then returns the minimum.
double clampTo(double value, double minimum, double maximum) {
    return std::max(minimum, std::min(value, maximum));
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : View(parent), m_contentView(new QWidget(this)),
      m_verticalIndicator(new ScrollIndicator(Qt::Vertical, this)),
      m_horizontalIndicator(new ScrollIndicator(Qt::Horizontal, this)),
      m_pan(new ScrollPanGestureRecognizer(*this)), m_motion(new ScrollMotion(this)) {
    GestureRecognizer::addGestureRecognizer(this, m_pan);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // The content view stays beneath the indicators and the directly placed subviews.
    m_contentView->lower();
    relayout();
}

ScrollView::~ScrollView() = default;

// ---- content ----

void ScrollView::adoptChildren() {
    // Moves every direct child that is not one of the view's own parts into the content view,
    // keeping its frame. Visibility is restored because reparenting in Qt hides a widget.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const bool own = child == m_contentView || child == m_verticalIndicator ||
                         child == m_horizontalIndicator ||
                         std::any_of(m_subviews.begin(), m_subviews.end(),
                                     [child](const Subview& subview) { return subview.view == child; });
        if (own) {
            continue;
        }
        const QRect frame = child->geometry();
        const bool visible = !child->isHidden();
        child->setParent(m_contentView);
        child->setGeometry(frame);
        child->setVisible(visible);
    }
    relayout();
}

void ScrollView::addSubview(QWidget* view, const QRectF& frame) {
    if (!view) {
        return;
    }
    // Subviews stay direct children and are positioned from their frames on each relayout; the
    // indicators are raised back above them.
    view->setParent(this);
    m_subviews.push_back({view, frame});
    view->show();
    m_verticalIndicator->raise();
    m_horizontalIndicator->raise();
    relayout();
}

void ScrollView::setSubviewFrame(QWidget* view, const QRectF& frame) {
    // Every entry for the view is updated; an unknown view only causes a relayout.
    for (Subview& subview : m_subviews) {
        if (subview.view == view) {
            subview.frame = frame;
        }
    }
    relayout();
}

QRectF ScrollView::subviewFrame(const QWidget* view) const {
    for (const Subview& subview : m_subviews) {
        if (subview.view == view) {
            return subview.frame;
        }
    }
    // An unknown view gives an empty rectangle.
    return {};
}

QRectF ScrollView::contentRectOf(const QWidget* descendant) const {
    if (!descendant || !isAncestorOf(descendant)) {
        return {};
    }
    // Mapping to this view and adding the offset gives content coordinates: at offset (0, 300), a
    // descendant shown at (10, 20) lies at (10, 320).
    const QPointF origin = descendant->mapTo(this, QPointF(0, 0));
    return QRectF(origin + m_contentOffset, QSizeF(descendant->size()));
}

QPointF ScrollView::restingContentOffset() const {
    // Where scrolling will stop: a running motion's resting point first, then the animator's
    // destination for the offset, else the current offset.
    if (m_motion->isRunning()) {
        return m_motion->restingOffset();
    }
    if (const auto animated = Animator::shared().destination(this, ScrollViewAnimations::kContentOffsetKey)) {
        return animated->toPointF();
    }
    return m_contentOffset;
}

QMarginsF ScrollView::restingContentInset() const {
    return ScrollViewAnimations::restingInset(*this);
}

void ScrollView::setContentOffset(const QPointF& offset) {
    setContentOffset(offset, false);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    // The newest request wins: it takes the offset over from an animation of the animator
    // (the keyboard's room, for one) as it does from the view's own motion.
    Animator::shared().cancel(this, ScrollViewAnimations::kContentOffsetKey);
    stopMotion();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    // The animated change is a timed motion per axis from the current offset. m_animating stays
    // set until finished runs or stopMotion clears it.
    m_animating = true;
    showIndicators();
    QPointer<ScrollView> self(this);
    m_motion->start(
        ScrollAxisMotion::timed(m_contentOffset.x(), offset.x(), kAnimationDuration),
        ScrollAxisMotion::timed(m_contentOffset.y(), offset.y(), kAnimationDuration),
        [this](QPointF step) { applyOffset(step); },
        [self] {
            // Nothing more is done when the view no longer exists by the time finished runs.
            if (!self) {
                return;
            }
            self->m_animating = false;
            self->hideIndicatorsLater();
            self->tellDelegate(&ScrollViewDelegate::scrollViewDidEndScrollingAnimation);
        });
}

void ScrollView::setContentSize(const QSizeF& size) {
    m_contentSize = size;
    relayout();
    // Growing content keeps the offset; shrinking content may pull it back inside the end.
    keepWithinEnd();
}

void ScrollView::setContentInset(const QMarginsF& inset) {
    m_contentInset = inset;
    relayout();
    keepWithinEnd();
}

void ScrollView::setScrollIndicatorInsets(const QMarginsF& insets) {
    m_scrollIndicatorInsets = insets;
    placeIndicators();
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
    // Resting inset and offset are used so that a target already being scrolled to is not
    // requested again.
    const QPointF target = contentOffsetRevealing(rect, restingContentInset());
    if (target != restingContentOffset()) {
        setContentOffset(target, animated);
    }
}

QPointF ScrollView::contentOffsetRevealing(const QRectF& rect, const QMarginsF& inset) const {
    const QPointF resting = restingContentOffset();
    const QRectF visible = QRectF(resting, QSizeF(size())).marginsRemoved(inset);
    const auto fit = [](double start, double length, double visibleStart, double visibleLength,
                        double current) {
        // A rect that starts before the visible area, or is longer than it, is aligned to its
        // start: with visible 100–500, a rect at 50 moves the offset by −50.
        if (start < visibleStart || length > visibleLength) {
            return current + (start - visibleStart);
        }
        // A rect that ends past the visible end moves the offset by the overflow: rect 450–550
        // moves it by 50. The result is then clamped to the range for this inset.
        if (start + length > visibleStart + visibleLength) {
            return current + (start + length - visibleStart - visibleLength);
        }
        return current;
    };
    const QPointF target(fit(rect.x(), rect.width(), visible.x(), visible.width(), resting.x()),
                         fit(rect.y(), rect.height(), visible.y(), visible.height(), resting.y()));
    const QPointF minimum(-inset.left(), -inset.top());
    const QPointF maximum(std::max(minimum.x(), m_contentSize.width() + inset.right() - width()),
                          std::max(minimum.y(), m_contentSize.height() + inset.bottom() - height()));
    return {clampTo(target.x(), minimum.x(), maximum.x()), clampTo(target.y(), minimum.y(), maximum.y())};
}

QPointF ScrollView::minimumContentOffset() const {
    return {-m_contentInset.left(), -m_contentInset.top()};
}

QPointF ScrollView::maximumContentOffset() const {
    const QPointF minimum = minimumContentOffset();
    // The maximum never falls below the minimum. Content 1000 high with insets top 20 and bottom
    // 50, in a 400 view, gives −20 to 650. Content shorter than the view allows only the minimum.
    return {std::max(minimum.x(), m_contentSize.width() + m_contentInset.right() - width()),
            std::max(minimum.y(), m_contentSize.height() + m_contentInset.bottom() - height())};
}

QRectF ScrollView::visibleContentRect() const {
    // Uses the current offset and ignores the inset.
    return QRectF(m_contentOffset, QSizeF(size()));
}

void ScrollView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
    // A running motion stops where it stands, and its finished callback is not run.
    if (!enabled && m_motion->isRunning()) {
        stopMotion();
    }
}

// ---- placing ----

void ScrollView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    relayout();
    keepWithinEnd();
}

void ScrollView::keepWithinEnd() {
    // Content that shrank, or a view that grew, leaves no room past the end; a finger or the
    // view's own motion decide for themselves where it goes.
    if (m_pan->isTouching() || m_motion->isRunning()) {
        return;
    }
    // Only the maximum is enforced. Content whose maximum shrinks from 350 to 200 moves an offset
    // of 350 to 200, while an offset below the minimum is left as is.
    const QPointF kept = withinEnd(m_contentOffset);
    if (kept != m_contentOffset) {
        applyOffset(kept);
    }
}

QPointF ScrollView::withinEnd(const QPointF& offset) const {
    const QPointF maximum = maximumContentOffset();
    return {std::min(offset.x(), maximum.x()), std::min(offset.y(), maximum.y())};
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    // A notch is 120 eighths of a degree; a touchpad tells its points itself.
    const QPointF delta =
        event->pixelDelta().isNull()
            ? QPointF(event->angleDelta()) / QWheelEvent::DefaultDeltasPerStep * kWheelStepPoints
            : QPointF(event->pixelDelta());
    // The wheel moves only within the range, with no rubber band.
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    QPointF offset = m_contentOffset;
    if (scrollsAlong(Qt::Horizontal)) {
        offset.setX(clampTo(offset.x() - delta.x(), minimum.x(), maximum.x()));
    }
    if (scrollsAlong(Qt::Vertical)) {
        offset.setY(clampTo(offset.y() - delta.y(), minimum.y(), maximum.y()));
    }
    // Paging views, disabled scrolling, a finger on the view and a scroll already at its end all
    // leave the event unaccepted.
    if (!m_scrollEnabled || m_pagingEnabled || m_pan->isTouching() || offset == m_contentOffset) {
        event->ignore(); // nothing to scroll here: the views around may
        return;
    }
    event->accept();
    // The wheel takes the offset over from any animation or motion, shows the indicators for this
    // step and lets them fade.
    Animator::shared().cancel(this, ScrollViewAnimations::kContentOffsetKey);
    stopMotion();
    showIndicators();
    applyOffset(offset);
    hideIndicatorsLater();
}

void ScrollView::applyOffset(const QPointF& offset) {
    // The signal and the delegate fire only on a real change; the layout is refreshed in any case.
    const bool moved = offset != m_contentOffset;
    m_contentOffset = offset;
    relayout();
    if (moved) {
        Q_EMIT contentOffsetChanged();
        tellDelegate(&ScrollViewDelegate::scrollViewDidScroll);
    }
}

void ScrollView::relayout() {
    const QPointF offset = m_contentOffset;
    // The content view is at least the content size, the view size, and offset plus view size, so
    // it covers the visible area even when pulled past the end: width 400, content 300 and offset
    // 60 give 460.
    const double contentWidth = std::max({m_contentSize.width(), offset.x() + width(), double(width())});
    const double contentHeight = std::max({m_contentSize.height(), offset.y() + height(), double(height())});
    m_contentView->setGeometry(QRectF(-offset, QSizeF(contentWidth, contentHeight)).toAlignedRect());
    for (const Subview& subview : m_subviews) {
        if (subview.view) {
            // Subview frames are in content coordinates, so they shift by the negated offset like
            // the content view.
            subview.view->setGeometry(subview.frame.translated(-offset).toAlignedRect());
        }
    }
    layoutContent();
    placeIndicators();
}

void ScrollView::placeIndicators() {
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    for (ScrollIndicator* indicator : {m_verticalIndicator, m_horizontalIndicator}) {
        const Qt::Orientation orientation = indicator->orientation();
        ScrollIndicator::Metrics metrics;
        metrics.offset = along(m_contentOffset, orientation);
        metrics.minimumOffset = along(minimum, orientation);
        metrics.maximumOffset = along(maximum, orientation);
        metrics.viewLength = along(QSizeF(size()), orientation);
        // The scrollable length includes the insets along the axis, matching the range the offset
        // moves in.
        metrics.contentLength =
            along(m_contentSize, orientation) + (orientation == Qt::Vertical
                                                     ? m_contentInset.top() + m_contentInset.bottom()
                                                     : m_contentInset.left() + m_contentInset.right());
        indicator->place(metrics, m_scrollIndicatorInsets);
    }
}

void ScrollView::showIndicators() {
    if (m_indicatorHide != 0) {
        Scheduler::shared().cancel(m_indicatorHide);
        m_indicatorHide = 0;
    }
    // Showing cancels a pending hide, and each bar appears only if it is enabled and its axis has
    // room to scroll.
    m_verticalIndicator->setVisible(m_showsVerticalIndicator && scrollsAlong(Qt::Vertical));
    m_horizontalIndicator->setVisible(m_showsHorizontalIndicator && scrollsAlong(Qt::Horizontal));
    m_verticalIndicator->raise();
    m_horizontalIndicator->raise();
}

void ScrollView::hideIndicatorsLater() {
    // A new request replaces the pending one, so the bars linger after the latest activity.
    if (m_indicatorHide != 0) {
        Scheduler::shared().cancel(m_indicatorHide);
    }
    m_indicatorHide = Scheduler::shared().after(kIndicatorLingerSeconds, this, [this] {
        m_indicatorHide = 0;
        m_verticalIndicator->hide();
        m_horizontalIndicator->hide();
    });
}

// ---- dragging ----

bool ScrollView::scrollsAlong(Qt::Orientation orientation) const {
    // An axis scrolls only when its maximum offset lies above its minimum.
    return along(maximumContentOffset(), orientation) > along(minimumContentOffset(), orientation);
}

bool ScrollView::canDragAlong(Qt::Orientation orientation) const {
    if (!m_scrollEnabled) {
        return false;
    }
    const bool alwaysBounce = orientation == Qt::Vertical ? m_alwaysBounceVertical : m_alwaysBounceHorizontal;
    // With always-bounce and bouncing both on, an axis with no range can still be dragged and
    // rubber-banded.
    return scrollsAlong(orientation) || (alwaysBounce && m_bounces);
}

bool ScrollView::dragTouchDown() {
    // Stopping a running motion here is what lets the recognizer catch the touch; the result says
    // whether there was one.
    const bool moving = m_motion->isRunning();
    if (moving) {
        stopMotion();
    }
    return moving;
}

void ScrollView::dragBegan() {
    // The start offset is read after stopping any motion, so translations apply from where the
    // content actually stands.
    stopMotion();
    m_dragStartOffset = m_contentOffset;
    showIndicators();
    tellDelegate(&ScrollViewDelegate::scrollViewWillBeginDragging);
}

double ScrollView::dragPosition(double raw, double minimum, double maximum, double length) const {
    if (raw < minimum) {
        // Past an end, the overshoot is rubber-banded against the view's length, or pinned when
        // the view does not bounce: minimum 0, raw −100 and length 500 show about −49.5.
        return m_bounces ? minimum - ScrollPhysics::rubberBand(minimum - raw, length) : minimum;
    }
    if (raw > maximum) {
        return m_bounces ? maximum + ScrollPhysics::rubberBand(raw - maximum, length) : maximum;
    }
    return raw;
}

void ScrollView::dragMoved(QPointF translation) {
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    QPointF offset = m_contentOffset;
    if (canDragAlong(Qt::Horizontal)) {
        // A finger moving by +t moves the offset by −t from the drag start; an axis that cannot be
        // dragged keeps its current value.
        offset.setX(dragPosition(m_dragStartOffset.x() - translation.x(), minimum.x(), maximum.x(), width()));
    }
    if (canDragAlong(Qt::Vertical)) {
        offset.setY(
            dragPosition(m_dragStartOffset.y() - translation.y(), minimum.y(), maximum.y(), height()));
    }
    applyOffset(offset);
}

void ScrollView::dragEnded(QPointF velocity) {
    // Finger velocity is negated into offset velocity, and dropped on axes that cannot be dragged.
    const QPointF contentVelocity(canDragAlong(Qt::Horizontal) ? -velocity.x() : 0,
                                  canDragAlong(Qt::Vertical) ? -velocity.y() : 0);
    QPointer<ScrollView> self(this);
    const bool willDecelerate = settle(contentVelocity);
    tellDelegate(&ScrollViewDelegate::scrollViewDidEndDragging, willDecelerate);
    // If the view is gone after the delegate's call, nothing more is done.
    if (!self) {
        return;
    }
    if (willDecelerate) {
        tellDelegate(&ScrollViewDelegate::scrollViewWillBeginDecelerating);
    } else {
        hideIndicatorsLater();
    }
}

void ScrollView::touchUpWithoutDrag() {
    // With zero velocity, settle can still move an offset that lies outside its range back in;
    // when settle starts nothing, the indicators fade.
    if (settle({})) {
        tellDelegate(&ScrollViewDelegate::scrollViewWillBeginDecelerating);
    } else {
        hideIndicatorsLater();
    }
}

ScrollAxisMotion ScrollView::axisMotion(Qt::Orientation orientation, double velocity) const {
    const double position = along(m_contentOffset, orientation);
    const double minimum = along(minimumContentOffset(), orientation);
    const double maximum = along(maximumContentOffset(), orientation);
    if (m_pagingEnabled) {
        const double pageLength = along(QSizeF(size()), orientation);
        const double scrollable = along(m_contentSize, orientation);
        // The page count rounds up, less a hundredth, so content barely over whole pages adds no
        // page: 1202 over 400-point pages gives ceil(2.995) = 3.
        const int pageCount =
            pageLength > 0 ? std::max(1, int(std::ceil(scrollable / pageLength - 0.01))) : 1;
        const int page = ScrollPhysics::targetPage(position, velocity, pageLength, pageCount);
        const double target = clampTo(page * pageLength, minimum, maximum);
        // Capping the release speed keeps the paging spring from passing its page.
        const double cap =
            ScrollPhysics::nonOvershootingSpeed(position, target, ScrollPhysics::kPagingStiffness);
        return ScrollAxisMotion::springing(position, clampTo(velocity, -cap, cap), target,
                                           ScrollPhysics::kPagingStiffness);
    }
    // An offset outside its range springs back to the nearest end. In range, it decelerates with
    // the range and the bounce setting passed along.
    if (position < minimum || position > maximum) {
        return ScrollAxisMotion::springing(position, velocity, clampTo(position, minimum, maximum),
                                           ScrollPhysics::kBounceStiffness);
    }
    return ScrollAxisMotion::decelerating(position, velocity, {minimum, maximum}, m_decelerationRate,
                                          m_bounces);
}

bool ScrollView::settle(QPointF velocity) {
    // An axis that cannot be dragged rests where it is.
    ScrollAxisMotion horizontal = canDragAlong(Qt::Horizontal)
                                      ? axisMotion(Qt::Horizontal, velocity.x())
                                      : ScrollAxisMotion::resting(m_contentOffset.x());
    ScrollAxisMotion vertical = canDragAlong(Qt::Vertical) ? axisMotion(Qt::Vertical, velocity.y())
                                                           : ScrollAxisMotion::resting(m_contentOffset.y());
    // When both axes are already at rest, no motion starts and false tells the caller nothing
    // decelerates.
    if (horizontal.isFinished() && vertical.isFinished()) {
        return false;
    }
    // m_decelerating holds until the finished callback runs or stopMotion clears it.
    m_decelerating = true;
    QPointer<ScrollView> self(this);
    m_motion->start(
        horizontal, vertical, [this](QPointF offset) { applyOffset(offset); },
        [self] {
            if (!self) {
                return;
            }
            self->m_decelerating = false;
            self->hideIndicatorsLater();
            self->tellDelegate(&ScrollViewDelegate::scrollViewDidEndDecelerating);
        });
    return true;
}

void ScrollView::stopMotion() {
    // ScrollMotion::stop skips finished, so the flags that finished would clear are cleared here.
    m_motion->stop();
    m_decelerating = false;
    m_animating = false;
}

template <class Method, class... Arguments>
void ScrollView::tellDelegate(Method method, Arguments... arguments) {
    // The delegate is held weakly: a locked shared pointer keeps it alive for the call, and an
    // expired one means no call.
    if (const std::shared_ptr<ScrollViewDelegate> delegate = m_delegate.lock()) {
        ((*delegate).*method)(*this, arguments...);
    }
}

} // namespace kit
