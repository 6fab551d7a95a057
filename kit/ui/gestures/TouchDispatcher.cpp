/*
 * Runs one mouse-driven touch at a time from an application-wide event filter. A left press begins
 * it and collects the eligible recognizers from the pressed widget up through its parents. Moves
 * and the release update the touch and deliver it to those recognizers and to at most one
 * TouchHandler widget. Once a recognizer takes the touch, the handler is cancelled or the pressed
 * widget gets a faraway release, and the touch's mouse events stop. The refereeing half decides
 * who waits, fails or is cancelled, using m_tracking, the recognizers not yet returned to
 * Possible. Tap counts carry over between touches through the last tap's end time and place.
 */
#include "kit/ui/gestures/TouchDispatcher.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/gestures/GestureRecognizerDelegate.h"
#include "kit/ui/gestures/TouchHandler.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace kit {

namespace {

// A touch that travelled further than this is no tap, and does not count towards the next.
constexpr double kTapMovement = 10;
// Where a cancelled press is released: far outside any widget, so nothing clicks.
const QPointF kFarAway(-1e6, -1e6);

// Drops entries whose object was destroyed, so later loops may dereference the rest without a null
// check.
template <class T> void removeDead(std::vector<QPointer<T>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const QPointer<T>& item) { return item.isNull(); }),
        list.end());
}

// Compares raw pointers, so a destroyed entry never matches a live item.
template <class T> bool contains(const std::vector<QPointer<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const QPointer<T>& entry) { return entry == item; });
}

} // namespace

TouchDispatcher& TouchDispatcher::shared() {
    return kit::shared<TouchDispatcher>();
}

TouchDispatcher::TouchDispatcher() {
    qApp->installEventFilter(this);
}

TouchDispatcher::~TouchDispatcher() = default;

bool TouchDispatcher::eventFilter(QObject* watched, QEvent* event) {
    // Only button and move events matter here; every other event passes through untouched.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    // The synthetic release sent by takeTouch comes back through this filter and must not end or
    // restart the touch.
    if (m_sendingCancellation) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the touch's own window is followed, and the event is never stopped here, so the window
    // still routes it to a widget.
    if (watched->isWindowType()) {
        if (m_active && watched == m_touchWindow) {
            followInWindow(mouse);
        }
        return false; // the window routes it on, to the widget that took the press (or none)
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (type) {
    case QEvent::MouseButtonPress:
        return press(widget, mouse);
    case QEvent::MouseMove:
        return move(mouse);
    case QEvent::MouseButtonRelease:
        return release(mouse);
    default: // the second press of a double click came as a press already
        return m_active && mouseEventsStop();
    }
}

bool TouchDispatcher::press(QWidget* widget, QMouseEvent* event) {
    // A non-left button never starts a touch; during a touch it is swallowed only when the touch's
    // mouse events already stop.
    if (event->button() != Qt::LeftButton) {
        return m_active && mouseEventsStop();
    }
    if (m_active) {
        // The same press on its way up to the views around (or a stray one): only a touch
        // handler further up may still take it.
        return offerToHandler(widget, event);
    }
    // Recognizers hear the begin before any handler is chosen, so a handler only ever sees a touch
    // the recognizers also saw.
    beginTouch(widget, event);
    deliver(&GestureRecognizer::touchesBegan);
    return offerToHandler(widget, event);
}

bool TouchDispatcher::offerToHandler(QWidget* widget, QMouseEvent* event) {
    // Once the touch is taken or a handler holds it, every further copy of the press is stopped.
    if (mouseEventsStop()) {
        return true;
    }
    // Only an enabled TouchHandler that handles touches takes the press; otherwise Qt keeps
    // routing it, and the filter may meet it again at a parent.
    auto* handler = dynamic_cast<TouchHandler*>(widget);
    if (!handler || !handler->handlesTouches() || !widget->isEnabled()) {
        return false;
    }
    // From here mouseEventsStop is true, so the rest of this touch's mouse events stop at the
    // filter.
    m_handler = widget;
    event->accept();
    handler->touchesBegan(m_touch);
    return true;
}

bool TouchDispatcher::move(QMouseEvent* event) {
    // Hover moves and moves outside a touch are left to Qt.
    if (!m_active || !(event->buttons() & Qt::LeftButton)) {
        return false;
    }
    const auto timestamp = static_cast<qulonglong>(event->timestamp());
    // The same move reaches the window and then each parent widget with the same timestamp and
    // position. Only the first copy is delivered, so recognizers see each move once.
    if (timestamp == m_lastMoveTimestamp && event->globalPosition() == m_lastMoveLocation) {
        return mouseEventsStop(); // the same move on its way up to the views around
    }
    m_lastMoveTimestamp = timestamp;
    m_lastMoveLocation = event->globalPosition();
    updateTouch(Touch::Phase::Moved, event->globalPosition());
    deliver(&GestureRecognizer::touchesMoved);
    deliverToHandler(&TouchHandler::touchesMoved);
    return mouseEventsStop();
}

bool TouchDispatcher::release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    // The stored answer is read and cleared at once, so it affects only that single release.
    if (!m_active) {
        // The touch ended as its window got this release, now on its way to a widget.
        return std::exchange(m_windowReleaseStops, false);
    }
    return lift(event);
}

