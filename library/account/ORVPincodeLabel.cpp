/*
 * One box of the code view: a square label drawn as a circle. Its colours switch between the
 * normal and the selected brand colours, and a wrong code gives it a red border.
 */
#include "account/ORVPincodeLabel.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

#include <cmath>

ORVPincodeLabel::ORVPincodeLabel(const QRect& frame, QWidget* parent) : kit::Label(parent) {
    setAlignment(Qt::AlignCenter);
    // The frame becomes a square on its longer side: 50×40 becomes 50×50. A corner radius of half
    // that side, 25, then makes the box a circle.
    const int side = static_cast<int>(std::lround(std::max(frame.width(), frame.height())));
    setGeometry(frame.x(), frame.y(), side, side);
    setBorderWidth(kBorderWidth);
    setCornerRadius(static_cast<qreal>(std::lround(side / 2.0)));
    setClipsToBounds(true);
    setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kPointSize));
    setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
    setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::SMSCircleBackgroundColor));
    setBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::SMSCircleBorderColor));
}

void ORVPincodeLabel::setIsSelected(bool selected) {
    m_isSelected = selected;
    if (selected) {
        setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::selectedSMSCircleBackgroundColor));
        setBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::selectedSMSCircleBorderColor));
    } else {
        setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::SMSCircleBackgroundColor));
        setBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::SMSCircleBorderColor));
    }
}

void ORVPincodeLabel::showErrorStyle() {
    // Only the border changes. The next setIsSelected puts back the brand border.
    setBorderColor(QColor(255, 0, 0));
}
