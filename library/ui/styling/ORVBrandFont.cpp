/*
 * Gets a brand font by calling the role's member function on OrvantaLibrary's delegate, or falls
 * back to the system font.
 */
#include "ui/styling/ORVBrandFont.h"

#include "core/OrvantaLibrary.h"
#include "kit/ui/Font.h"

QFont ORVBrandFont::font(Role role, qreal size) {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand != nullptr ? (brand->*role)(size) : kit::Font::systemFontOfSize(size);
}
