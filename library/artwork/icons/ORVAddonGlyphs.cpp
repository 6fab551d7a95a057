#include "artwork/icons/ORVAddonGlyphs.h"

#include "artwork/icons/ORVBezierPath.h"

QPainterPath ORVAddonGlyphs::estateCarBody() {
    ORVBezierPath body;
    // Clockwise on the screen from the tailgate's top.
    body.moveTo(20.2, 42.3);
    body.curveTo({22.2, 40.3}, {20.2, 41.2}, {21.1, 40.3});
    body.lineTo(45.6, 40.3); // the roof, behind the sign
    body.lineTo(46.3, 38.3);
    body.lineTo(52.1, 38.3);
    body.lineTo(52.8, 40.3);
    body.lineTo(58.4, 40.3);
    body.curveTo({60.4, 41.1}, {59.2, 40.3}, {59.9, 40.6});
    body.lineTo(66.2, 47.1); // down the windscreen
    body.lineTo(77.6, 48.6); // the bonnet
    body.curveTo({80.2, 51.4}, {79.1, 48.8}, {80.2, 50});
    body.lineTo(80.2, 56.4);
    body.curveTo({78.2, 58.4}, {80.2, 57.5}, {79.3, 58.4});
    body.lineTo(76.3, 58.4);
    // The front wheel's arch, around the wheel at (70, 56.85).
    body.curveTo({63.7, 58.4}, {76.3, 50.7}, {63.7, 50.7});
    body.lineTo(38.5, 58.4);
    // The rear wheel's arch, around the wheel at (32.2, 56.85).
    body.curveTo({25.9, 58.4}, {38.5, 50.7}, {25.9, 50.7});
    body.lineTo(22.2, 58.4);
    body.curveTo({20.2, 56.4}, {21.1, 58.4}, {20.2, 57.5});
    body.closeSubpath();
    return body;
}

QPainterPath ORVAddonGlyphs::leaf() {
    ORVBezierPath leaf;
    // From the tip down the upper edge of the blade into the stem, round its end, and back up
    // the stem and the lower edge of the blade.
    leaf.moveTo(68.3, 23.4);
    leaf.curveTo({41.8, 57.2}, {52, 23.4}, {36.6, 37.5});
    leaf.curveTo({31.3, 75.1}, {38.6, 63.6}, {34.4, 69.8});
    leaf.curveTo({34.2, 76.9}, {30.6, 76.4}, {32.6, 77.8});
    leaf.curveTo({44.4, 60.2}, {37.6, 71.2}, {41.3, 65.4});
    leaf.curveTo({68.3, 23.4}, {60.4, 58.8}, {68.3, 40});
    leaf.closeSubpath();
    return leaf;
}
