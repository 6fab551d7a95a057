/*
 * Cross-fades the widget's picture. The old image is kept in m_previous, and both images are
 * painted with opacities set by the dissolve property, which Animator moves from 0 to 1.
 * setDissolve drops the old image once the value reaches 1.
 */
#include "kit/services/payments/DissolvingImageView.h"

#include "kit/ui/animation/Animator.h"

#include <QPainter>

namespace kit {

DissolvingImageView::DissolvingImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void DissolvingImageView::setImage(const QImage& image, bool animated) {
    // Cancelling first stops an earlier dissolve from overwriting the new one's progress.
    Animator::shared().cancelAll(this);
    // With no current image there is nothing to dissolve from, so the new image shows at once at
    // full opacity.
    if (!animated || m_image.isNull()) {
        m_previous = QImage();
        m_image = image;
        m_dissolve = 1;
        update();
        return;
    }
    m_previous = m_image;
    m_image = image;
    m_dissolve = 0;
    AnimationOptions options;
    options.duration = DissolveSeconds;
    options.curve = AnimationCurve::Linear;
    Animator::shared().animate(options, {AnimatedChange::property(this, "dissolve", 1.0)});
    update();
}

void DissolvingImageView::setDissolve(qreal dissolve) {
    m_dissolve = dissolve;
    if (m_dissolve >= 1) {
        m_previous = QImage();
    }
    update();
}

void DissolvingImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    if (!m_previous.isNull() && m_dissolve < 1) {
        painter.setOpacity(1 - m_dissolve);
        painter.drawImage(bounds, m_previous);
    }
    painter.setOpacity(m_previous.isNull() ? 1 : m_dissolve);
    painter.drawImage(bounds, m_image);
}

} // namespace kit
