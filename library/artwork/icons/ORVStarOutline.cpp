/*
 * Builds a star with a hole by interleaving each star's tips and inner corners into one polygon
 * and adding the inner polygon reversed.
 */
#include "artwork/icons/ORVStarOutline.h"

#include "artwork/icons/ORVBezierPath.h"

namespace {

ORVBezierPath interleaved(const ORVStarOutline::Star& star) {
    QList<QPointF> corners;
    // Tip first, then corner: five tips give a ten-corner polygon.
    for (qsizetype index = 0; index < star.tips.size(); ++index) {
        corners.append(star.tips.at(index));
        corners.append(star.innerCorners.at(index));
    }
    return ORVBezierPath::polygon(corners);
}

} // namespace

QPainterPath ORVStarOutline::outline(const Star& outer, const Star& inner) {
    ORVBezierPath star = interleaved(outer);
    star.addPath(interleaved(inner).toReversed());
    return star;
}
