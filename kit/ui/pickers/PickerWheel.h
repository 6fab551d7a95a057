#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace kit {

/// One turning column of a picker: its rows, the row position at the selection band (a
/// fraction while it turns) and how it is drawn, as if on a drum seen from the front.
class PickerWheel {
public:
    static constexpr double kRowHeight = 36;

    using RowText = std::function<QString(int row)>;
    using RowEnabled = std::function<bool(int row)>;

    struct Style {
        QFont font;
        QColor selectedColor;
        QColor color;
        QColor disabledColor;
    };

    void setRows(int count, RowText text, RowEnabled enabled);
    int count() const { return m_count; }
    QString text(int row) const;
    bool isEnabled(int row) const;

    /// The row at the middle of the selection band, as a fraction while turning.
    double position() const { return m_position; }
    /// Kept within the rows.
    void setPosition(double position);
    int selectedRow() const;

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    /// The row drawn at height `y` (the drum's radius is half the frame's height).
    int rowAt(double y) const;
    void draw(QPainter& painter, const Style& style) const;

private:
    double radius() const { return m_frame.height() / 2; }

    int m_count = 0;
    RowText m_text;
    RowEnabled m_enabled;
    double m_position = 0;
    QRectF m_frame;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};

} // namespace kit
