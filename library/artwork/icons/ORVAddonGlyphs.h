#pragma once

#include <QPainterPath>

/// The freeform glyphs the large and the small add-on badges share, in the large badge's canvas
/// (100x100); the small badges scale and move them.
class ORVAddonGlyphs {
public:
    ORVAddonGlyphs() = delete;

    /// The side view of an estate car facing right (bonnet on the right, upright tailgate on the
    /// left), with a small sign on its roof and two wheel arches; one figure within (20.2, 38.3)
    /// to (80.2, 58.4). The wheels are drawn apart.
    static QPainterPath estateCarBody();
    /// A leaf pointing up to the right on a curved stem; one figure within (30.9, 23.4) to
    /// (68.3, 77.4).
    static QPainterPath leaf();
};
