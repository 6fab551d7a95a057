/*
 * Calls the role's member function on the current brand object.
 */
#include "artwork/icons/ORVBrandColor.h"

#include "core/OrvantaLibrary.h"

QColor ORVBrandColor::color(Role role) {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand != nullptr ? (brand->*role)() : QColor();
}
