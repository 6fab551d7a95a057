/*
 * Draws the tab button's bar as background pictures, one for the selected state and one for the
 * normal state, in colours that subclasses choose through setupColors. When the button is loaded,
 * the colours are chosen first, then the font is set, then setup bakes the bars into pictures
 * sized to the button at that moment. Changing a colour later has no visible effect until setup
 * runs again.
 */
#include "ui/buttons/ORVButtonWithUnderline.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

void ORVButtonWithUnderline::awakeFromNib() {
    // Colours must come before setup, because setup reads the three colour fields.
    setupColors();
    setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize,
                           ORVDesignMetrics::pointSize(*this, ORVDesignMetrics::kDefaultButtonPointSize)));
    setup();
}

void ORVButtonWithUnderline::setupColors() {
    const QColor readable = ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
    m_selectedLineColor = readable;
    m_lineColor = colorWithAlphaComponent(readable, kFaintLineAlpha);
    m_textColor = readable;
}

void ORVButtonWithUnderline::setup() {
    setBackgroundImage(backgroundImageWithColor(m_selectedLineColor), Selected);
    setBackgroundImage(backgroundImageWithColor(m_lineColor), Normal);
    setTitleColor(m_textColor, Normal);
    setTitleColor(m_textColor, Selected);
    setAdjustsImageWhenHighlighted(false);
}

kit::Image ORVButtonWithUnderline::backgroundImageWithColor(const QColor& color) const {
    const QSizeF bounds = ORVDesignMetrics::designSize(*this);
    const auto scale = static_cast<qreal>(ORVAppUtil::scale());
    const QSize pixels(static_cast<int>(std::ceil(bounds.width() * scale)),
                       static_cast<int>(std::ceil(bounds.height() * scale)));
    // A button with zero width or height when it is loaded gets a null picture, so neither state
    // shows a bar.
    if (pixels.isEmpty()) {
        return {};
    }
    QImage bitmap(pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QPainterPath line;
    // The bar is laid out in points along the bottom edge: on a 100x44 button it spans the full
    // width from y 41 to 44, and the painter's scale turns this into pixels.
    line.addRoundedRect(QRectF(0, bounds.height() - kLineHeight, bounds.width(), kLineHeight),
                        kLineCornerRadius, kLineCornerRadius);
    painter.fillPath(line, color);
    painter.end();
    return kit::Image(std::move(bitmap), scale);
}
