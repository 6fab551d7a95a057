#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/gestures/GestureRecognizer.h"

namespace kit {

/// Recognizes a number of quick taps in one place (one by default). It fails when the finger
/// moves more than `kAllowableMovement` points, or when the next tap does not start within
/// `kMaximumTapInterval` seconds of the last one's end.
class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;

    TapGestureRecognizer() = default;
    TapGestureRecognizer(QObject* target, Action action) : GestureRecognizer(target, std::move(action)) {}

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = std::max(1, taps); }

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    void stopWaiting();

    int m_tapsRequired = 1;
    int m_taps = 0;
    QPointF m_firstTapLocation;
    QPointF m_tapStart;
    Scheduler::Handle m_nextTapDeadline = 0;
};

} // namespace kit
