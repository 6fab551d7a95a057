/*
 * Checks how requested sizes are fitted to a drawing's nominal size, how a context's world
 * transform maps the canvas, which is twice the nominal size in units, onto that fitted size, and
 * how `ORVCanvas` calls paint into the newest context on `ORVImageContextStack`.
 * `prepareContextForRequestedSize` pushes a context, and each `getImage` takes the newest one off
 * and returns its pixels, so the tests also cover nesting, a balanced stack after invalid sizes,
 * and a null image when nothing is open. Fill colour starts as opaque black, and an invalid colour
 * keeps the previous one. `imageDrawnBy` wraps that sequence around a drawing function, given a
 * brand role or a choice flag.
 */
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVImageContextStack.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

#include <QPainter>
#include <cmath>
#include <limits>

using namespace artworktest;

namespace {

// `canvasScale` is the expected world transform scale, fitted width / (2 × nominal width). For
// example, 30 / 48 = 0.625, and 20 / 46 when a 23-wide drawing fits a 20-point box.
struct FitCase {
    QSizeF nominal;
    QSizeF requested;
    QSizeF fitted;
    qreal canvasScale;
};

// Fills the whole canvas of a drawing of `nominal` points.
void fillCanvas(const QSizeF& nominal) {
    // The polygon spans the canvas's full 2 × nominal units in each direction, so the fill should
    // reach every edge of the fitted image.
    ORVCanvas::fillPath(ORVBezierPath::polygon({{0, 0},
                                                {2 * nominal.width(), 0},
                                                {2 * nominal.width(), 2 * nominal.height()},
                                                {0, 2 * nominal.height()}}));
}

// Opens a 10-point context and fills canvas units 4 to 16, which is points 2 to 8. The probes at
// (1, 1) and (9, 9) therefore lie outside the square and (5, 5) inside it.
QImage renderedSquare(const QColor& colour) {
    ORVVectorImageRenderer::prepareContextForRequestedSize({10, 10}, {10, 10});
    ORVCanvas::setFillColor(colour);
    ORVCanvas::fillPath(ORVBezierPath::polygon({{4, 4}, {16, 4}, {16, 16}, {4, 16}}));
    return ORVVectorImageRenderer::getImage();
}

// A 10-point square filled in whatever colour is set.
void fillSquare() {
    fillCanvas({10, 10});
}

// The square in red when chosen, else in blue.
void fillSquareChosen(bool chosen) {
    ORVCanvas::setFillColor(chosen ? Qt::red : Qt::blue);
    fillCanvas({10, 10});
}

} // namespace

class FitRule : public testing::TestWithParam<FitCase> {};

TEST_P(FitRule, FitsByAspectAndScalesTheCanvasToTheFittedSize) {
    const FitCase& fit = GetParam();
    const QSizeF fitted = ORVVectorImageRenderer::fittedSize(fit.requested, fit.nominal);
    EXPECT_NEAR(fitted.width(), fit.fitted.width(), 1e-9);
    EXPECT_NEAR(fitted.height(), fit.fitted.height(), 1e-9);

    // The transform scale checked below stays in points, not pixels, even with device scale 2.
    useDeviceScale(2);
    ORVVectorImageRenderer::prepareContextForRequestedSize(fit.requested, fit.nominal);
    EXPECT_NEAR(ORVImageContextStack::currentContext()->worldTransform().m11(), fit.canvasScale, 1e-9);
    EXPECT_NEAR(ORVImageContextStack::currentContext()->worldTransform().m22(), fit.canvasScale, 1e-9);
    fillCanvas(fit.nominal);
    const QImage image = ORVVectorImageRenderer::getImage();
    EXPECT_EQ(image.size(), QSize(static_cast<int>(std::ceil(fit.fitted.width() * 2 - 1e-6)),
                                  static_cast<int>(std::ceil(fit.fitted.height() * 2 - 1e-6))));
    // The canvas covers the fitted size: its last whole pixels are painted.
    const int lastColumn = static_cast<int>(std::floor(fit.fitted.width() * 2)) - 1;
    const int lastRow = static_cast<int>(std::floor(fit.fitted.height() * 2)) - 1;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(lastColumn, lastRow)), 255);
}

