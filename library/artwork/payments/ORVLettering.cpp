/*
 * Turns baked outlines into paths. glyph and figure both map their request to a (face, key) pair
 * and call decoded. decoded finds the first matching table entry and replays its opcodes as path
 * commands. An unknown pair gives an empty path.
 */
#include "artwork/payments/ORVLettering.h"

ORVBezierPath ORVLettering::glyph(Face face, char letter) {
    // The cast through unsigned char keeps bytes above 127 as keys 128 to 255 rather than negative
    // numbers.
    return decoded(face, static_cast<unsigned char>(letter));
}

ORVBezierPath ORVLettering::figure(Figure figure) {
    return decoded(Face::Figure, static_cast<int>(figure));
}

ORVBezierPath ORVLettering::decoded(Face face, int key) {
    ORVBezierPath path;
    for (int entry = 0; entry < kOutlineCount; ++entry) {
        const Outline& outline = kOutlines[entry];
        // A linear scan over the whole table; the break after a match means only the first entry
        // for a pair is used.
        if (outline.face != face || outline.key != key) {
            continue;
        }
        const float* v = outline.values;
        int index = 0;
        while (index < outline.count) {
            // The opcode is stored as a float among the coordinates. Any value other than 0, 1 or
            // 2 closes the figure and takes only one slot.
            switch (static_cast<int>(v[index])) {
            case 0:
                path.moveTo(v[index + 1], v[index + 2]);
                index += 3;
                break;
            case 1:
                path.lineTo(v[index + 1], v[index + 2]);
                index += 3;
                break;
            case 2:
                path.cubicTo(v[index + 1], v[index + 2], v[index + 3], v[index + 4], v[index + 5],
                             v[index + 6]);
                index += 7;
                break;
            default:
                path.closeSubpath();
                index += 1;
                break;
            }
        }
        break;
    }
    return path;
}
