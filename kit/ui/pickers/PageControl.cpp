/*
 * Draws a centred row of page dots and steps the current page by taps. The setters keep the
 * current page within the page count. sizeForNumberOfPages fixes the width of the dot row,
 * dotCenter centres that row in the control, and drawContent paints the dots one by one.
 */
#include "kit/ui/pickers/PageControl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

PageControl::PageControl(QWidget* parent) : Control(parent) {
    // Taps arrive through the base control's touchUpInside signal.
    connect(this, &Control::touchUpInside, this, &PageControl::tapped);
}

void PageControl::setNumberOfPages(int pages) {
    m_numberOfPages = std::max(0, pages);
    // The current page is clamped again for the new count; a count of 0 leaves page 0.
    setCurrentPage(m_currentPage);
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page) {
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
    m_dotColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    m_currentDotColor = color;
    update();
}

QSizeF PageControl::sizeForNumberOfPages(int pages) {
    const int count = std::max(0, pages);
    // The width is one dot's diameter plus one pitch for each further dot: 3 pages give 7 + 2 × 16
    // = 39.
    return {count == 0 ? 0 : kDotDiameter + (count - 1) * kDotPitch, kHeight};
}

QPointF PageControl::dotCenter(int page) const {
    const qreal rowWidth = sizeForNumberOfPages(m_numberOfPages).width();
    const qreal left = (width() - rowWidth) / 2 + kDotDiameter / 2;
    return {left + page * kDotPitch, height() / 2.0};
}

QSize PageControl::sizeHint() const {
    // The hint adds 16 points of width beyond the dot row.
    return sizeForNumberOfPages(m_numberOfPages).toSize() + QSize(16, 0);
}

void PageControl::drawContent(QPainter& painter, const QRectF&) {
    // Nothing is drawn without pages, or for a single page when hiding is on.
    if (m_numberOfPages == 0 || (m_hidesForSinglePage && m_numberOfPages == 1)) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? m_currentDotColor : m_dotColor);
        painter.drawEllipse(dotCenter(page), kDotDiameter / 2, kDotDiameter / 2);
    }
}

void PageControl::tapped(QPointF position) {
    if (m_numberOfPages < 2) {
        return;
    }
    // A tap exactly at the middle counts as the left half.
    const int page = position.x() > width() / 2.0 ? m_currentPage + 1 : m_currentPage - 1;
    // Pages do not wrap, so a step past either end is ignored and no signal is sent.
    if (page < 0 || page >= m_numberOfPages) {
        return;
    }
    setCurrentPage(page);
    Q_EMIT valueChanged(page);
}

} // namespace kit
