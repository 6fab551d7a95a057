/*
 * Builds the side menu's three icons on a 48-unit canvas for the 24-point image, each in a solid
 * and an outlined form. For the taxi, the solid form is the body with the windscreen and every
 * detail cut out. The outlined taxi is the body and wheels minus inner holes, with the details
 * filled on top. The notepad relies on winding: shapes added to the page path run the opposite way
 * and come out empty. Both profile forms come from ORVPersonInRing on one shared design, so they
 * line up exactly.
 */
#include "artwork/icons/ORVMainMenuItems.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVPersonInRing.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <cmath>

namespace {

// The selected car sits this much higher on the canvas than the outlined one.
constexpr qreal kSelectedCarLift = -0.5;

// --- The taxi, seen from the front, symmetric about x = 24. ---

QPointF mirrored(const QPointF& point) {
    // Reflects across x = 24, the taxi's axis of symmetry; the right headlight is built this way
    // from the left one.
    return {48 - point.x(), point.y()};
}

// A band from x0 to x1 with round ends, its ends' top edge at `top`, bowed down by `bow` in the
// middle like the car's lower edge.
ORVBezierPath bowedBar(qreal x0, qreal x1, qreal top, qreal thickness, qreal bow) {
    const qreal half = thickness / 2;
    // `left` and `right` are the centres of the round ends, so the bar spans exactly x0 to x1.
    const qreal left = x0 + half;
    const qreal right = x1 - half;
    const qreal third = (right - left) / 3;
    // A cubic whose two inner handles sit `sag` below its chord dips 3/4 of that at the middle, so
    // bow × 4/3 gives a dip of exactly `bow`. For example, bow 0.85 gives sag ≈ 1.13 and a
    // mid-span drop of 0.85.
    const qreal sag = bow * 4 / 3;
    const qreal bottom = top + thickness;
    // 0.5523 is the usual handle ratio for drawing a quarter circle as one cubic; here it shapes
    // the end caps of radius `half`.
    const qreal k = half * 0.5523;
    ORVBezierPath bar;
    bar.moveTo(left, top);
    bar.curveTo({right, top}, {left + third, top + sag}, {right - third, top + sag});
    bar.curveTo({x1, top + half}, {right + k, top}, {x1, top + half - k});
    bar.curveTo({right, bottom}, {x1, top + half + k}, {right + k, bottom});
    // The lower edge runs back with the same sag, so the bar keeps its thickness all along the
    // bow.
    bar.curveTo({left, bottom}, {right - third, bottom + sag}, {left + third, bottom + sag});
    bar.curveTo({x0, top + half}, {left - k, bottom}, {x0, top + half + k});
    bar.curveTo({left, top}, {x0, top + half - k}, {left - k, top});
    bar.closeSubpath();
    return bar;
}

// A quadrilateral through four corners whose edges bulge slightly outward.
ORVBezierPath roundedQuadrilateral(const QList<QPointF>& corners) {
    // Handles sit a third and two thirds along each edge and are pushed 0.35 units outward, so
    // each edge bulges about 0.26 (3/4 of 0.35) at its middle.
    constexpr qreal kBulge = 0.35;
    // The corners' average lies inside a convex quadrilateral. It decides which of each edge's two
    // normals points outward, whatever way the corners wind.
    QPointF centre;
    for (const QPointF& corner : corners) {
        centre += corner / corners.size();
    }
    ORVBezierPath quad;
    // Needs at least one corner; the modulo index closes the last edge back to the first corner.
    quad.moveTo(corners.first());
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF from = corners.at(i);
        const QPointF to = corners.at((i + 1) % corners.size());
        const QPointF edge = to - from;
        QPointF normal(edge.y(), -edge.x());
        normal /= std::hypot(normal.x(), normal.y());
        if (QPointF::dotProduct(normal, (from + to) / 2 - centre) < 0) {
            normal = -normal;
        }
        quad.curveTo(to, from + edge / 3 + normal * kBulge, from + edge * 2 / 3 + normal * kBulge);
    }
    quad.closeSubpath();
    return quad;
}

