#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace kit {

/// The lowest layer of a table's content: the hairlines that belong to no cell (the edges of
/// grouped sections, the empty rows' lines under a plain table's last row).
class TableBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit TableBackdrop(QWidget* parent);

    void setHairlines(std::vector<QRectF> hairlines, const QColor& color);
    const std::vector<QRectF>& hairlines() const { return m_hairlines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QRectF> m_hairlines;
    QColor m_color;
};

} // namespace kit
