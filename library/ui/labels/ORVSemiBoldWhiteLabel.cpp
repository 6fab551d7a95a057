/*
 * Styles the label with the same semibold font maker and plain white text.
 */
#include "ui/labels/ORVSemiBoldWhiteLabel.h"

void ORVSemiBoldWhiteLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, QColor(Qt::white));
}
