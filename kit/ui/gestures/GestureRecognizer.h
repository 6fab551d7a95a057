#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kit {

class GestureRecognizerDelegate;
class Touch;

/// Recognizes one gesture in the touches of a view and its descendants (see TouchDispatcher
/// for how mouse events become touches). Continuous gestures go Possible → Began → Changed …
/// → Ended or Cancelled; discrete ones go Possible → Recognized (Ended); either may Fail. The
/// targets are called for every state but Possible and Failed. A recognizer returns to
/// Possible once its touch is over and it has ended, been cancelled or failed.
///
/// When a recognizer begins, the other recognizers of the same touch fail (or are cancelled
/// when they had begun) unless one of the two delegates lets them recognize together or one
/// of them cannot prevent or be prevented. With `cancelsTouchesInView` (the default) it also
/// takes the touch from the views: the view the touch started in has its press cancelled and
/// sees no more of it (a button under a pan neither stays highlighted nor clicks).
///
/// Subclasses read touches in `touchesBegan` … `touchesCancelled`, move the state with
/// `setState` and clear their own bookkeeping in `reset`.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;
    using Action = std::function<void(GestureRecognizer& recognizer)>;

    GestureRecognizer();
    /// A recognizer whose action runs while `target` lives (null: always).
    GestureRecognizer(QObject* target, Action action);
    ~GestureRecognizer() override;

    /// Adds an action that runs while `target` lives (null: always).
    void addTarget(QObject* target, Action action);

    /// Attaches `recognizer` to `view`: it then sees every touch that starts in the view or in
    /// one of its descendants. The view owns it from then on.
    static void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
    /// Detaches `recognizer` from `view` and releases it.
    static void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
    /// The recognizers attached to `view`, oldest first.
    static std::vector<GestureRecognizer*> gestureRecognizers(const QWidget* view);

    QWidget* view() const { return m_view; }
    State state() const { return m_state; }

    bool isEnabled() const { return m_enabled; }
    /// Switching off a recognizer in the middle of a gesture cancels (or fails) it.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    /// Held weakly.
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<GestureRecognizerDelegate>& delegate) { m_delegate = delegate; }

    /// This recognizer waits for `other` to fail before it begins, and fails when `other`
    /// recognizes.
    void requireGestureRecognizerToFail(GestureRecognizer* other);

    /// Where the gesture's touch is (or last was), in `view`'s points.
    QPointF locationInView(const QWidget* view) const;

    /// Whether this recognizer's beginning makes `other` fail; true by default.
    virtual bool canPreventGestureRecognizer(const GestureRecognizer& other) const;
    /// Whether `other`'s beginning makes this recognizer fail; true by default.
    virtual bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const;

protected:
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    /// Clears the subclass's bookkeeping when the recognizer returns to Possible.
    virtual void reset() {}

    /// Moves the state. Leaving Possible for Began or Recognized first asks the requirements,
    /// the delegate and the views, and may wait or fail instead.
    void setState(State state);

private:
    friend class TouchDispatcher;

    struct Target {
        bool hasTarget = false;
        QPointer<QObject> target;
        Action action;
    };

    /// Takes the new state as it is (the dispatcher has settled whether it may).
    void applyState(State state);
    void notifyTargets();
    void returnToPossible();
    bool isWaiting() const { return m_pendingState != State::Possible; }
    bool isInProgress() const { return m_state == State::Began || m_state == State::Changed; }

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    /// Began or Recognized while waiting for a required recognizer to fail; Possible otherwise.
    State m_pendingState = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    /// Has seen a touch since it was last reset.
    bool m_tracking = false;
    QPointF m_screenLocation;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::vector<Target> m_targets;
    std::vector<QPointer<GestureRecognizer>> m_requiredToFail;
    std::vector<QPointer<GestureRecognizer>> m_dependents;
};

} // namespace kit
