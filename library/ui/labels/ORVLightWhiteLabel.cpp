/*
 * Light brand font at the label's size, with fixed white text.
 */
#include "ui/labels/ORVLightWhiteLabel.h"

void ORVLightWhiteLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardLightFontWithSize, QColor(Qt::white));
}
