#pragma once

#include "kit/ui/gestures/GestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QMouseEvent;
class QWidget;
class QWindow;

namespace kit {

class TouchHandler;

/// Turns the left mouse button into one touch and hands it out, watching the application's
/// events (so it covers every view, also those added in the middle of a touch):
/// - to the enabled gesture recognizers attached to the view under the press and to every view
///   around it, innermost first (`GestureRecognizer::addGestureRecognizer`);
/// - to the first `TouchHandler` on the way from that view up, whose mouse events then stop.
/// The touch follows the window it began in: its moves and release are read there, before the
/// window routes them, so a touch goes on when the widget under the press is hidden or moved
/// to a new parent (and with it loses the press). Events sent to a widget directly (no window
/// in between) count too.
/// Other widgets keep getting their mouse events as usual, until a recognizer that cancels
/// touches in its view begins: the press is then cancelled (a release far outside the widget)
/// and the rest of the touch goes to the recognizers only.
///
/// It also referees the recognizers: who waits for whom to fail, who prevents whom.
class TouchDispatcher : public QObject {
    Q_OBJECT
public:
    /// A second touch within this time of a tap's end, and this close to it, counts on.
    static constexpr double kMultiTapIntervalSeconds = 0.35;
    static constexpr double kMultiTapDistance = 20;

    static TouchDispatcher& shared();

    TouchDispatcher();
    ~TouchDispatcher() override;

    bool isTouchActive() const { return m_active; }
    /// The touch now going on, or the last one.
    const Touch& currentTouch() const { return m_touch; }

    /// Cancels the touch going on, as when the system takes it away.
    void cancelTouch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GestureRecognizer;

    bool press(QWidget* widget, QMouseEvent* event);
    bool move(QMouseEvent* event);
    bool release(QMouseEvent* event);
    /// Ends the touch where `event` lifts it; whether mouse events stop.
    bool lift(QMouseEvent* event);
    /// A move or release that the touch's window got, before it routes it to a widget.
    void followInWindow(QMouseEvent* event);
    bool offerToHandler(QWidget* widget, QMouseEvent* event);
    bool mouseEventsStop() const { return m_taken || m_handler; }

    void beginTouch(QWidget* widget, QMouseEvent* event);
    void updateTouch(Touch::Phase phase, const QPointF& screenLocation);
    void endTouch();
    std::vector<QPointer<GestureRecognizer>> collectRecognizers(QWidget* widget) const;
    void deliver(void (GestureRecognizer::*method)(const Touch&));
    void deliverToHandler(void (TouchHandler::*method)(const Touch&));
    void takeTouch();

    // ---- refereeing (called by GestureRecognizer) ----
    void requestStart(GestureRecognizer& recognizer, GestureRecognizer::State state);
    void stateDidChange(GestureRecognizer& recognizer);
    bool viewsAllowBeginning(GestureRecognizer& recognizer) const;
    bool mayRecognizeTogether(GestureRecognizer& first, GestureRecognizer& second) const;
    bool isParticipating(const GestureRecognizer& recognizer) const;

    bool m_active = false;
    bool m_taken = false;
    bool m_sendingCancellation = false;
    Touch m_touch;
    QPointer<QWidget> m_handler;
    /// The window the touch began in, whose moves and release it follows.
    QPointer<QWindow> m_touchWindow;
    /// The touch ended as its window got the release, and that release stops on its way to a
    /// widget.
    bool m_windowReleaseStops = false;
    QMetaObject::Connection m_viewDestroyed;
    qulonglong m_lastMoveTimestamp = 0;
    QPointF m_lastMoveLocation;
    QPointF m_touchStart;
    /// The recognizers that take part in the current touch.
    std::vector<QPointer<GestureRecognizer>> m_participants;
    /// Every recognizer that has seen a touch since it was last reset.
    std::vector<QPointer<GestureRecognizer>> m_tracking;
    double m_lastTapEnd = -1;
    QPointF m_lastTapLocation;
    int m_lastTapCount = 0;
};

} // namespace kit