// The fourth case has equal aspect ratios, so width and height limit equally, and the expected
// scale is exactly 1. In the fifth case, a box larger than the drawing scales it up to 100 / 48
// rather than capping it at its nominal size.
INSTANTIATE_TEST_SUITE_P(
    TheNumbersOfTheDesign, FitRule,
    testing::Values(FitCase{{24, 24}, {24, 24}, {24, 24}, 0.5},              // nominal size
                    FitCase{{24, 24}, {40, 30}, {30, 30}, 0.625},            // box wider than the drawing
                    FitCase{{23, 20}, {20, 20}, {20, 20 / 1.15}, 20.0 / 46}, // box taller than the drawing
                    FitCase{{12, 7}, {24, 14}, {24, 14}, 1},                 // equal ratios: width branch
                    FitCase{{24, 24}, {100, 100}, {100, 100}, 100.0 / 48},   // a box to fill, not a cap
                    FitCase{{27, 16}, {27, 16}, {27, 16}, 0.5}));

TEST(VectorImageRenderer, FractionalPixelSizesRoundUpAtEveryDeviceScale) {
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        useDeviceScale(scale);
        ORVVectorImageRenderer::prepareContextForRequestedSize({20, 20}, {23, 20});
        const QImage image = ORVVectorImageRenderer::getImage();
        EXPECT_EQ(image.devicePixelRatio(), scale);
        EXPECT_EQ(image.width(), static_cast<int>(20 * scale));
        // A 23x20 drawing fitted into 20x20 is 20 × 20 / 23 ≈ 17.39 points high. At scale 3 that
        // is 52.17 pixels, rounded up to 53.
        EXPECT_EQ(image.height(), static_cast<int>(std::ceil(20 / 1.15 * scale)));
    }
}

TEST(VectorImageRenderer, TransparentWhereNothingIsDrawn) {
    useDeviceScale(2);
    const QImage image = renderedSquare(Qt::red);
    EXPECT_EQ(pixelAt(image, {1, 1}).alpha(), 0);
    EXPECT_EQ(pixelAt(image, {9, 9}).alpha(), 0);
    EXPECT_EQ(pixelAt(image, {5, 5}), QColor(Qt::red));
}

TEST(VectorImageRenderer, AFreshContextFillsInOpaqueBlackAndAMissingColourKeepsTheLastOne) {
    useDeviceScale(2);
    EXPECT_EQ(pixelAt(renderedSquare(QColor()), {5, 5}), QColor(Qt::black));

    ORVVectorImageRenderer::prepareContextForRequestedSize({10, 10}, {10, 10});
    ORVCanvas::setFillColor(Qt::blue);
    // An invalid colour leaves the previous fill colour in place, so the square is expected in
    // blue.
    ORVCanvas::setFillColor(QColor());
    ORVCanvas::fillPath(ORVBezierPath::polygon({{4, 4}, {16, 4}, {16, 16}, {4, 16}}));
    EXPECT_EQ(pixelAt(ORVVectorImageRenderer::getImage(), {5, 5}), QColor(Qt::blue));
}

TEST(VectorImageRenderer, TwoRequestsGiveIndependentImages) {
    useDeviceScale(2);
    ORVVectorImageRenderer::prepareContextForRequestedSize({10, 10}, {10, 10});
    ORVCanvas::setFillColor(Qt::green);
    // The translation and the green fill belong only to this context. Nothing is filled here, so
    // its image must stay empty.
    ORVImageContextStack::currentContext()->translate(6, 0);
    const QImage first = ORVVectorImageRenderer::getImage();

    // A new request must start with the default black fill, not the green set in the context just
    // taken off the stack.
    const QImage second = renderedSquare(QColor());
    EXPECT_TRUE(isFullyTransparent(first));
    EXPECT_EQ(pixelAt(second, {5, 5}), QColor(Qt::black));
    EXPECT_EQ(pixelAt(second, {1, 5}).alpha(), 0);
}

