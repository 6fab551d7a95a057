/*
 * Places one picture in the view's bounds according to the content mode and draws it there. The
 * size hint is the picture's point size rounded up. A bundle picture's pixels are released when
 * the view hides.
 */
#include "kit/ui/controls/ImageView.h"

#include <QPainter>
#include <cmath>

namespace kit {

ImageView::ImageView(QWidget* parent) : View(parent) {}

ImageView::ImageView(const Image& image, QWidget* parent) : View(parent), m_image(image) {}

void ImageView::setImage(const Image& image) {
    m_image = image;
    updateGeometry();
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    m_contentMode = mode;
    update();
}

QRectF ImageView::imageRect(const QRectF& bounds) const {
    const QSizeF natural = m_image.size();
    // A null picture or one with an empty size gets an empty rectangle, which Image::draw skips.
    if (natural.isEmpty()) {
        return {};
    }
    QSizeF size = bounds.size();
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::AspectFit:
        // For example, a 40 by 20 picture in 100 by 100 bounds becomes 100 by 50 when fitted and
        // 200 by 100 when filling, centred in both cases.
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ContentMode::AspectFill:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::Center:
        size = natural;
        break;
    }
    QRectF rect(QPointF(), size);
    rect.moveCenter(bounds.center());
    return rect;
}

QSize ImageView::sizeHint() const {
    const QSizeF natural = m_image.size();
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

void ImageView::drawContent(QPainter& painter, const QRectF& bounds) {
    m_image.draw(painter, imageRect(bounds));
}

void ImageView::hideEvent(QHideEvent* event) {
    m_image.releasePixels();
    View::hideEvent(event);
}

} // namespace kit
