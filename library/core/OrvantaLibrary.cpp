/*
 * Reaches the single shared OrvantaLibrary through the kit registry and forwards delegate lookups
 * to it. It hands out the library bundle only when that bundle's resource root exists as a
 * directory.
 */
#include "core/OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"

#include <QFileInfo>

OrvantaLibrary& OrvantaLibrary::library() {
    return kit::shared<OrvantaLibrary>();
}

OrvantaLibraryDelegate* OrvantaLibrary::delegate() {
    return library().libraryDelegate();
}

kit::Bundle* OrvantaLibrary::libraryBundle() {
    kit::Bundle& bundle = kit::Bundle::libraryBundle();
    return QFileInfo(bundle.resourceRoot()).isDir() ? &bundle : nullptr;
}

void OrvantaLibrary::setLibraryDelegate(std::shared_ptr<OrvantaLibraryDelegate> libraryDelegate) {
    m_libraryDelegate = std::move(libraryDelegate);
}
