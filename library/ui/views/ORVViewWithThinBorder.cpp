/*
 * On loading, gives the view a thin rounded border in the brand's border colour.
 */
#include "ui/views/ORVViewWithThinBorder.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVViewWithThinBorder::awakeFromNib() {
    setCornerRadius(kCornerRadius);
    setBorderWidth(kBorderWidth);
    setBorderColor(ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));
}
