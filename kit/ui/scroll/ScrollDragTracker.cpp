/*
 * Tells a scroll view's client when a left-button press inside the view becomes a drag, by
 * filtering every widget's mouse events application-wide before they arrive. A press the client
 * claims in dragTouchDown is kept from the content. Any other press reaches the content, and turns
 * into a drag only after moving past kDragThreshold along an axis the client can drag and no
 * nested tracker takes; the content's press is then cancelled. The client then hears dragBegan,
 * dragMoved and dragEnded with the release velocity, or touchUpWithoutDrag for a claimed press
 * that never dragged.
 */
#include "kit/ui/scroll/ScrollDragTracker.h"

#include "kit/ui/animation/AnimationClock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace kit {

namespace {

// Where the cancelling release lands: far outside any widget.
const QPointF kFarOutside(-100000, -100000);

} // namespace

// Parented to the view, so it is deleted with it; the destructor removes the application filter.
ScrollDragTracker::ScrollDragTracker(QWidget& view, Client& client)
    : QObject(&view), m_view(view), m_client(client) {
    qApp->installEventFilter(this);
}

ScrollDragTracker::~ScrollDragTracker() {
    qApp->removeEventFilter(this);
}

bool ScrollDragTracker::eventFilter(QObject* watched, QEvent* event) {
    // The synthetic release from cancelContentTouch passes untouched, and only widgets' events
    // count.
    if (m_sendingCancel || !watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return press(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return m_phase != Phase::Idle && move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return m_phase != Phase::Idle && release(static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool ScrollDragTracker::press(QWidget* receiver, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    const bool inside = receiver == &m_view || m_view.isAncestorOf(receiver);
    const bool samePress = m_phase != Phase::Idle && event->timestamp() == m_pressTimestamp &&
                           event->globalPosition() == m_pressPosition;
    if (samePress) {
        // The same press passed on to a parent: only a caught press stays away from the content.
        return m_phase == Phase::Caught;
    }
    m_phase = Phase::Idle;
    m_samples.clear();
    if (!inside || !m_view.isVisible() || !m_view.isEnabled()) {
        return false;
    }
    m_pressReceiver = receiver;
    m_pressPosition = event->globalPosition();
    m_pressTimestamp = event->timestamp();
    sample(m_pressPosition);
    // A press the client claims is accepted and filtered out, so the content never sees it.
    if (m_client.dragTouchDown()) {
        m_phase = Phase::Caught;
        event->accept();
        return true;
    }
    // An unclaimed press goes on to the content and may still become a drag.
    m_phase = Phase::Pressed;
    return false;
}

bool ScrollDragTracker::move(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return false;
    }
    // Translation is measured from the press, so dragMoved gets the total, not the step since the
    // last move.
    const QPointF translation = event->globalPosition() - m_pressPosition;
    sample(event->globalPosition());
    if (m_phase == Phase::Dragging) {
        m_client.dragMoved(translation);
        event->accept();
        return true;
    }
    const bool caught = m_phase == Phase::Caught;
    const double across = std::abs(translation.x());
    const double along = std::abs(translation.y());
    if (std::max(across, along) >= kDragThreshold) {
        // The larger component picks the axis and a tie goes vertical: past the threshold, (12, 5)
        // drags horizontally.
        const Qt::Orientation orientation = across > along ? Qt::Horizontal : Qt::Vertical;
        if (m_client.canDragAlong(orientation) && !nestedViewTakes(orientation)) {
            // The content saw the press, so it is cancelled before the scroll takes the drag.
            if (!caught) {
                cancelContentTouch();
            }
            m_phase = Phase::Dragging;
            m_client.dragBegan();
            m_client.dragMoved(translation);
            event->accept();
            return true;
        }
    }
    if (caught) {
        event->accept();
    }
    return caught;
}

bool ScrollDragTracker::release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    const Phase phase = m_phase;
    m_phase = Phase::Idle;
    m_pressReceiver = nullptr;
    // A press that was neither claimed nor dragged leaves its release to the content, as an
    // ordinary click.
    if (phase == Phase::Pressed) {
        m_samples.clear();
        return false;
    }
    event->accept();
    if (phase == Phase::Dragging) {
        sample(event->globalPosition());
        const QPointF releaseVelocity = velocity();
        m_samples.clear();
        m_client.dragEnded(releaseVelocity);
    } else {
        m_samples.clear();
        m_client.touchUpWithoutDrag();
    }
    return true;
}

bool ScrollDragTracker::nestedViewTakes(Qt::Orientation orientation) const {
    // Trackers are direct children of their views, so one found between the pressed widget and
    // this view belongs to a nested scroll view, which takes any drag it can make along the axis.
    for (QWidget* widget = m_pressReceiver; widget && widget != &m_view; widget = widget->parentWidget()) {
        const auto* nested = widget->findChild<ScrollDragTracker*>(QString(), Qt::FindDirectChildrenOnly);
        if (nested && nested != this && nested->m_client.canDragAlong(orientation)) {
            return true;
        }
    }
    return false;
}

void ScrollDragTracker::cancelContentTouch() {
    QPointer<QWidget> receiver = m_pressReceiver;
    if (!receiver) {
        return;
    }
    // The release lands far outside the receiver, so a button the touch pressed sees it end
    // outside itself rather than click.
    const QPointF global = receiver->mapToGlobal(kFarOutside);
    QMouseEvent cancel(QEvent::MouseButtonRelease, kFarOutside, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    m_sendingCancel = true;
    QCoreApplication::sendEvent(receiver, &cancel);
    m_sendingCancel = false;
}

void ScrollDragTracker::sample(QPointF position) {
    const double now = AnimationClock::now();
    m_samples.push_back({now, position});
    while (m_samples.size() > 2 && now - m_samples.front().seconds > kVelocityWindow) {
        m_samples.pop_front();
    }
}

QPointF ScrollDragTracker::velocity() const {
    if (m_samples.size() < 2) {
        return {};
    }
    const double now = AnimationClock::now();
    const Sample& last = m_samples.back();
    // The first sample still inside the window, measured against the last one.
    for (const Sample& first : m_samples) {
        // A finger that paused longer than the window before release leaves only the release
        // sample inside it, so elapsed is zero and so is the velocity.
        if (now - first.seconds > kVelocityWindow) {
            continue;
        }
        const double elapsed = last.seconds - first.seconds;
        if (elapsed <= 0) {
            return {};
        }
        // From (0, 0) to (30, 0) over 0.1 seconds gives (300, 0) per second.
        return (last.position - first.position) / elapsed;
    }
    return {};
}

} // namespace kit
