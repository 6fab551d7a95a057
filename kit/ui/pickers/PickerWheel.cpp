/*
 * Models one drum-shaped picker column: a row count with text and enabled callbacks, a fractional
 * position kept within the rows, and a frame. rowAt and draw share one geometry. A row's angle
 * from the selection band is its distance from the position times kRowHeight over the radius, and
 * the row is drawn at radius times that angle's sine from the frame's centre.
 */
#include "kit/ui/pickers/PickerWheel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// Rows further round the drum than this are edge-on and not drawn.
constexpr double kVisibleAngle = std::numbers::pi / 2 - 0.08;

} // namespace

void PickerWheel::setRows(int count, RowText text, RowEnabled enabled) {
    m_count = std::max(0, count);
    m_text = std::move(text);
    m_enabled = std::move(enabled);
    // The position is clamped again for the new row count.
    setPosition(m_position);
}

QString PickerWheel::text(int row) const {
    // A row out of range, or no text callback, gives empty text.
    return m_text && row >= 0 && row < m_count ? m_text(row) : QString();
}

bool PickerWheel::isEnabled(int row) const {
    // Without an enabled callback, every row is enabled.
    return !m_enabled || m_enabled(row);
}

void PickerWheel::setPosition(double position) {
    m_position = std::clamp(position, 0.0, std::max(0.0, m_count - 1.0));
}

int PickerWheel::selectedRow() const {
    // std::lround rounds halves away from zero, so 2.5 selects row 3.
    return static_cast<int>(std::lround(m_position));
}

int PickerWheel::rowAt(double y) const {
    // This inverts draw: asin recovers the angle from the height, and radius / kRowHeight turns
    // the angle into rows. A y past the drum is clamped to its edge.
    const double sine = std::clamp((y - m_frame.center().y()) / radius(), -1.0, 1.0);
    const double rows = std::asin(sine) * radius() / kRowHeight;
    return std::clamp(static_cast<int>(std::lround(m_position + rows)), 0, std::max(0, m_count - 1));
}

void PickerWheel::draw(QPainter& painter, const Style& style) const {
    if (m_count == 0 || m_frame.height() <= 0) {
        return;
    }
    const double rowAngle = kRowHeight / radius();
    // With a radius of 90, a row spans 0.4 radians, so reach is ceil(1.49 / 0.4) + 1 = 5 rows on
    // each side.
    const int reach = static_cast<int>(std::ceil(kVisibleAngle / rowAngle)) + 1;
    const int first = std::max(0, static_cast<int>(std::floor(m_position)) - reach);
    const int last = std::min(m_count - 1, static_cast<int>(std::ceil(m_position)) + reach);
    painter.setFont(style.font);
    for (int row = first; row <= last; ++row) {
        const double angle = (row - m_position) * rowAngle;
        if (std::abs(angle) >= kVisibleAngle) {
            continue;
        }
        const double tilt = std::cos(angle);
        // A row within half a row of the position takes the selected colour.
        const bool selected = std::abs(row - m_position) < 0.5;
        QColor color = !isEnabled(row) ? style.disabledColor : selected ? style.selectedColor : style.color;
        painter.save();
        painter.translate(m_frame.left(), m_frame.center().y() + radius() * std::sin(angle));
        // Rows flatten by cos(angle) toward the edges, and opacity falls from 1 at the band toward
        // 0.35.
        painter.scale(1, tilt);
        painter.setOpacity(0.35 + 0.65 * tilt * tilt);
        painter.setPen(color);
        painter.drawText(QRectF(0, -kRowHeight / 2, m_frame.width(), kRowHeight),
                         m_alignment | Qt::AlignVCenter, text(row));
        painter.restore();
    }
}

} // namespace kit
