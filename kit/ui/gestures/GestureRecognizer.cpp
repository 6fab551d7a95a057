/*
 * Keeps one recognizer's state machine, targets and links to other recognizers. Every decision
 * about beginning is left to the shared TouchDispatcher: setState asks it to start, and applyState
 * reports each committed state back to it. Recognizers are QObject children of their view, and
 * m_view tells attached ones from ones being released.
 */
#include "kit/ui/gestures/GestureRecognizer.h"

#include "kit/ui/gestures/GestureRecognizerDelegate.h"
#include "kit/ui/gestures/Touch.h"
#include "kit/ui/gestures/TouchDispatcher.h"

#include <QWidget>
#include <algorithm>

namespace kit {

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::GestureRecognizer(QObject* target, Action action) {
    addTarget(target, std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(QObject* target, Action action) {
    if (action) {
        // A null target is recorded as none, so its action always runs; an empty action is
        // dropped.
        m_targets.push_back(Target{target != nullptr, target, std::move(action)});
    }
}

void GestureRecognizer::addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
    if (!view || !recognizer) {
        return;
    }
    TouchDispatcher::shared();
    recognizer->setParent(view);
    recognizer->m_view = view;
}

void GestureRecognizer::removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
    if (!recognizer || recognizer->m_view != view) {
        return;
    }
    // Disabling first cancels or fails a running gesture while the recognizer is still attached.
    // deleteLater keeps it alive through any callback on the stack.
    recognizer->setEnabled(false);
    recognizer->m_view = nullptr;
    recognizer->deleteLater();
}

std::vector<GestureRecognizer*> GestureRecognizer::gestureRecognizers(const QWidget* view) {
    std::vector<GestureRecognizer*> result;
    if (!view) {
        return result;
    }
    for (QObject* child : view->children()) {
        auto* recognizer = qobject_cast<GestureRecognizer*>(child);
        // Children keep the order they were added in. A recognizer being released no longer points
        // at the view and is skipped.
        if (recognizer && recognizer->m_view == view) {
            result.push_back(recognizer);
        }
    }
    return result;
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!enabled) {
        if (isInProgress()) {
            applyState(State::Cancelled);
        } else if (m_tracking && m_state == State::Possible) {
            applyState(State::Failed);
        }
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(GestureRecognizer* other) {
    if (!other || other == this) {
        return;
    }
    m_requiredToFail.emplace_back(other);
    // The link is kept on both sides: in this recognizer's requirements and in the other's
    // dependents.
    other->m_dependents.emplace_back(this);
}

QPointF GestureRecognizer::locationInView(const QWidget* view) const {
    return view ? view->mapFromGlobal(m_screenLocation) : m_screenLocation;
}

bool GestureRecognizer::canPreventGestureRecognizer(const GestureRecognizer&) const {
    return true;
}

bool GestureRecognizer::canBePreventedByGestureRecognizer(const GestureRecognizer&) const {
    return true;
}

void GestureRecognizer::touchesBegan(const Touch&) {}
void GestureRecognizer::touchesMoved(const Touch&) {}
void GestureRecognizer::touchesEnded(const Touch&) {}
void GestureRecognizer::touchesCancelled(const Touch&) {}

void GestureRecognizer::setState(State state) {
    if (state == State::Possible) {
        return;
    }
    // Began or Recognized from Possible is not applied here; the dispatcher decides and may apply
    // it, hold it as pending or fail it. While a start is pending, a new request is dropped.
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        if (!isWaiting()) {
            TouchDispatcher::shared().requestStart(*this, state);
        }
        return;
    }
    if (m_state == State::Possible && state != State::Failed) {
        return; // Changed or Cancelled before beginning: not a move of this state machine
    }
    // Changed counts only after Began; from a finished state it is ignored.
    if (state == State::Changed && !isInProgress()) {
        return;
    }
    applyState(state);
}

void GestureRecognizer::applyState(State state) {
    const bool finishing = state == State::Ended || state == State::Cancelled || state == State::Failed;
    // A second finish is ignored, so Ended followed by Cancelled notifies nobody.
    if (finishing && m_state != State::Possible && !isInProgress()) {
        return; // already over
    }
    m_pendingState = State::Possible;
    m_state = state;
    // An action may destroy this recognizer, so the dispatcher is told only if it still exists.
    // Failed reaches the dispatcher but no targets.
    QPointer<GestureRecognizer> self(this);
    if (state != State::Failed) {
        notifyTargets();
    }
    if (self) {
        TouchDispatcher::shared().stateDidChange(*this);
    }
}

void GestureRecognizer::notifyTargets() {
    // Copy: an action may add targets or release this recognizer.
    const std::vector<Target> targets = m_targets;
    QPointer<GestureRecognizer> self(this);
    for (const Target& target : targets) {
        if (!self) {
            return;
        }
        // A target that was given but has since been destroyed is skipped.
        if (!target.hasTarget || target.target) {
            target.action(*this);
        }
    }
}

void GestureRecognizer::returnToPossible() {
    m_state = State::Possible;
    m_pendingState = State::Possible;
    m_tracking = false;
    reset();
}

} // namespace kit