QList<QPointF> mirrored(const QList<QPointF>& points) {
    QList<QPointF> result;
    for (const QPointF& point : points) {
        result.append(mirrored(point));
    }
    return result;
}

// Roof sign, cabin with the side mirrors, and the body down to its bowed lower edge.
QPainterPath carBody() {
    // The sign's and the cabin's top corners are rounded and their lower corners left sharp. Those
    // lower edges overlap the shape beneath (10.5 over 9.64, 21.5 over 19.19) and vanish in the
    // union.
    const ORVBezierPath sign = ORVBezierPath::roundedPolygon(
        {{21.21, 6}, {26.79, 6}, {31.15, 10.5}, {16.85, 10.5}}, {0.6, 0.6, 0, 0});
    const ORVBezierPath cabin = ORVBezierPath::roundedPolygon(
        {{10.85, 9.64}, {37.15, 9.64}, {43.78, 21.5}, {4.22, 21.5}}, {1.5, 1.5, 0, 0});
    ORVBezierPath body;
    body.moveTo(0, 22.19);
    body.curveTo({3, 19.19}, {0, 20.53}, {1.34, 19.19});
    body.lineTo(45, 19.19);
    body.curveTo({48, 22.19}, {46.66, 19.19}, {48, 20.53});
    body.lineTo(48, 36.57);
    // One cubic runs from the right corner back to the left, with handles 2.8 units lower, so the
    // lower edge sags 2.1 units in the middle.
    body.curveTo({0, 36.57}, {32, 39.37}, {16, 39.37});
    body.closeSubpath();
    QPainterPath shape = sign.united(cabin).united(body);
    // The two small rounded rectangles are the side mirrors; they are mirror images about x 24
    // (1.46 + 6.04 + 40.5 = 48).
    shape = shape.united(ORVBezierPath::roundedRect(QRectF(40.5, 16.8, 6.04, 3.4), 1.2));
    return shape.united(ORVBezierPath::roundedRect(QRectF(1.46, 16.8, 6.04, 3.4), 1.2));
}

// A wheel whose top is hidden in the body, with round lower corners.
ORVBezierPath wheel(qreal x0, qreal x1, qreal top, qreal bottom) {
    constexpr qreal kRadius = 2;
    // Puts each handle 0.5523 × radius along from the arc's ends, which is about 0.9 units from
    // the square corner.
    constexpr qreal k = kRadius * (1 - 0.5523);
    ORVBezierPath path;
    // Only the lower corners are rounded. Callers put the top (34 or 35.58) above the body's lower
    // corners at 36.57, so the top edge stays hidden.
    path.moveTo(x0, top);
    path.lineTo(x1, top);
    path.lineTo(x1, bottom - kRadius);
    path.curveTo({x1 - kRadius, bottom}, {x1, bottom - k}, {x1 - k, bottom});
    path.lineTo(x0 + kRadius, bottom);
    path.curveTo({x0, bottom - kRadius}, {x0 + k, bottom}, {x0, bottom - k});
    path.closeSubpath();
    return path;
}

ORVBezierPath windscreen() {
    // Shared by both car forms: it is cut from the solid body and is also one of the outline's
    // holes.
    return ORVBezierPath::roundedPolygon({{12.2, 11.33}, {35.8, 11.33}, {40.44, 19.63}, {7.56, 19.63}}, {1});
}

// Bumper, two grille bars and the headlights, each a solid detail of the outlined car.
QList<QPainterPath> carDetails() {
    // mirrored() reverses the corners' winding; roundedQuadrilateral's outward test copes with
    // either order.
    const QList<QPointF> leftHeadlight = {{11.98, 24.74}, {5.66, 24}, {4.88, 28.25}, {13.04, 29.48}};
    return {
        bowedBar(7.02, 40.98, 32.44, 1.9, 0.85),       bowedBar(14.16, 33.84, 24.62, 1.9, 0.27),
        bowedBar(14.16, 33.84, 28.03, 1.9, 0.27),      roundedQuadrilateral(leftHeadlight),
        roundedQuadrilateral(mirrored(leftHeadlight)),
    };
}

