#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kit {

/// A widget laid over a view while a transition runs: it paints the transition's frames and
/// keeps touches from the view beneath. It lies beside the view, in the view's parent, and
/// reaches `margins` beyond it, so a frame may stick out of the view (a card turning towards
/// the eye does); without a parent it lies inside the view.
class TransitionOverlay : public QWidget {
    Q_OBJECT
public:
    /// `bounds` is the view's rectangle in the overlay.
    using Painter = std::function<void(QPainter& painter, const QRectF& bounds)>;

    TransitionOverlay(QWidget* view, const QMargins& margins, Painter painter);

    /// Covers the view again (it may have moved or gained neighbours) and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> m_view;
    QMargins m_margins;
    Painter m_painter;
};

} // namespace kit
