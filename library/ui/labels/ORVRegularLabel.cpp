/*
 * Styles a label once, on whichever construction path ran, by calling the virtual
 * setupFontAndTextColor. Subclasses change only the font role and the colour passed to applyFont.
 */
#include "ui/labels/ORVRegularLabel.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVDesignMetrics.h"

ORVRegularLabel::ORVRegularLabel(QWidget* parent) : kit::Label(parent) {}

void ORVRegularLabel::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    // Called after construction, so the virtual call reaches the subclass's override.
    setupFontAndTextColor();
}

void ORVRegularLabel::awakeFromNib() {
    setupFontAndTextColor();
}

void ORVRegularLabel::setupFontAndTextColor() {
    applyFont(&OrvantaLibraryDelegate::standardFontWithSize,
              ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}

void ORVRegularLabel::applyFont(ORVBrandFont::Role role, const QColor& textColor) {
    setFont(ORVBrandFont::font(role,
                               ORVDesignMetrics::pointSize(*this, ORVDesignMetrics::kDefaultLabelPointSize)));
    setTextColor(textColor);
}