QPainterPath carOutline() {
    QPainterPath outline = carBody().united(wheel(0, 8.77, 34, 42)).united(wheel(39.23, 48, 34, 42));
    ORVBezierPath lowerBody;
    lowerBody.moveTo(2, 22.69);
    lowerBody.curveTo({3.5, 21.19}, {2, 21.86}, {2.67, 21.19});
    lowerBody.lineTo(44.5, 21.19);
    lowerBody.curveTo({46, 22.69}, {45.33, 21.19}, {46, 21.86});
    lowerBody.lineTo(46, 34.57);
    lowerBody.curveTo({2, 34.57}, {31.33, 37.37}, {16.67, 37.37});
    lowerBody.closeSubpath();
    // The holes are the sign's window, the windscreen, a body panel 2 units inside the body's
    // edges, and each wheel's inside 2 units in from its sides. What remains is an outline about 2
    // units wide.
    const QList<QPainterPath> holes = {
        ORVBezierPath::roundedPolygon({{21.39, 7.93}, {26.61, 7.93}, {28.15, 9.51}, {19.86, 9.51}}, {0.3}),
        windscreen(),
        lowerBody,
        ORVBezierPath::roundedRect(QRectF(2, 36.57, 4.77, 3.5), 0.5),
        ORVBezierPath::roundedRect(QRectF(41.23, 36.57, 4.77, 3.5), 0.5),
    };
    // The holes are subtracted after everything is united, so they cut through body and wheels
    // alike.
    for (const QPainterPath& hole : holes) {
        outline = outline.subtracted(hole);
    }
    return outline;
}

// --- The spiral notepad. ---

// The page with its seven spiral rings along the top, running counterclockwise on the screen.
ORVBezierPath notepadOutline() {
    ORVBezierPath page;
    page.moveTo(39, 4);
    // `right` takes 37, 33, 29, 25, 21, 17 and 13: seven rings 4 units apart. Each ring rises from
    // y 4 to a round top of radius 1 at y 2.
    for (qreal right = 37; right > 12; right -= 4) {
        const qreal middle = right - 1;
        const qreal left = right - 2;
        page.lineTo(right, 4);
        page.lineTo(right, 3);
        page.curveTo({middle, 2}, {right, 2.45}, {middle + 0.55, 2});
        page.curveTo({left, 3}, {middle - 0.55, 2}, {left, 2.45});
        page.lineTo(left, 4);
    }
    page.lineTo(9, 4);
    page.curveTo({7, 6}, {7.9, 4}, {7, 4.9});
    page.lineTo(7, 44);
    page.curveTo({9, 46}, {7, 45.1}, {7.9, 46});
    page.lineTo(39, 46);
    page.curveTo({41, 44}, {40.1, 46}, {41, 45.1});
    page.lineTo(41, 6);
    page.curveTo({39, 4}, {41, 4.9}, {40.1, 4});
    page.closeSubpath();
    return page;
}

// The list on the page: a short and a long line in five rows, clockwise on the screen.
QList<ORVBezierPath> notepadLines() {
    QList<ORVBezierPath> lines;
    // Each row has a 4-unit dash at x 13 and a 16-unit line at x 19. Both are 2 units tall with
    // fully round ends, and the rows are 6 units apart.
    for (const qreal top : {12.0, 18.0, 24.0, 30.0, 36.0}) {
        lines.append(ORVBezierPath::roundedRect(QRectF(13, top, 4, 2), 1));
        lines.append(ORVBezierPath::roundedRect(QRectF(19, top, 16, 2), 1));
    }
    return lines;
}

