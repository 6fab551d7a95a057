// The drawing operations artwork shares: strokes, round-pen outlines, fill rules, the graphics
// state, and drawing into a painter a caller hands over.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImageContextStack.h"

#include <QPainter>
#include <QtMath>
#include <cmath>
#include <functional>
#include <limits>

using namespace artworktest;

namespace {

constexpr qreal kSide = 60; // points, at scale 1: one unit is one pixel

// The image of `draw` on a fresh 60x60 context at scale 1.
QImage drawn(const std::function<void()>& draw) {
    ORVImageContextStack::beginImageContext({kSide, kSide}, 1);
    draw();
    QImage image = ORVImageContextStack::imageFromCurrentImageContext();
    ORVImageContextStack::endImageContext();
    return image;
}

bool inked(const QImage& image, const QPointF& point) {
    return pixelAt(image, point).alpha() >= 128;
}

ORVBezierPath square(qreal x, qreal y, qreal side) {
    return ORVBezierPath::polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

} // namespace

TEST(CanvasStroke, HasItsLineWidthButtEndsAndTheStrokeColour) {
    const QImage image = drawn([] {
        ORVCanvas::setStrokeColor(Qt::red);
        ORVCanvas::setFillColor(Qt::blue); // fills only
        ORVBezierPath line;
        line.moveTo(10, 30);
        line.lineTo(40, 30);
        ORVCanvas::strokePath(line, 6);
    });
    EXPECT_EQ(pixelAt(image, {25, 27.5}), QColor(Qt::red));
    EXPECT_FALSE(inked(image, {25, 33.5}));
    EXPECT_FALSE(inked(image, {40.5, 30})); // no square cap
    EXPECT_FALSE(inked(image, {9.5, 30}));
}

namespace {

struct MiterCase {
    qreal angleDegrees; // between the two legs
    qreal miterLimit;
    qreal distance; // from the join along the bisector, outwards
    bool inked;
};

std::ostream& operator<<(std::ostream& out, const MiterCase& c) {
    return out << c.angleDegrees << " degrees, limit " << c.miterLimit << ", at " << c.distance;
}

} // namespace

class CanvasMiter : public testing::TestWithParam<MiterCase> {};

// A mitre is kept while its length from the inner to the outer corner is at most the limit in
// line widths, else the join is bevelled: 1 / sin(angle / 2) is 9.57 at 12 degrees, 10.43 at 11
// and 2 at 60. The mitre's tip lies 3 / sin(angle / 2) from the join: 28.7 at 12 degrees.
TEST_P(CanvasMiter, KeepsAMitreUpToItsLimit) {
    const MiterCase& c = GetParam();
    const qreal half = qDegreesToRadians(c.angleDegrees) / 2;
    const QPointF join(25, 30);
    const QImage image = drawn([&] {
        ORVBezierPath vee;
        vee.moveTo(join + QPointF(-50 * std::cos(half), -50 * std::sin(half)));
        vee.lineTo(join);
        vee.lineTo(join + QPointF(-50 * std::cos(half), 50 * std::sin(half)));
        if (c.miterLimit > 0) {
            ORVCanvas::strokePath(vee, 6, c.miterLimit);
        } else {
            ORVCanvas::strokePath(vee, 6);
        }
    });
    EXPECT_EQ(inked(image, join + QPointF(c.distance, 0)), c.inked);
}

INSTANTIATE_TEST_SUITE_P(DefaultTenAndGiven, CanvasMiter,
                         testing::Values(MiterCase{12, 0, 15, true}, MiterCase{11, 0, 5, false},
                                         MiterCase{12, 4, 5, false}, MiterCase{60, 4, 3, true}));

TEST(CanvasRoundStroke, CoversARoundPenAndCombinesWithOtherShapes) {
    ORVBezierPath line;
    line.moveTo(10, 30);
    line.lineTo(40, 30);
    line.lineTo(40, 50);
    const QImage pen = drawn([&] { ORVCanvas::fillPath(ORVBezierPath::roundStroke(line, 8)); });
    EXPECT_TRUE(inked(pen, {7.5, 30}));    // round end
    EXPECT_FALSE(inked(pen, {7.5, 26.5})); // not square
    EXPECT_TRUE(inked(pen, {42.5, 27.5})); // round join
    EXPECT_FALSE(inked(pen, {43.8, 26.6}));

    // The outline of a thick pen less a thin one, with a hole added: the kind of figure the
    // bold arrows and rings are made of.
    const QImage outline = drawn([&] {
        ORVBezierPath shape(
            ORVBezierPath::roundStroke(line, 14).subtracted(ORVBezierPath::roundStroke(line, 10)));
        ORVCanvas::fillPath(shape);
    });
    EXPECT_TRUE(inked(outline, {25, 24}));
    EXPECT_FALSE(inked(outline, {25, 30}));
    EXPECT_TRUE(inked(outline, {25, 36}));
}

TEST(CanvasFillRule, EvenOddOnlyWhereAsked) {
    for (const bool evenOdd : {false, true}) {
        const QImage image = drawn([&] {
            ORVBezierPath path = square(10, 10, 30);
            path.addPath(square(20, 20, 30)); // the same direction round
            path.setUsesEvenOddFillRule(evenOdd);
            ORVCanvas::fillPath(path);
        });
        EXPECT_EQ(inked(image, {30, 30}), !evenOdd);
        EXPECT_TRUE(inked(image, {15, 15}));
    }
}

TEST(CanvasFill, TheClearColourErasesNothing) {
    const QImage image = drawn([] {
        ORVCanvas::setFillColor(Qt::red);
        ORVCanvas::fillPath(square(10, 10, 30));
        ORVCanvas::setFillColor(Qt::transparent);
        ORVCanvas::fillPath(square(20, 20, 10));
    });
    EXPECT_EQ(pixelAt(image, {25, 25}), QColor(Qt::red));
}

namespace {

struct TransformCase {
    const char* name;
    std::function<void()> transform;
    QPointF inked; // where the 10x10 square at the origin lands
};

std::ostream& operator<<(std::ostream& out, const TransformCase& c) {
    return out << c.name;
}

} // namespace

class CanvasState : public testing::TestWithParam<TransformCase> {};

TEST_P(CanvasState, TransformsWhatFollowsUntilRestored) {
    const TransformCase& c = GetParam();
    const QImage image = drawn([&] {
        ORVCanvas::setFillColor(Qt::red);
        ORVCanvas::saveGState();
        c.transform();
        ORVCanvas::setFillColor(Qt::blue);
        ORVCanvas::fillPath(square(0, 0, 10));
        ORVCanvas::restoreGState();
        ORVCanvas::fillPath(square(50, 50, 10)); // red again, untransformed
    });
    EXPECT_EQ(pixelAt(image, c.inked), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, {55, 55}), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    SaveAndRestore, CanvasState,
    testing::Values(TransformCase{"Translate", [] { ORVCanvas::translate(20, 30); }, {25, 35}},
                    // A quarter turn clockwise on the screen takes (5, 5) to (-5, 5).
                    TransformCase{"Rotate",
                                  [] {
                                      ORVCanvas::translate(30, 10);
                                      ORVCanvas::rotate(M_PI / 2);
                                  },
                                  {25, 15}},
                    TransformCase{"Scale", [] { ORVCanvas::scale(3, 2); }, {27, 17}}),
    [](const testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST(CanvasCallerContext, DrawsAtTheCallersTransformAndLeavesItsPainterAsFound) {
    QImage target(60, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::green);
    QPainter painter(&target);
    painter.translate(10, 20);
    painter.setBrush(Qt::yellow);
    painter.setPen(QPen(Qt::cyan, 3));
    painter.setOpacity(0.9);
    const QTransform transform = painter.worldTransform();
    {
        const ORVCanvas::CallerContext context(&painter);
        ORVCanvas::setFillColor(Qt::red);
        ORVCanvas::translate(5, 5);
        ORVCanvas::fillPath(square(0, 0, 10));
    }
    EXPECT_EQ(painter.worldTransform(), transform);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::yellow));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::cyan));
    EXPECT_EQ(painter.pen().widthF(), 3);
    EXPECT_EQ(painter.opacity(), 0.9);
    EXPECT_EQ(ORVImageContextStack::depth(), 0);
    painter.end();
    EXPECT_GT(target.pixelColor(20, 30).red(),
              200); // drawn, at the caller's opacity, and not cleared around it
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::green));
}

