/*
 * Shows a card picture drawn by BraintreeCardArt in a child DissolvingImageView that fills the
 * widget, and paints a rounded frame over it while highlighted. Each setter stores its value and
 * calls redraw, which picks the card-kind picture or the code hint by mode, sizes it to the widget
 * and asks for a repaint so the frame follows.
 */
#include "kit/services/payments/BraintreeCardHintView.h"

#include "kit/services/payments/BraintreeCardArt.h"
#include "kit/services/payments/BraintreeCardTypes.h"

#include <QPainter>

namespace kit {

BraintreeCardHintView::BraintreeCardHintView(QWidget* parent)
    : QWidget(parent), m_picture(new DissolvingImageView(this)) {
    // Mouse events pass through the picture to this widget.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    redraw(false);
}

void BraintreeCardHintView::setCardType(unsigned kind, bool animated) {
    if (kind == m_cardType) {
        return;
    }
    m_cardType = kind;
    redraw(animated);
}

void BraintreeCardHintView::setDisplayMode(DisplayMode mode) {
    m_mode = mode;
    redraw(false);
}

void BraintreeCardHintView::setHighlighted(bool highlighted, bool animated) {
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    redraw(animated);
}

void BraintreeCardHintView::setTintColor(const QColor& tint) {
    m_tint = tint;
    redraw(false);
}

bool BraintreeCardHintView::showsCodeOnFront() const {
    return m_cardType == BraintreeCardTypes::AmericanExpress;
}

void BraintreeCardHintView::resizeEvent(QResizeEvent*) {
    m_picture->setGeometry(rect());
    redraw(false);
}

void BraintreeCardHintView::paintEvent(QPaintEvent*) {
    if (!m_highlighted) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_tint, 1));
    // The half-point inset keeps the 1-point stroke inside the widget; the corner radius is a
    // tenth of the height, 2 at height 20.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() * 0.1, height() * 0.1);
}

void BraintreeCardHintView::redraw(bool animated) {
    // Before the first resize the size is empty, so the constructor's picture is drawn at 30 by
    // 20.
    const QSizeF size = this->size().isEmpty() ? QSizeF(30, 20) : QSizeF(this->size());
    const QColor codeColour = m_highlighted ? m_tint : QColor(0x9a, 0xa2, 0xac);
    m_picture->setImage(m_mode == DisplayMode::CodeHint
                            ? BraintreeCardArt::codeHint(showsCodeOnFront(), size, codeColour)
                            : BraintreeCardArt::image(m_cardType, size),
                        animated);
    update();
}

} // namespace kit