// --- The person in a ring. ---

const ORVPersonInRing::Design kPerson{
    {24, 24},
    22,
    {24, 16.2},
    8.2,
    {{41.74, 33.19},
     {{{36.7, 29.6}, {40.44, 31.59}, {38.6, 30.4}},
      {{30.3, 26.75}, {34.3, 28.6}, {31.9, 27.3}},
      {{27.85, 23.44}, {28.9, 26.25}, {28.1, 24.64}}}},
    {{40.57, 35.2},
     {{{35.94, 31.44}, {39.27, 33.6}, {37.84, 32.24}},
      {{29.3, 28.6}, {33.54, 30.44}, {30.9, 29.15}},
      {{25.95, 22.1}, {27.7, 28}, {26.15, 23.7}}}},
};

} // namespace

QSizeF ORVMainMenuItems::imageSize() {
    return {24, 24};
}

QImage ORVMainMenuItems::carSelected(bool selected) {
    // None of the draw functions sets a fill colour; the getters pass the delegate's icon-colour
    // member to the renderer along with the chosen function.
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(),
                                                selected ? &drawSelectedCar : &drawNotSelectedCar,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVMainMenuItems::historySelected(bool selected) {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(),
                                                selected ? &drawSelectedHistory : &drawNotSelectedHistory,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

QImage ORVMainMenuItems::profileSelected(bool selected) {
    return ORVVectorImageRenderer::imageDrawnBy(imageSize(),
                                                selected ? &drawSelectedProfile : &drawNotSelectedProfile,
                                                &OrvantaLibraryDelegate::primaryIconColor);
}

void ORVMainMenuItems::drawSelectedCar() {
    // The wheels are filled apart from the body and are not lifted; only the body moves up 0.5 by
    // kSelectedCarLift.
    ORVCanvas::fillPath(wheel(0.11, 8.65, 35.58, 41.5));
    ORVCanvas::fillPath(wheel(39.35, 47.89, 35.58, 41.5));
    // Subtracting the windscreen and each detail leaves them as see-through holes in the solid
    // car.
    QPainterPath body = carBody().subtracted(windscreen());
    for (const QPainterPath& detail : carDetails()) {
        body = body.subtracted(detail);
    }
    ORVCanvas::fillPath(body.translated(0, kSelectedCarLift));
}

void ORVMainMenuItems::drawNotSelectedCar() {
    // The details fall inside the outline's lower-body hole, so they are filled as separate solid
    // shapes after the outline.
    ORVCanvas::fillPath(carOutline());
    for (const QPainterPath& detail : carDetails()) {
        ORVCanvas::fillPath(detail);
    }
}

void ORVMainMenuItems::drawSelectedHistory() {
    ORVBezierPath notepad = notepadOutline();
    // The lines run clockwise against the counterclockwise page, so adding them to the page path
    // leaves the list cut out of the solid page.
    for (const ORVBezierPath& line : notepadLines()) {
        notepad.addPath(line);
    }
    ORVCanvas::fillPath(notepad);
}

void ORVMainMenuItems::drawNotSelectedHistory() {
    ORVBezierPath notepad = notepadOutline();
    // This clockwise rectangle, 2 units inside the page, hollows the page out. The lines are then
    // filled separately, because adding them to the path would cut them too.
    notepad.addPath(ORVBezierPath::polygon({{9, 6}, {39, 6}, {39, 44}, {9, 44}}));
    ORVCanvas::fillPath(notepad);
    for (const ORVBezierPath& line : notepadLines()) {
        ORVCanvas::fillPath(line);
    }
}

void ORVMainMenuItems::drawSelectedProfile() {
    ORVCanvas::fillPath(ORVPersonInRing::solid(kPerson));
}

void ORVMainMenuItems::drawNotSelectedProfile() {
    ORVCanvas::fillPath(ORVPersonInRing::outline(kPerson));
}