TEST(CanvasCallerContext, WithoutAPainterDrawsNowhereNotIntoAnOpenImage) {
    ORVImageContextStack::beginImageContext({20, 20}, 1);
    {
        const ORVCanvas::CallerContext context(nullptr);
        ORVCanvas::fillPath(square(0, 0, 20));
    }
    EXPECT_TRUE(isFullyTransparent(ORVImageContextStack::imageFromCurrentImageContext()));
    ORVImageContextStack::endImageContext();
}

namespace {

struct AlphaCase {
    qreal alpha;
    qreal expected;
};

} // namespace

class CanvasAlpha : public testing::TestWithParam<AlphaCase> {};

TEST_P(CanvasAlpha, ReplacesAlphaWithinZeroToOne) {
    const QColor colour = ORVCanvas::colorWithAlpha(QColor(10, 20, 30), GetParam().alpha);
    EXPECT_TRUE(colour.isValid());
    EXPECT_EQ(colour.rgb(), QColor(10, 20, 30).rgb());
    EXPECT_NEAR(colour.alphaF(), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(OutOfRangeHeld, CanvasAlpha,
                         testing::Values(AlphaCase{0.5, 0.5}, AlphaCase{-1, 0}, AlphaCase{2, 1},
                                         AlphaCase{std::numeric_limits<qreal>::quiet_NaN(), 0}));

TEST(CanvasAlpha, AMissingColourStaysMissing) {
    EXPECT_FALSE(ORVCanvas::colorWithAlpha(QColor(), 0.5).isValid());
}

namespace {

struct LayerCase {
    const char* name;
    std::function<void()> draw; // inside an open layer, on the 60x60 context
    QPointF probe;              // a point the drawing inks
};

void fillSquare() {
    ORVCanvas::fillPath(square(40, 40, 12));
}

// A stroke reaches half its width beyond its line, and a mitre further out still.
void strokeAcross() {
    ORVBezierPath line;
    line.moveTo(10, 30);
    line.lineTo(50, 30);
    ORVCanvas::setStrokeColor(Qt::black);
    ORVCanvas::strokePath(line, 10);
}

void strokeSharpCorner() {
    ORVBezierPath corner;
    corner.moveTo(20, 40);
    corner.lineTo(30, 20);
    corner.lineTo(40, 40);
    ORVCanvas::setStrokeColor(Qt::black);
    ORVCanvas::strokePath(corner, 4);
}

void gradientInAClip() {
    ORVCanvas::saveGState();
    ORVCanvas::addClip(square(5, 5, 10));
    ORVCanvas::drawLinearGradient({{0, Qt::black}, {1, Qt::black}}, {0, 0}, {60, 0});
    ORVCanvas::restoreGState();
}

void nestedLayer() {
    ORVCanvas::beginTransparencyLayer();
    ORVCanvas::fillPath(square(2, 46, 8));
    ORVCanvas::endTransparencyLayer();
}

class CanvasLayer : public testing::TestWithParam<LayerCase> {};

} // namespace

TEST_P(CanvasLayer, ShowsAllThatWasDrawnInItWhenItEnds) {
    const QImage image = drawn([] {
        ORVCanvas::translate(0.5, 0.5); // off the pixel grid, as fitted drawings are
        ORVCanvas::beginTransparencyLayer();
        GetParam().draw();
        ORVCanvas::endTransparencyLayer();
    });
    EXPECT_TRUE(inked(image, GetParam().probe + QPointF(0.5, 0.5)));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfDrawing, CanvasLayer,
                         testing::Values(LayerCase{"Fill", fillSquare, {46, 46}},
                                         LayerCase{"StrokeEdge", strokeAcross, {30, 26}},
                                         LayerCase{"MitreTip", strokeSharpCorner, {30, 17}},
                                         LayerCase{"ClippedGradient", gradientInAClip, {10, 10}},
                                         LayerCase{"NestedLayer", nestedLayer, {6, 50}}),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             return std::string(info.param.name);
                         });

// A layer that covers only part of the picture, at a scale and offset that put its edges between
// pixels, shows exactly what a layer over the whole picture shows there.
TEST(CanvasBoundedLayer, ShowsWhatALayerOverTheWholePictureShows) {
    const auto picture = [](bool bounded) {
        ORVImageContextStack::beginImageContext({kSide, kSide}, 3);
        ORVCanvas::translate(0.37, 0.21);
        ORVCanvas::setFillColor(Qt::gray);
        ORVCanvas::fillPath(square(30, 0, 30));
        ORVBezierPath ring = ORVBezierPath::circle({35, 30}, 12);
        ring.addPath(ORVBezierPath::circle({35, 30}, 9).toReversed());
        ORVCanvas::saveGState();
        ORVCanvas::setAlpha(0.5);
        if (bounded) {
            ORVCanvas::beginTransparencyLayer(ring.controlPointRect());
        } else {
            ORVCanvas::beginTransparencyLayer();
        }
        ORVCanvas::setFillColor(QColor(200, 40, 40, 128));
        ORVCanvas::fillPath(ring);
        ORVCanvas::endTransparencyLayer();
        ORVCanvas::restoreGState();
        QImage image = ORVImageContextStack::imageFromCurrentImageContext();
        ORVImageContextStack::endImageContext();
        return image;
    };
    const QImage whole = picture(false);
    ASSERT_GT(pixelAt(whole, {35.37, 18.21 + 1.5}).alpha(), 0) << "the ring shows";
    EXPECT_TRUE(picture(true) == whole);
}

TEST(CanvasBoundedLayer, CutsOffDrawingBeyondItsBounds) {
    const QImage image = drawn([] {
        ORVCanvas::beginTransparencyLayer(QRectF(10, 10, 20, 20));
        ORVCanvas::fillPath(square(0, 0, 60));
        ORVCanvas::endTransparencyLayer();
    });
    EXPECT_TRUE(inked(image, {20, 20}));
    EXPECT_FALSE(inked(image, {45, 45}));
}