bool TouchDispatcher::lift(QMouseEvent* event) {
    updateTouch(Touch::Phase::Ended, event->globalPosition());
    deliver(&GestureRecognizer::touchesEnded);
    deliverToHandler(&TouchHandler::touchesEnded);
    // Read before endTouch clears m_handler, which would otherwise change the answer.
    const bool stop = mouseEventsStop();
    endTouch();
    return stop;
}

void TouchDispatcher::followInWindow(QMouseEvent* event) {
    // The window hands the moves and the release on to the widget that took the press only
    // while it keeps it: a widget hidden or moved to a new parent during the touch (a form's
    // button going onto the keyboard under the finger) has let go of it, and the rest of the
    // touch would reach no widget. So the touch follows its window, which hears every move and
    // the release; the same event on its way to a widget then goes there only when the touch
    // lets mouse events through.
    if (event->type() == QEvent::MouseMove) {
        // A move heard at the window; the copy that later reaches a widget is caught by move's
        // duplicate check.
        move(event);
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        // lift leaves m_active false, so when this release reaches a widget, release returns this
        // stored answer.
        m_windowReleaseStops = lift(event);
    }
}

void TouchDispatcher::cancelTouch() {
    if (!m_active) {
        return;
    }
    // A cancel keeps the last location. Recognizers hear it first, then takeTouch tells the
    // handler or the pressed widget.
    updateTouch(Touch::Phase::Cancelled, m_touch.m_location);
    deliver(&GestureRecognizer::touchesCancelled);
    takeTouch();
    endTouch();
}

