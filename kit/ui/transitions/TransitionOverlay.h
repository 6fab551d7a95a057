#pragma once

#include <QWidget>
#include <functional>

namespace kit {

/// A widget laid over the whole of its parent view while a transition runs: it paints the
/// transition's frames and keeps touches from the view beneath.
class TransitionOverlay : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter& painter, const QRectF& bounds)>;

    TransitionOverlay(QWidget* view, Painter painter);

    /// Covers the view again (it may have grown or gained children) and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Painter m_painter;
};

} // namespace kit
