/*
 * Sets up the one shared styling instance: the constructor gives the three fonts their system
 * sizes, and every other member keeps its declared default.
 */
#include "kit/ui/Appearance.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Font.h"

namespace kit {

Appearance::Appearance() {
    navigationBar.titleFont = Font::semiboldSystemFontOfSize(17);
    barButtonItem.titleFont = Font::systemFontOfSize(17);
    searchField.font = Font::systemFontOfSize(14);
}

Appearance& Appearance::sharedAppearance() {
    return shared<Appearance>();
}

} // namespace kit
