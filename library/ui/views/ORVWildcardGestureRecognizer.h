#pragma once

#include "kit/ui/gestures/GestureRecognizer.h"

#include <functional>

/// Sees every touch of its view without ever recognizing anything: it runs beside every other
/// recognizer of the view (a map's own drags and taps keep working) and leaves the touches to
/// the views. The map address picker uses one to learn when the passenger touches the map.
class ORVWildcardGestureRecognizer : public kit::GestureRecognizer {
    Q_OBJECT
public:
    using TouchesCallback = std::function<void(const kit::Touch& touch)>;
    using ResetCallback = std::function<void()>;

    ORVWildcardGestureRecognizer();

    TouchesCallback touchesBeganCallback() const { return m_touchesBegan; }
    void setTouchesBeganCallback(TouchesCallback callback) { m_touchesBegan = std::move(callback); }
    TouchesCallback touchesMovedCallback() const { return m_touchesMoved; }
    void setTouchesMovedCallback(TouchesCallback callback) { m_touchesMoved = std::move(callback); }
    TouchesCallback touchesEndedCallback() const { return m_touchesEnded; }
    void setTouchesEndedCallback(TouchesCallback callback) { m_touchesEnded = std::move(callback); }
    TouchesCallback touchesCancelledCallback() const { return m_touchesCancelled; }
    void setTouchesCancelledCallback(TouchesCallback callback) { m_touchesCancelled = std::move(callback); }
    /// Kept, never called.
    TouchesCallback touchesIgnoreCallback() const { return m_touchesIgnore; }
    void setTouchesIgnoreCallback(TouchesCallback callback) { m_touchesIgnore = std::move(callback); }
    /// Kept, never called.
    ResetCallback resetCallback() const { return m_reset; }
    void setResetCallback(ResetCallback callback) { m_reset = std::move(callback); }

    /// False: it prevents no other recognizer.
    bool canPreventGestureRecognizer(const kit::GestureRecognizer& other) const override;
    /// False: no other recognizer prevents it.
    bool canBePreventedByGestureRecognizer(const kit::GestureRecognizer& other) const override;

protected:
    void touchesBegan(const kit::Touch& touch) override;
    void touchesMoved(const kit::Touch& touch) override;
    void touchesEnded(const kit::Touch& touch) override;
    void touchesCancelled(const kit::Touch& touch) override;
    /// Does nothing.
    void reset() override;

private:
    static void call(const TouchesCallback& callback, const kit::Touch& touch);

    TouchesCallback m_touchesBegan;
    TouchesCallback m_touchesMoved;
    TouchesCallback m_touchesEnded;
    TouchesCallback m_touchesCancelled;
    TouchesCallback m_touchesIgnore;
    ResetCallback m_reset;
};
