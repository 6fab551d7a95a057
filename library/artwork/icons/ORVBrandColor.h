#pragma once

#include "core/OrvantaLibraryDelegate.h"

#include <QColor>

/// Brand colours for artwork, asked of the brand object (`OrvantaLibrary::delegate()`) anew at
/// every request.
class ORVBrandColor {
public:
    ORVBrandColor() = delete;

    using Role = QColor (OrvantaLibraryDelegate::*)() const;

    /// The brand object's colour for `role`; a missing (invalid) colour when no brand object is
    /// installed.
    static QColor color(Role role);
};
