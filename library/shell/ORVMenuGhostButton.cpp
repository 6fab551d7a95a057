/*
 * Recolours the ghost button with the brand's menu sign-in border and text colours after the base
 * colours, when a brand delegate exists.
 */
#include "shell/ORVMenuGhostButton.h"

#include "core/OrvantaLibrary.h"

void ORVMenuGhostButton::setColors() {
    ORVGhostButton::setColors();
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        setBorderColor(brand->menuLoginBorderColor(), brand->menuLoginTextColor());
    }
}
