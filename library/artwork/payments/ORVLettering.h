#pragma once

#include "artwork/icons/ORVBezierPath.h"

/// The baked outlines of the payment artwork's letters and composed figures (written by
/// tools/lettering), so nothing reads a font at run time. Outlines are in the face's units at a
/// pixel size of 100, y growing downward, non-zero rule; the drawings fit each into its own box.
class ORVLettering {
public:
    ORVLettering() = delete;

    /// The faces: Lato regular, bold and bold slanted; DejaVu Sans Mono bold and regular.
    enum class Face { Sans, SansBold, SansBoldSlanted, MonoBold, Mono, Figure };

    /// Figures of our own geometry.
    enum class Figure {
        /// The outlined capitals of the blue card: a band around the word, open letters.
        AmericanBand,
        ExpressBand,
        /// The slanted double-P monogram of the online wallet, in parts.
        MonogramBackP,
        MonogramFrontP,
        MonogramFrontOutside,
        MonogramOverlap,
    };

    /// The outline of `letter` in `face`, its figures largest first (a dotted i: stem, then dot);
    /// an empty path for a letter that was not baked.
    static ORVBezierPath glyph(Face face, char letter);

    /// The outline of `figure`.
    static ORVBezierPath figure(Figure figure);

    /// One baked outline: 0 x y moves, 1 x y draws a line, 2 x1 y1 x2 y2 x y a cubic curve,
    /// 3 closes the figure.
    struct Outline {
        Face face;
        int key; // the letter, or the figure
        const float* values;
        int count;
    };

private:
    static ORVBezierPath decoded(Face face, int key);

    static const Outline kOutlines[];
    static const int kOutlineCount;
};