void TouchDispatcher::beginTouch(QWidget* widget, QMouseEvent* event) {
    const double now = Clock::secondsSinceEpoch();
    const QPointF location = event->globalPosition();
    // Example: the last tap ended 0.2 s ago at (100,100) and this press is at (110,105). The
    // distance is about 11.2, within 20, and 0.2 is within 0.35, so tapCount becomes the last
    // count plus one. A value of -1 means the last touch was no tap.
    const bool continuesTaps = m_lastTapEnd >= 0 && now - m_lastTapEnd <= kMultiTapIntervalSeconds &&
                               QLineF(location, m_lastTapLocation).length() <= kMultiTapDistance;
    m_active = true;
    m_taken = false;
    m_windowReleaseStops = false;
    m_touchWindow = widget->window()->windowHandle();
    m_handler = nullptr;
    m_lastMoveTimestamp = 0;
    // A fresh Touch first, so nothing from the last touch survives in fields set below.
    m_touch = Touch();
    m_touch.m_phase = Touch::Phase::Began;
    m_touch.m_view = widget;
    m_touch.m_location = location;
    m_touch.m_previousLocation = location;
    m_touch.m_timestamp = now;
    m_touch.m_tapCount = continuesTaps ? m_lastTapCount + 1 : 1;
    m_touchStart = location;
    // Destroying the pressed widget cancels the touch. If it is also the handler, it is forgotten
    // first, so cancelTouch does not call into it.
    m_viewDestroyed = connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
        if (m_handler == gone) {
            m_handler = nullptr;
        }
        cancelTouch();
    });

    // Each participant is marked as tracking and added to m_tracking at most once. m_tracking
    // outlives the touch and keeps any recognizer that is not yet finished.
    m_participants = collectRecognizers(widget);
    for (const QPointer<GestureRecognizer>& recognizer : m_participants) {
        recognizer->m_tracking = true;
        if (!contains(m_tracking, recognizer.data())) {
            m_tracking.push_back(recognizer);
        }
    }
}

void TouchDispatcher::updateTouch(Touch::Phase phase, const QPointF& screenLocation) {
    m_touch.m_phase = phase;
    m_touch.m_previousLocation = m_touch.m_location;
    m_touch.m_location = screenLocation;
    m_touch.m_timestamp = Clock::secondsSinceEpoch();
}

void TouchDispatcher::endTouch() {
    m_active = false;
    disconnect(m_viewDestroyed);
    // A touch is a tap only if it ended, not cancelled, within kTapMovement of its start. A
    // release 12 points away stores -1, so the next press starts again at tapCount 1.
    const bool wasTap = m_touch.m_phase == Touch::Phase::Ended &&
                        QLineF(m_touch.m_location, m_touchStart).length() <= kTapMovement;
    m_lastTapEnd = wasTap ? m_touch.m_timestamp : -1;
    m_lastTapLocation = m_touch.m_location;
    m_lastTapCount = m_touch.m_tapCount;

    // Moved out and cleared before the loop, so the participant list is already empty while
    // finished recognizers are reset.
    const std::vector<QPointer<GestureRecognizer>> participants = std::move(m_participants);
    m_participants.clear();
    m_handler = nullptr;
    for (const QPointer<GestureRecognizer>& recognizer : participants) {
        if (!recognizer) {
            continue;
        }
        // Finished recognizers go back to Possible and leave m_tracking; one still in progress or
        // Possible stays tracked across touches.
        const GestureRecognizer::State state = recognizer->state();
        if (state == GestureRecognizer::State::Ended || state == GestureRecognizer::State::Cancelled ||
            state == GestureRecognizer::State::Failed) {
            recognizer->returnToPossible();
            m_tracking.erase(std::remove(m_tracking.begin(), m_tracking.end(), recognizer), m_tracking.end());
        }
    }
    removeDead(m_tracking);
}

std::vector<QPointer<GestureRecognizer>> TouchDispatcher::collectRecognizers(QWidget* widget) const {
    std::vector<QPointer<GestureRecognizer>> result;
    // Walks from the pressed widget to the top, innermost first. A disabled view's recognizers are
    // skipped, but its parents are still visited.
    for (QWidget* view = widget; view; view = view->parentWidget()) {
        if (!view->isEnabled()) {
            continue;
        }
        for (GestureRecognizer* recognizer : GestureRecognizer::gestureRecognizers(view)) {
            if (!recognizer->isEnabled() || recognizer->isWaiting() ||
                recognizer->state() != GestureRecognizer::State::Possible) {
                continue;
            }
            const auto delegate = recognizer->delegate();
            if (delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, m_touch)) {
                continue;
            }
            result.emplace_back(recognizer);
        }
    }
    return result;
}

