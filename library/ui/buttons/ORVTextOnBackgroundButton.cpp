/*
 * Gives a plain text button the readable brand colour and the semibold brand font, using the same
 * routine whether the button is made in code or comes from a layout.
 */
#include "ui/buttons/ORVTextOnBackgroundButton.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

void ORVTextOnBackgroundButton::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setupFontAndTextColor();
}

void ORVTextOnBackgroundButton::awakeFromNib() {
    setupFontAndTextColor();
}

void ORVTextOnBackgroundButton::setupFontAndTextColor() {
    setTitleColor(ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor), Normal);
    // ORVDesignMetrics::pointSize works out the size from this button together with the default
    // button point size.
    setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
                           ORVDesignMetrics::pointSize(*this, ORVDesignMetrics::kDefaultButtonPointSize)));
}
