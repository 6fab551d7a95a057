#pragma once

#include "kit/ui/controls/View.h"

/// The booking animation: the frame `ORVBookingAnimation` draws for `progress`, scaled from its
/// 240-unit square to fit the view and centred. `progress` is what the animation ends on; the
/// frame on screen shows `presentationProgress`, which follows it: a plain change of `progress`
/// animates from the value on screen, and `animateFrom` plays the booking keyframes.
class ORVBookingAnimationView : public kit::View {
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress)
public:
    /// The drawing's canvas, in units.
    static constexpr double kCanvasSize = 240;
    /// How long a plain change of `progress` takes to show.
    static constexpr double kChangeSeconds = 0.25;
    /// The key times, which are also the key values, of the booking keyframes.
    static const std::vector<double>& keyTimes();

    explicit ORVBookingAnimationView(QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    /// Sets the value and animates the frame to it from the one on screen.
    void setProgress(double progress);
    /// The progress of the frame on screen.
    double presentationProgress() const { return m_presentationProgress; }

    /// Plays the booking animation once over `duration` seconds: the keyframes run the frame
    /// from 0 to 1 whatever `from` is (kept for callers), and `progress` is `to` from the start,
    /// so the frame stays on `to` when the animation is over.
    void animateFrom(double from, double to, double duration);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    void setPresentationProgress(double progress);

    double m_progress = 0;
    double m_presentationProgress = 0;
};
