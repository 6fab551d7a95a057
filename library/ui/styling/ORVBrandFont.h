#pragma once

#include "core/OrvantaLibraryDelegate.h"

#include <QFont>

/// Brand fonts for controls, asked of the brand object (`OrvantaLibrary::delegate()`) at every
/// request.
class ORVBrandFont {
public:
    ORVBrandFont() = delete;

    using Role = QFont (OrvantaLibraryDelegate::*)(qreal size) const;

    /// The brand object's font for `role` at `size` points; the interface's own font at that
    /// size when no brand object is installed.
    static QFont font(Role role, qreal size);
};
