#include "core/OrvantaLibrary.h"

#include "kit/foundation/SharedRegistry.h"

OrvantaLibrary& OrvantaLibrary::library() {
    return kit::shared<OrvantaLibrary>();
}

OrvantaLibraryDelegate* OrvantaLibrary::delegate() {
    return library().libraryDelegate();
}

void OrvantaLibrary::setLibraryDelegate(std::shared_ptr<OrvantaLibraryDelegate> libraryDelegate) {
    m_libraryDelegate = std::move(libraryDelegate);
}