void TouchDispatcher::deliver(void (GestureRecognizer::*method)(const Touch&)) {
    // Copy: a recognizer may end the touch or release others on the way.
    const std::vector<QPointer<GestureRecognizer>> participants = m_participants;
    // Works on the copy above; destroyed, disabled or waiting recognizers are skipped.
    for (const QPointer<GestureRecognizer>& recognizer : participants) {
        if (!recognizer || !recognizer->isEnabled() || recognizer->isWaiting()) {
            continue;
        }
        const GestureRecognizer::State state = recognizer->state();
        // Failed, ended or cancelled recognizers stop hearing the touch; only those still Possible
        // or in progress get it.
        if (state != GestureRecognizer::State::Possible && !recognizer->isInProgress()) {
            continue;
        }
        // Set before each call, so the recognizer reads the touch's current screen location.
        recognizer->m_screenLocation = m_touch.m_location;
        (recognizer->*method)(m_touch);
    }
}

void TouchDispatcher::deliverToHandler(void (TouchHandler::*method)(const Touch&)) {
    // After a recognizer took the touch, the handler hears nothing more; it was already told
    // Cancelled.
    if (!m_handler || m_taken) {
        return;
    }
    if (auto* handler = dynamic_cast<TouchHandler*>(m_handler.data())) {
        (handler->*method)(m_touch);
    }
}

