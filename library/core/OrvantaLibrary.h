#pragma once

#include "core/OrvantaLibraryDelegate.h"

#include <memory>

/// The library facade: owns the brand object, which every screen and control asks for its
/// colours and fonts.
class OrvantaLibrary {
public:
    static OrvantaLibrary& library();
    /// Shortcut for `library().libraryDelegate()`; null until a brand object is installed.
    static OrvantaLibraryDelegate* delegate();

    OrvantaLibraryDelegate* libraryDelegate() const { return m_libraryDelegate.get(); }
    void setLibraryDelegate(std::shared_ptr<OrvantaLibraryDelegate> libraryDelegate);

private:
    std::shared_ptr<OrvantaLibraryDelegate> m_libraryDelegate;
};
