/*
 * Regular brand font at the label's size, with fixed white text.
 */
#include "ui/labels/ORVRegularWhiteLabel.h"

void ORVRegularWhiteLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardFontWithSize, QColor(Qt::white));
}
