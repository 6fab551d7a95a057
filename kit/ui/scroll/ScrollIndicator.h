#pragma once

#include <QWidget>

namespace kit {

/// The thin bar that shows, while a scroll view moves, where its visible part lies in its
/// content. It shrinks when the content is pulled past an end and ignores touches.
class ScrollIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr double kThickness = 2.5;
    static constexpr double kEdgeMargin = 3;
    static constexpr double kMinimumLength = 7;

    /// Where the scroll view stands along the indicator's axis, in points.
    struct Metrics {
        double offset = 0;
        double minimumOffset = 0;
        double maximumOffset = 0;
        /// The view's length along the axis.
        double viewLength = 0;
        /// The scrollable length: content plus insets.
        double contentLength = 0;
    };

    ScrollIndicator(Qt::Orientation orientation, QWidget* parent);

    Qt::Orientation orientation() const { return m_orientation; }
    /// Places the bar in its parent (whose size is the scroll view's) for `metrics`, keeping
    /// `insets` free at the ends of its track.
    void place(const Metrics& metrics, QMarginsF insets);
    /// The bar's position and length along its track.
    static std::pair<double, double> barPosition(const Metrics& metrics, double trackLength);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    QRectF m_bar;
};

} // namespace kit
