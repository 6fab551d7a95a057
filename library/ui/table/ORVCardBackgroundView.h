#pragma once

#include "kit/ui/controls/View.h"

#include <QPainterPath>
#include <vector>

/// The white card behind a cell or a table: a filled path (rounded at the top, the bottom,
/// both or neither) with an outline, or, for a middle cell, only its two side lines. The path is
/// in the view's own coordinates.
class ORVCardBackgroundView : public kit::View {
    Q_OBJECT
public:
    struct Line {
        QPointF from;
        QPointF to;
    };

    explicit ORVCardBackgroundView(QWidget* parent = nullptr);

    const QPainterPath& path() const { return m_path; }
    QColor fillColor() const { return m_fillColor; }
    /// The outline colour, or invalid when the path is not stroked.
    QColor strokeColor() const { return m_strokeColor; }
    const std::vector<Line>& lines() const { return m_lines; }
    QColor lineColor() const { return m_lineColor; }

    void setPath(const QPainterPath& path, const QColor& fillColor, const QColor& strokeColor);
    /// A straight 1-point line in `color`.
    void addLine(const QPointF& from, const QPointF& to, const QColor& color);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    QPainterPath m_path;
    QColor m_fillColor;
    QColor m_strokeColor;
    std::vector<Line> m_lines;
    QColor m_lineColor;
};
