#pragma once

#include "kit/ui/gestures/GestureRecognizer.h"

#include <functional>

namespace kit {

/// Sees every phase of every touch of its view and never recognizes anything: it neither
/// prevents other recognizers nor is prevented by them, and leaves the touches to the views.
class TouchObservingGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using Callback = std::function<void(const Touch& touch)>;

    TouchObservingGestureRecognizer();

    void setTouchesBeganCallback(Callback callback) { m_began = std::move(callback); }
    void setTouchesMovedCallback(Callback callback) { m_moved = std::move(callback); }
    void setTouchesEndedCallback(Callback callback) { m_ended = std::move(callback); }
    void setTouchesCancelledCallback(Callback callback) { m_cancelled = std::move(callback); }

    bool canPreventGestureRecognizer(const GestureRecognizer& other) const override;
    bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const override;

protected:
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    static void call(const Callback& callback, const Touch& touch);

    Callback m_began;
    Callback m_moved;
    Callback m_ended;
    Callback m_cancelled;
};

} // namespace kit
