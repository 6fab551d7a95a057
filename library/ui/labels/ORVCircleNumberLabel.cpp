/*
 * A circular number label whose shape and styling are all applied by setup, which both
 * construction paths call after choosing a font. Setup fixes a square side from the design size.
 * The size hints report that side, so layouts keep the circle. setIsSelected only swaps colours,
 * and brand colours are read at each call.
 */
#include "ui/labels/ORVCircleNumberLabel.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

#include <cmath>

namespace {

constexpr qreal kRingWidth = 1;

} // namespace

ORVCircleNumberLabel::ORVCircleNumberLabel(QWidget* parent) : kit::Label(parent) {}

void ORVCircleNumberLabel::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    m_customFont = ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, kCodeFontPointSize);
    setup();
}

void ORVCircleNumberLabel::awakeFromNib() {
    m_customFont =
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
                           ORVDesignMetrics::pointSize(*this, ORVDesignMetrics::kDefaultLabelPointSize));
    setup();
}

void ORVCircleNumberLabel::setup() {
    setAlignment(Qt::AlignCenter);
    const QSizeF frame = ORVDesignMetrics::designSize(*this);
    // A design size of 33 by 31 gives side 33 and corner radius round(16.5) = 17.
    m_side = static_cast<int>(std::round(std::max(frame.width(), frame.height())));
    setBorderWidth(kRingWidth);
    setBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));
    // The fixed policy plus the square hints stop layouts from stretching the label into an oval.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Keeps the position and replaces the size with the square.
    setGeometry(QRect(pos(), QSize(m_side, m_side)));
    updateGeometry();
    setCornerRadius(std::round(m_side / 2.0));
    setClipsToBounds(true);
    setFont(m_customFont);
    setTextColor(Qt::black);
    setBackgroundColor(Qt::transparent);
}

void ORVCircleNumberLabel::setIsSelected(bool isSelected) {
    using Delegate = OrvantaLibraryDelegate;
    if (isSelected) {
        setBackgroundColor(ORVBrandColor::color(&Delegate::primaryButtonColor));
        setBorderColor(ORVBrandColor::color(&Delegate::primaryButtonColor));
        setTextColor(ORVBrandColor::color(&Delegate::primaryButtonTextColor));
    } else {
        setBackgroundColor(Qt::transparent);
        setBorderColor(ORVBrandColor::color(&Delegate::borderColor));
        setTextColor(ORVBrandColor::color(&Delegate::textColorDark));
    }
    m_isSelected = isSelected;
}

QSize ORVCircleNumberLabel::sizeHint() const {
    // Before setup the side is 0, and the ordinary label hints apply.
    return m_side > 0 ? QSize(m_side, m_side) : kit::Label::sizeHint();
}

QSize ORVCircleNumberLabel::minimumSizeHint() const {
    return m_side > 0 ? QSize(m_side, m_side) : kit::Label::minimumSizeHint();
}