void TouchDispatcher::takeTouch() {
    // Runs at most once per touch, because beginTouch is the only place that clears m_taken.
    if (m_taken) {
        return;
    }
    m_taken = true;
    // The handler gets a copy marked Cancelled, and m_touch keeps its own phase.
    Touch cancelled = m_touch;
    cancelled.m_phase = Touch::Phase::Cancelled;
    // A handler's mouse events were stopped, so it gets touchesCancelled and no synthetic release.
    if (m_handler) {
        if (auto* handler = dynamic_cast<TouchHandler*>(m_handler.data())) {
            handler->touchesCancelled(cancelled);
        }
        return;
    }
    // The pressed widget may already be gone, and then there is no press to release.
    QWidget* view = m_touch.view();
    if (!view) {
        return;
    }
    // Qt widgets know no cancelled press: a release far outside lets go of it without a click.
    QMouseEvent release(QEvent::MouseButtonRelease, kFarAway, kFarAway, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Brackets the send so eventFilter ignores this release.
    m_sendingCancellation = true;
    QCoreApplication::sendEvent(view, &release);
    m_sendingCancellation = false;
}

// ---- refereeing ----

void TouchDispatcher::requestStart(GestureRecognizer& recognizer, GestureRecognizer::State state) {
    using State = GestureRecognizer::State;
    // If a required recognizer has already recognized, this one fails. If a required one is still
    // Possible in a touch, the requested state waits in m_pendingState until stateDidChange sees
    // that one fail.
    for (const QPointer<GestureRecognizer>& required : recognizer.m_requiredToFail) {
        if (!required) {
            continue;
        }
        if (required->isInProgress() || required->state() == State::Ended) {
            recognizer.applyState(State::Failed);
            return;
        }
        if (required->state() == State::Possible && required->m_tracking) {
            recognizer.m_pendingState = state; // resumes when `required` fails
            return;
        }
    }
    removeDead(m_tracking);
    // A running recognizer blocks this one only when they may not run together and both sides
    // agree: the other can prevent it and it can be prevented.
    for (const QPointer<GestureRecognizer>& other : m_tracking) {
        if (other != &recognizer && other->isInProgress() && !mayRecognizeTogether(recognizer, *other) &&
            other->canPreventGestureRecognizer(recognizer) &&
            recognizer.canBePreventedByGestureRecognizer(*other)) {
            recognizer.applyState(State::Failed);
            return;
        }
    }
    // The delegate can veto, and so can each TouchHandler from the touch's view up to the
    // recognizer's view.
    const auto delegate = recognizer.delegate();
    if ((delegate && !delegate->gestureRecognizerShouldBegin(recognizer)) ||
        !viewsAllowBeginning(recognizer)) {
        recognizer.applyState(State::Failed);
        return;
    }

    const std::vector<QPointer<GestureRecognizer>> others = m_tracking;
    // Works on a copy because applyState can call back into stateDidChange, which erases from
    // m_tracking. This recognizer wins: rivals it may prevent are cancelled if running, or failed
    // if still Possible.
    for (const QPointer<GestureRecognizer>& other : others) {
        if (!other || other == &recognizer || mayRecognizeTogether(recognizer, *other) ||
            !recognizer.canPreventGestureRecognizer(*other) ||
            !other->canBePreventedByGestureRecognizer(recognizer)) {
            continue;
        }
        if (other->isInProgress()) {
            other->applyState(State::Cancelled);
        } else if (other->state() == State::Possible) {
            other->applyState(State::Failed);
        }
    }
    // The touch is taken only for a recognizer of the current touch that cancels touches in its
    // view.
    if (recognizer.m_cancelsTouchesInView && m_active && isParticipating(recognizer)) {
        takeTouch();
    }
    // The requested state comes last, after the losers are settled and the touch is taken.
    recognizer.applyState(state);
}

void TouchDispatcher::stateDidChange(GestureRecognizer& recognizer) {
    using State = GestureRecognizer::State;
    const State state = recognizer.state();
    // Began or Ended counts as recognized, which fails dependents that are still waiting to begin.
    const bool recognized = state == State::Began || state == State::Ended;
    // Works on a copy, and self is guarded, because requestStart and applyState can change these
    // lists or destroy this recognizer.
    const std::vector<QPointer<GestureRecognizer>> dependents = recognizer.m_dependents;
    QPointer<GestureRecognizer> self(&recognizer);
    for (const QPointer<GestureRecognizer>& dependent : dependents) {
        if (!dependent || !self) {
            continue;
        }
        // A dependent waiting on this one resumes through requestStart, which re-checks its other
        // requirements before applying the stored state.
        if (state == State::Failed && dependent->isWaiting()) {
            const State pending = dependent->m_pendingState;
            dependent->m_pendingState = State::Possible;
            requestStart(*dependent, pending);
        } else if (recognized && dependent->state() == State::Possible && dependent->m_tracking) {
            dependent->applyState(State::Failed);
        }
    }
    if (!self) {
        return;
    }
    const bool over = state == State::Ended || state == State::Cancelled || state == State::Failed;
    // A finished recognizer still in the active touch is left for endTouch; otherwise it returns
    // to Possible and stops being tracked now.
    if (over && !(m_active && isParticipating(recognizer))) {
        recognizer.returnToPossible();
        m_tracking.erase(std::remove(m_tracking.begin(), m_tracking.end(), self), m_tracking.end());
    }
}

bool TouchDispatcher::viewsAllowBeginning(GestureRecognizer& recognizer) const {
    // Walks from the touch's view upward asking each TouchHandler.
    for (QWidget* view = m_touch.view(); view; view = view->parentWidget()) {
        auto* handler = dynamic_cast<TouchHandler*>(view);
        if (handler && !handler->gestureRecognizerShouldBegin(recognizer)) {
            return false;
        }
        // Stops after the recognizer's own view, so handlers above it are never asked.
        if (view == recognizer.view()) {
            break;
        }
    }
    return true;
}

// Either delegate's yes is enough; each delegate sees its own recognizer as the first argument.
bool TouchDispatcher::mayRecognizeTogether(GestureRecognizer& first, GestureRecognizer& second) const {
    const auto firstDelegate = first.delegate();
    if (firstDelegate &&
        firstDelegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(first, second)) {
        return true;
    }
    const auto secondDelegate = second.delegate();
    return secondDelegate &&
           secondDelegate->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(second, first);
}

// Only the current touch's participants count; m_tracking may hold recognizers from earlier
// touches.
bool TouchDispatcher::isParticipating(const GestureRecognizer& recognizer) const {
    return contains(m_participants, &recognizer);
}

} // namespace kit
