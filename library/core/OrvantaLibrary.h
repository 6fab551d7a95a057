#pragma once

#include "core/OrvantaLibraryDelegate.h"

#include <memory>

namespace kit {
class Bundle;
}

/// The library facade: owns the brand object, which every screen and control asks for its
/// colours and fonts, and leads to the library's resource bundle.
class OrvantaLibrary {
public:
    static OrvantaLibrary& library();
    /// Shortcut for `library().libraryDelegate()`; null until a brand object is installed.
    static OrvantaLibraryDelegate* delegate();
    /// The library's resource bundle (layouts, images, fonts, the "strings" and "clientConfig"
    /// JSON files, the store schema), looked up anew on every call; null when it is missing.
    static kit::Bundle* libraryBundle();

    OrvantaLibraryDelegate* libraryDelegate() const { return m_libraryDelegate.get(); }
    void setLibraryDelegate(std::shared_ptr<OrvantaLibraryDelegate> libraryDelegate);

private:
    std::shared_ptr<OrvantaLibraryDelegate> m_libraryDelegate;
};