TEST(VectorImageRenderer, GetImageWithoutAnOpenContextGivesNoImage) {
    EXPECT_TRUE(ORVVectorImageRenderer::getImage().isNull());
    EXPECT_EQ(ORVImageContextStack::depth(), 0);
}

TEST(VectorImageRenderer, ContextsNestAndTheNewestIsCurrent) {
    useDeviceScale(2);
    // The outer context stays open while `renderedSquare` pushes and takes off its own context.
    // The red fill must still apply to the outer context afterwards.
    ORVVectorImageRenderer::prepareContextForRequestedSize({30, 10}, {30, 10});
    ORVCanvas::setFillColor(Qt::red);
    const QImage inner = renderedSquare(Qt::blue);
    ORVCanvas::fillPath(ORVBezierPath::polygon({{0, 0}, {60, 0}, {60, 20}, {0, 20}}));
    const QImage outer = ORVVectorImageRenderer::getImage();

    EXPECT_EQ(inner.size(), QSize(20, 20));
    // The outer image is 30x10 points at scale 2, so 60x20 pixels. Both `getImage` calls together
    // leave the stack empty.
    EXPECT_EQ(outer.size(), QSize(60, 20));
    EXPECT_EQ(pixelAt(outer, {15, 5}), QColor(Qt::red));
    EXPECT_EQ(ORVImageContextStack::depth(), 0);
}

TEST(VectorImageRenderer, ASizeWithoutPixelsGivesNoImageAndKeepsTheStackBalanced) {
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const qreal infinity = std::numeric_limits<qreal>::infinity();
    // This outer context is opened first, so a context left behind by any invalid size would show
    // up as a depth above 1.
    ORVVectorImageRenderer::prepareContextForRequestedSize({10, 10}, {10, 10});
    for (const QSizeF& requested :
         {QSizeF(0, 0), QSizeF(-4, 10), QSizeF(nan, 10), QSizeF(infinity, infinity)}) {
        // Each invalid size is still expected to push a context, which the following `getImage`
        // takes off while returning a null image.
        ORVVectorImageRenderer::prepareContextForRequestedSize(requested, {12, 7});
        ORVCanvas::fillPath(ORVBezierPath::polygon({{0, 0}, {24, 0}, {24, 14}}));
        EXPECT_TRUE(ORVVectorImageRenderer::getImage().isNull());
        EXPECT_EQ(ORVImageContextStack::depth(), 1);
    }
    // The outer context survives the failed requests and still yields a real image.
    EXPECT_FALSE(ORVVectorImageRenderer::getImage().isNull());
}

TEST(VectorImageRenderer, OneDrawingFunctionGivesAPicturePerBrandRoleAndPerChoice) {
    installBrand(1);
    useDeviceScale(2);
    const DistinctBrand brand(1);
    // `fillSquare` sets no colour, so the fill is expected to come from the named role on the
    // installed delegate.
    const QImage icon =
        ORVVectorImageRenderer::imageDrawnBy({10, 10}, fillSquare, &OrvantaLibraryDelegate::primaryIconColor);
    const QImage button = ORVVectorImageRenderer::imageDrawnBy({10, 10}, fillSquare,
                                                               &OrvantaLibraryDelegate::primaryButtonColor);
    EXPECT_EQ(icon.size(), QSize(20, 20));
    EXPECT_TRUE(sameColour(pixelAt(icon, {5, 5}), brand.primaryIconColor()));
    EXPECT_TRUE(sameColour(pixelAt(button, {5, 5}), brand.primaryButtonColor()));

    // With a bool, the flag is passed through to the drawing function, which picks red or blue
    // from it.
    EXPECT_EQ(pixelAt(ORVVectorImageRenderer::imageDrawnBy({10, 10}, fillSquareChosen, true), {5, 5}),
              QColor(Qt::red));
    EXPECT_EQ(pixelAt(ORVVectorImageRenderer::imageDrawnBy({10, 10}, fillSquareChosen, false), {5, 5}),
              QColor(Qt::blue));
}
