#pragma once

#include <QImage>

/// Turns an opaque picture into a paletted one, which PNG stores far smaller. The palette is
/// cut from the picture's own colours (median cut, weighted by how often each appears), so
/// dark gradients keep their tones; every pixel takes its nearest palette colour, undithered,
/// so flat areas stay flat and compress well.
class PaletteQuantizer {
public:
    PaletteQuantizer() = delete;

    static QImage indexed(const QImage& image, int colourCount = 256);
};
