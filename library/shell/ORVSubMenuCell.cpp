/*
 * Styles the side menu's small entry once it loads from its layout. Its labels take the library's
 * dark text colour, and the main label takes the standard font at 13 points.
 */
#include "shell/ORVSubMenuCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/Label.h"

ORVSubMenuCell::ORVSubMenuCell(QWidget* parent) : kit::TableViewCell(parent) {}

void ORVSubMenuCell::awakeFromNib() {
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTextPointSize));
    // The cell may have no detail label, so that label is coloured only when present.
    if (kit::Label* detail = detailTextLabel()) {
        detail->setTextColor(dark);
    }
}
