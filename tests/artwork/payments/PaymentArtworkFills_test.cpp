// Each picture drawn onto a recording device at one pixel per canvas unit: its fills, in order,
// against the design's tables (colour, closed figures, bounds within half a unit), its card
// faces' gradients, and its transparency layers.
#include "PaymentArtworkTesting.h"

#include "artwork/icons/ORVCanvas.h"
#include "artwork/payments/ORVAddCardsImage.h"
#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVPayPalLogoWithText.h"
#include "artwork/payments/ORVStripeLogo.h"
#include "artwork/payments/ORVTeaserCard.h"
#include "artwork/payments/ORVTeaserCardTwo.h"
#include "support/RecordingPaintDevice.h"

#include <QGradient>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace paymentartwork;
using testsupport::RecordingPaintDevice;

namespace {

// Each edge of a recorded fill's bounds may differ from the design by up to this many canvas
// units, so an expected left edge of 103.3 accepts anything from 102.8 to 103.8.
constexpr qreal kBoundsTolerance = 0.5;
// Channels are compared on the 0 to 1 scale, so this allows about one and a half 8-bit steps: an
// expected 0.11 (28.05 of 255) accepts stored values 27, 28 and 29 but not 30.
constexpr qreal kColourTolerance = 1.5 / 255;

// Takes the four edges rather than an origin and a size, so the design's extents can be copied as
// they are; box(4, 4, 396, 48) is 392 wide and 44 high.
QRectF box(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

/// One expected fill.
struct Row {
    // The kind picks the branch of expectRow, and each branch reads only its own fields: Solid
    // reads colour, figures, bounds and rule; Linear reads stops, from and to; Radial reads stops,
    // from and radius; Layer reads colour.
    enum Kind { Solid, Linear, Radial, Layer } kind = Solid;
    QColor colour;
    // The number of closed subpaths the recorded path must have. A letter with a counter, such as
    // an a, has 2.
    int figures = 1;
    QRectF bounds; // empty: not given by the design
    QGradientStops stops;
    QPointF from; // linear start, or radial centre
    QPointF to;   // linear end
    qreal radius = 0;
    // Left at winding for every row except the Stripe badge's body, which sets odd-even.
    Qt::FillRule rule = Qt::WindingFill;
};

// Leaving the bounds out gives an empty rectangle, and expectRow then skips the bounds check for
// that row.
Row solid(const QColor& colour, int figures, const QRectF& bounds = {}) {
    Row row;
    row.colour = colour;
    row.figures = figures;
    row.bounds = bounds;
    return row;
}

Row linear(const QGradientStops& stops, const QPointF& from, const QPointF& to) {
    Row row;
    row.kind = Row::Linear;
    row.stops = stops;
    row.from = from;
    row.to = to;
    return row;
}

// The centre goes into from because expectRow checks both the gradient's centre and its focal
// point against it.
Row radial(const QGradientStops& stops, const QPointF& centre, qreal radius) {
    Row row;
    row.kind = Row::Radial;
    row.stops = stops;
    row.from = centre;
    row.radius = radius;
    return row;
}

// For a layer, the colour is the strongest pixel expected inside the layer's own image, before the
// layer's opacity is applied.
Row layer(const QColor& colour) {
    Row row;
    row.kind = Row::Layer;
    row.colour = colour;
    return row;
}

// Alpha is compared as well, so a half-transparent white does not match opaque white.
bool sameColour(const QColor& actual, const QColor& expected) {
    return std::abs(actual.redF() - expected.redF()) <= kColourTolerance &&
           std::abs(actual.greenF() - expected.greenF()) <= kColourTolerance &&
           std::abs(actual.blueF() - expected.blueF()) <= kColourTolerance &&
           std::abs(actual.alphaF() - expected.alphaF()) <= kColourTolerance;
}

// Gradient end points must match to within a hundredth of a canvas unit on each axis, after they
// are mapped into canvas units.
bool samePoint(const QPointF& actual, const QPointF& expected) {
    return std::abs(actual.x() - expected.x()) < 0.01 && std::abs(actual.y() - expected.y()) < 0.01;
}

// Two decimals per edge, used only in failure messages, for example (103.30, 23.30)-(148.40,
// 75.70).
std::string text(const QRectF& rect) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(rect.left(), 0, 'f', 2)
        .arg(rect.top(), 0, 'f', 2)
        .arg(rect.right(), 0, 'f', 2)
        .arg(rect.bottom(), 0, 'f', 2)
        .toStdString();
}

// Returns an AssertionResult so a failure names the first stop that differs. Stops are compared
// pairwise in order, with positions within 1e-6 and colours within kColourTolerance.
testing::AssertionResult sameStops(const QGradientStops& actual, const QGradientStops& expected) {
    // The counts are checked first so that indexing expected in the loop below stays in range.
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure() << actual.size() << " stops, expected " << expected.size();
    }
    for (int index = 0; index < actual.size(); ++index) {
        if (std::abs(actual[index].first - expected[index].first) > 1e-6 ||
            !sameColour(actual[index].second, expected[index].second)) {
            return testing::AssertionFailure() << "stop " << index << " differs";
        }
    }
    return testing::AssertionSuccess();
}

// The most opaque pixel of a composited layer, not premultiplied.
QColor strongestPixel(const QImage& image) {
    // Converting to non-premultiplied ARGB32 makes pixelColor give the straight colour, which can
    // be compared with the design's colour even where alpha is low.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    // Starts fully transparent, so an empty or clear image gives alpha 0. Because the comparison
    // is strictly greater, ties keep the first such pixel in row-major order.
    QColor strongest(0, 0, 0, 0);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            if (pixel.alpha() > strongest.alpha()) {
                strongest = pixel;
            }
        }
    }
    return strongest;
}

// An ASSERT here returns from this helper only. A fill of the wrong kind stops the checks on that
// one fill, and the loop in expectFills goes on to the next row.
void expectRow(const RecordingPaintDevice::Fill& fill, const Row& row, int index) {
    // Numbered from 1 in messages, so fill 1 is the first thing drawn.
    SCOPED_TRACE(testing::Message() << "fill " << index + 1);
    switch (row.kind) {
    case Row::Solid: {
        // The recorder keeps an image only for a composited layer, so a solid row must have none.
        ASSERT_TRUE(fill.image.isNull()) << "a layer where a fill was expected";
        EXPECT_TRUE(sameColour(fill.colour(), row.colour))
            << fill.colour().name(QColor::HexArgb).toStdString() << " for "
            << row.colour.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(fill.figures(), row.figures);
        EXPECT_EQ(fill.fillRule, row.rule);
        // Exactly 1: a solid drawn while an alpha set for an earlier layer is still in force fails
        // here.
        EXPECT_EQ(fill.opacity, 1);
        if (!row.bounds.isEmpty()) {
            // Each of the four edges is checked on its own against kBoundsTolerance.
            const QRectF bounds = fill.bounds();
            EXPECT_TRUE(std::abs(bounds.left() - row.bounds.left()) <= kBoundsTolerance &&
                        std::abs(bounds.top() - row.bounds.top()) <= kBoundsTolerance &&
                        std::abs(bounds.right() - row.bounds.right()) <= kBoundsTolerance &&
                        std::abs(bounds.bottom() - row.bounds.bottom()) <= kBoundsTolerance)
                << text(bounds) << " for " << text(row.bounds);
        }
        break;
    }
    case Row::Linear: {
        ASSERT_EQ(fill.brush.style(), Qt::LinearGradientPattern);
        // The cast relies on the gradient style asserted on the line above.
        const auto* gradient = static_cast<const QLinearGradient*>(fill.brush.gradient());
        EXPECT_TRUE(sameStops(gradient->stops(), row.stops));
        EXPECT_EQ(gradient->spread(), QGradient::PadSpread);
        // Gradient coordinates are in the brush's own space. Mapping them through the fill's
        // transform, which record has already brought back to canvas units, gives canvas
        // positions.
        EXPECT_TRUE(samePoint(fill.transform.map(gradient->start()), row.from));
        EXPECT_TRUE(samePoint(fill.transform.map(gradient->finalStop()), row.to));
        EXPECT_TRUE(fill.clipped) << "the face is clipped to its card";
        break;
    }
    case Row::Radial: {
        ASSERT_EQ(fill.brush.style(), Qt::RadialGradientPattern);
        const auto* gradient = static_cast<const QRadialGradient*>(fill.brush.gradient());
        EXPECT_TRUE(sameStops(gradient->stops(), row.stops));
        EXPECT_EQ(gradient->spread(), QGradient::PadSpread);
        EXPECT_TRUE(samePoint(fill.transform.map(gradient->center()), row.from));
        // Together with the zero focal radius below, this requires a plain radial gradient that
        // starts at radius 0 at its centre.
        EXPECT_TRUE(samePoint(fill.transform.map(gradient->focalPoint()), row.from))
            << "from radius 0 at the centre";
        EXPECT_NEAR(gradient->focalRadius(), 0, 1e-9);
        EXPECT_NEAR(gradient->radius(), row.radius, 0.01);
        EXPECT_TRUE(fill.clipped);
        break;
    }
    case Row::Layer: {
        ASSERT_FALSE(fill.image.isNull()) << "a fill where a layer was expected";
        // Exactly 0.5, with no tolerance.
        EXPECT_EQ(fill.opacity, 0.5) << "the layer is composited at the alpha set before it";
        EXPECT_FALSE(fill.clipped);
        const QColor strongest = strongestPixel(fill.image);
        // The colour gets 3 of 255 per channel, wider than kColourTolerance, to allow for rounding
        // when the layer is rasterised. Alpha is checked separately, within 2 of 255.
        EXPECT_TRUE(std::abs(strongest.redF() - row.colour.redF()) < 3.0 / 255 &&
                    std::abs(strongest.greenF() - row.colour.greenF()) < 3.0 / 255 &&
                    std::abs(strongest.blueF() - row.colour.blueF()) < 3.0 / 255)
            << strongest.name().toStdString();
        EXPECT_NEAR(strongest.alphaF(), row.colour.alphaF(), 2.0 / 255);
        break;
    }
    }
}

using Drawing = void (*)();

// Recorded at this many device pixels per canvas unit, so that hairlines cover whole pixels;
// the recorded paths and transforms are brought back to canvas units.
constexpr qreal kPixelsPerUnit = 8;

// The canvas is twice the nominal size, and each canvas unit is kPixelsPerUnit device pixels. A
// nominal 40x24 picture therefore becomes 80x48 canvas units on a 640x384 device.
QList<RecordingPaintDevice::Fill> record(Drawing draw, const QSizeF& nominal) {
    RecordingPaintDevice device((nominal * 2 * kPixelsPerUnit).toSize());
    QPainter painter(&device);
    // Scaling the painter lets the drawing code work in canvas units while each unit covers 8
    // device pixels.
    painter.scale(kPixelsPerUnit, kPixelsPerUnit);
    {
        // draw takes no painter, so the context made here is how it reaches this one. The inner
        // block closes the context before painter.end().
        ORVCanvas::CallerContext context(&painter);
        draw();
    }
    painter.end();
    // This is the inverse of the painter's scale. A recorded path edge at device x 824 comes back
    // as canvas x 103.
    const QTransform toCanvas = QTransform::fromScale(1 / kPixelsPerUnit, 1 / kPixelsPerUnit);
    QList<RecordingPaintDevice::Fill> fills = device.fills();
    for (RecordingPaintDevice::Fill& fill : fills) {
        fill.path = toCanvas.map(fill.path);
        fill.clip = toCanvas.map(fill.clip);
        // Qt composes left to right, so a point first goes through the recorded transform and is
        // then divided by 8.
        fill.transform = fill.transform * toCanvas;
    }
    return fills;
}

// The fill count is asserted first, so a missing or extra fill fails once and the row loop never
// indexes past either list.
void expectFills(Drawing draw, const QSizeF& nominal, const QList<Row>& rows) {
    const QList<RecordingPaintDevice::Fill> fills = record(draw, nominal);
    ASSERT_EQ(fills.size(), rows.size());
    for (int index = 0; index < rows.size(); ++index) {
        expectRow(fills[index], rows[index], index);
    }
}

// The palette of the payment pictures.
const QColor kWhite = rgba(1, 1, 1);
const QColor kHalfWhite = rgba(1, 1, 1, 0.5);
const QColor kDarkBlue = rgba(0.11, 0.163, 0.426);
const QColor kLightBlue = rgba(0.1, 0.533, 0.806);
const QColor kDeepestBlue = rgba(0.101, 0.123, 0.322);
const QColor kCardBlue = rgba(0.15, 0.386, 0.682);
// At half alpha inside its layer, and composited at opacity 0.5, this border reaches 0.25 alpha on
// screen; the ring test below checks that.
const QColor kBorderBlue = rgba(0.159, 0.324, 0.533, 0.5);
const QColor kLightGrey = rgba(0.77, 0.774, 0.774);
const QColor kVisaBlue = rgba(0.12, 0.142, 0.462);
const QColor kGold = rgba(0.957, 0.528, 0.095);
const QColor kBorderGrey = rgba(0.243, 0.243, 0.243, 0.5);
const QColor kMidGrey = rgba(0.496, 0.496, 0.496);
// The only palette colour at 0.7 alpha.
const QColor kPaleGrey = rgba(0.581, 0.577, 0.577, 0.7);
const QColor kPaleBlue = rgba(0.564, 0.741, 0.863);
const QColor kDarkRed = rgba(0.502, 0.054, 0.091);
const QColor kRed = rgba(0.741, 0.037, 0.115);
const QColor kOrange = rgba(0.925, 0.315, 0.106);
const QColor kNavy = rgba(0.097, 0.082, 0.299);

// Three stops at 0, 0.5 and 1, ending in the card blue used for the American Express letters.
const QGradientStops kBlueStops{
    {0, rgba(0.562, 0.791, 0.94)}, {0.5, rgba(0.11, 0.581, 0.843)}, {1, kCardBlue}};
const QGradientStops kLightStops{{0, kWhite}, {1, kLightGrey}};
const QGradientStops kDarkStops{{0, rgba(0.488, 0.496, 0.509)}, {1, rgba(0.166, 0.166, 0.169)}};

// The MasterCard letters' figures in their drawing order t, e, C, a, s, d, M, r, a, r.
const int kMasterCardFigures[] = {1, 2, 1, 2, 1, 2, 1, 1, 2, 1};

/// The rows of one of the two teaser pictures, from its own numbers.
struct TeaserNumbers {
    // The end points of the three linear faces, in canvas units, and the centre and radius of the
    // MasterCard face's radial gradient.
    QPointF amexFrom, amexTo, visaFrom, visaTo, masterCardCentre;
    qreal masterCardRadius;
    QPointF payPalFrom, payPalTo;
    // Bounds of the two American Express words, each drawn first in card blue and then in white.
    QRectF american, americanWhite, express, expressWhite;
    // One box per Visa fill, in drawing order. Indices 0 to 3 are white, 4 to 7 are Visa blue and
    // 8 is gold.
    QRectF visa[9];
    QRectF backing, leftCircle;
    QRectF shadows[10]; // drawing order
    QRectF letters[10]; // drawing order
    // One box per PayPal fill after the face and its two frame fills, in drawing order.
    QRectF payPal[9];
};

// Both teaser pictures draw the same faces in the same order (American Express, Visa, MasterCard,
// PayPal) and differ only in geometry. One list is built from the numbers: 11 + 9 + 9 + 10 + 10 +
// 3 + 9 = 61 rows.
QList<Row> teaserRows(const TeaserNumbers& n) {
    QList<Row> rows{
        linear(kBlueStops, n.amexFrom, n.amexTo),
        layer(kBorderBlue),
        solid(kHalfWhite, 1),
        solid(kHalfWhite, 1),
        solid(kCardBlue, 9, n.american),
        solid(kWhite, 9, n.americanWhite),
        solid(kCardBlue, 10, n.express),
        solid(kWhite, 10, n.expressWhite),
        linear(kLightStops, n.visaFrom, n.visaTo),
        solid(kLightGrey, 2),
        solid(kWhite, 1),
    };
    // The number of figures in each Visa fill, indexed like TeaserNumbers::visa.
    const int visaFigures[] = {1, 1, 2, 1, 1, 1, 2, 1, 1};
    for (int index = 0; index < 9; ++index) {
        // Index 8 takes gold, 0 to 3 white, and the rest Visa blue; index 5 therefore gives a
        // one-figure Visa-blue row bounded by n.visa[5].
        rows << solid(index == 8 ? kGold : index < 4 ? kWhite : kVisaBlue, visaFigures[index], n.visa[index]);
    }
    // Of the MasterCard solids, only the backing and the left circle carry bounds; the rest check
    // only colour, figure count, rule and opacity.
    rows << radial(kDarkStops, n.masterCardCentre, n.masterCardRadius) << layer(kBorderGrey)
         << solid(kMidGrey, 1) << solid(kPaleGrey, 1) << solid(kPaleBlue, 1, n.backing)
         << solid(kDarkRed, 1, n.leftCircle) << solid(kOrange, 1) << solid(kGold, 1) << solid(kRed, 1);
    // Each navy shadow row shares its letter's figure count with the white letter row that follows
    // the whole set of shadows.
    for (int index = 0; index < 10; ++index) {
        rows << solid(kNavy, kMasterCardFigures[index], n.shadows[index]);
    }
    for (int index = 0; index < 10; ++index) {
        rows << solid(kWhite, kMasterCardFigures[index], n.letters[index]);
    }
    rows << linear(kLightStops, n.payPalFrom, n.payPalTo) << solid(kLightGrey, 2) << solid(kWhite, 1);
    // Colours for the nine PayPal fills, in drawing order.
    const QColor payPalColours[] = {kDarkBlue, kLightBlue, kDarkBlue,  kDarkBlue,   kLightBlue,
                                    kDarkBlue, kLightBlue, kLightBlue, kDeepestBlue};
    const int payPalFigures[] = {1, 2, 2, 2, 2, 1, 1, 1, 1};
    for (int index = 0; index < 9; ++index) {
        rows << solid(payPalColours[index], payPalFigures[index], n.payPal[index]);
    }
    return rows;
}

} // namespace

// Nine solid fills and nothing else: no gradients, layers or clips.
TEST(PaymentArtworkFills, ThePayPalLogo) {
    expectFills(&ORVPayPalLogoWithText::drawCanvas1, ORVPayPalLogoWithText::imageSize(),
                {solid(kDarkBlue, 1, box(0, 0, 67.0, 78.2)),
                 solid(kLightBlue, 2, box(236.8, 23.3, 281.9, 75.7)),
                 solid(kDarkBlue, 2, box(103.3, 23.3, 148.4, 75.7)),
                 solid(kDarkBlue, 2, box(145.8, 39.9, 189.7, 76.6)),
                 solid(kLightBlue, 2, box(279.3, 39.9, 323.2, 76.6)),
                 solid(kDarkBlue, 1, box(194.0, 40.8, 237.4, 88.2)),
                 solid(kLightBlue, 1, box(324.6, 23.4, 344.0, 75.8)),
                 solid(kLightBlue, 1, box(17.8, 22.4, 74.0, 88.1)),
                 solid(kDeepestBlue, 1, box(23.1, 19.7, 66.6, 52.3))});
}

// Three frame fills come first: a charcoal 400x52 ground, a white one inset by 4 and a charcoal
// one inset by 6. That leaves a 2-unit white line. The 23 letter rows follow.
TEST(PaymentArtworkFills, TheBraintreeBadge) {
    const QColor charcoal = rgba(0.185, 0.178, 0.199);
    QList<Row> rows{solid(charcoal, 1, box(0, 0, 400, 52)), solid(kWhite, 1, box(4, 4, 396, 48)),
                    solid(charcoal, 1, box(6, 6, 394, 46))};
    const QList<QPair<int, QRectF>> letters{
        {3, box(27.9, 18.7, 41.1, 34.6)},   {1, box(43.9, 22.5, 56.7, 34.5)},
        {2, box(59.5, 22.5, 71.7, 34.9)},   {2, box(75.2, 17.0, 86.6, 34.6)},
        {1, box(89.2, 22.6, 103.3, 34.6)},  {1, box(105.3, 18.7, 118.0, 35.0)},
        {1, box(120.8, 22.5, 133.6, 34.5)}, {2, box(136.4, 22.6, 148.6, 35.0)},
        {2, box(151.8, 22.6, 164.0, 35.0)}, {1, box(186.3, 21.5, 195.4, 35.0)},
        {2, box(198.8, 25.1, 208.3, 35.0)}, {1, box(211.5, 25.2, 220.9, 35.0)},
        {1, box(223.6, 25.4, 234.2, 35.0)}, {1, box(237.0, 25.2, 246.9, 34.8)},
        {2, box(250.0, 25.1, 259.5, 35.0)}, {2, box(275.1, 21.9, 285.5, 34.7)},
        {2, box(288.6, 25.0, 298.2, 35.0)}, {1, box(300.1, 25.4, 311.5, 38.9)},
        {1, box(312.9, 25.0, 324.7, 34.6)}, {2, box(326.8, 25.1, 336.3, 35.0)},
        {1, box(339.0, 25.1, 349.7, 34.7)}, {1, box(351.9, 21.9, 362.1, 35.0)},
        {1, box(365.8, 25.1, 374.3, 35.0)},
    };
    // Each pair gives a letter's figure count and bounds, and each becomes a white solid row.
    for (const auto& [figures, bounds] : letters) {
        rows << solid(kWhite, figures, bounds);
    }
    expectFills(&ORVBTLogo::drawCanvas1, ORVBTLogo::imageSize(), rows);
}

TEST(PaymentArtworkFills, TheBraintreeIsDotIsItsSecondFigureRunningLikeTheStem) {
    // Index 6 is the fourth letter row, after the three frame fills; that row expects 2 figures
    // and reaches up to 17.0.
    const RecordingPaintDevice::Fill i = record(&ORVBTLogo::drawCanvas1, ORVBTLogo::imageSize()).at(6);
    const QList<QPolygonF> figures = i.path.toSubpathPolygons();
    ASSERT_EQ(figures.size(), 2);
    // y grows downwards, so a dot whose bottom is above the stem's top has the smaller value.
    EXPECT_LT(figures[1].boundingRect().bottom(), figures[0].boundingRect().top())
        << "the dot stands above the stem";
    // Sums x_i*y_(i+1) - x_(i+1)*y_i over consecutive vertices; the sign of the sum tells which
    // way round the polygon runs.
    const auto area = [](const QPolygonF& polygon) {
        qreal sum = 0;
        for (int index = 0; index + 1 < polygon.size(); ++index) {
            sum += polygon[index].x() * polygon[index + 1].y() - polygon[index + 1].x() * polygon[index].y();
        }
        return sum;
    };
    // The product is positive only when both sums have the same sign.
    EXPECT_GT(area(figures[0]) * area(figures[1]), 0) << "both run the same way round";
}

TEST(PaymentArtworkFills, TheStripeBadge) {
    // The black body is inset by about 1.72 on every side of the 212x52 canvas.
    Row body = solid(rgba(0, 0, 0), 1, box(1.72, 1.73, 210.28, 50.27));
    // The only row in this file that expects odd-even filling.
    body.rule = Qt::OddEvenFill;
    QList<Row> rows{body, solid(kWhite, 2, box(0, 0, 212, 52))};
    const QList<QPair<int, QRectF>> letters{
        {2, box(20.81, 18.07, 30.57, 32.95)},   {2, box(31.63, 22.32, 41.38, 33.17)},
        {1, box(42.53, 22.39, 57.19, 32.97)},   {2, box(58.32, 22.32, 67.54, 33.17)},
        {1, box(69.84, 22.32, 76.08, 32.95)},   {2, box(77.11, 22.32, 86.33, 33.17)},
        {2, box(88.12, 17.38, 97.62, 33.17)},   {2, box(105.26, 17.38, 114.67, 33.08)},
        {1, box(115.86, 22.39, 125.81, 36.88)}, {1, box(132.45, 20.54, 142.63, 34.91)},
        {1, box(142.98, 16.84, 152.06, 34.91)}, {1, box(153.44, 20.62, 160.77, 34.64)},
        {2, box(168.88, 20.54, 180.95, 39.82)}, {2, box(182.77, 20.54, 194.44, 34.91)},
    };
    for (const auto& [figures, bounds] : letters) {
        rows << solid(kWhite, figures, bounds);
    }
    // The i: its stem, then its dot turned about (164.65, 16.65).
    rows << solid(kWhite, 1, box(162.45, 20.82, 166.85, 34.67))
         << solid(kWhite, 1, box(162.35, 14.30, 166.95, 19.0));
    // The dot is the last fill, so the row count and the .last() below both depend on it staying
    // last.
    expectFills(&ORVStripeLogo::drawImage, ORVStripeLogo::imageSize(), rows);

    const RecordingPaintDevice::Fill dot =
        record(&ORVStripeLogo::drawImage, ORVStripeLogo::imageSize()).last();
    // For a rotation by θ, m11 is k·cosθ and m12 is k·sinθ. The 1/8 scale added by record
    // multiplies both equally, so atan2 still gives θ, here expected as -6.55 degrees within 0.01.
    EXPECT_NEAR(std::atan2(dot.transform.m12(), dot.transform.m11()) * 180 / M_PI, -6.55, 0.01);
}

// The same sequence of colours and kinds as teaserRows, 61 rows in all, but with bounds on every
// solid, so it is written out in full.
TEST(PaymentArtworkFills, TheAddCardsFan) {
    QList<Row> rows{
        // American Express.
        linear(kBlueStops, {29.21, 18.82}, {11.83, 36.2}),
        layer(kBorderBlue),
        solid(kHalfWhite, 1, box(13.6, 7.8, 40.4, 34.3)),
        solid(kHalfWhite, 1, box(0.0, 21.3, 26.8, 47.9)),
        solid(kCardBlue, 9, box(9.6, 15.2, 32.4, 36.3)),
        solid(kWhite, 9, box(9.6, 15.2, 32.4, 36.4)),
        solid(kCardBlue, 10, box(10.1, 22.1, 29.5, 41.0)),
        solid(kWhite, 10, box(10.0, 22.1, 29.5, 41.1)),
        // Visa.
        linear(kLightStops, {43.71, 17.24}, {21.8, 23.11}),
        solid(kLightGrey, 2, box(17.3, 0.0, 48.0, 40.3)),
        solid(kWhite, 1, box(17.4, 4.9, 28.7, 40.3)),
        solid(kWhite, 1, box(27.3, 16.0, 37.6, 19.4)),
        solid(kWhite, 1, box(28.7, 20.1, 39.5, 27.1)),
        solid(kWhite, 2, box(30.2, 27.6, 41.2, 36.7)),
        solid(kWhite, 1, box(25.7, 3.5, 36.6, 15.0)),
        solid(kVisaBlue, 1, box(27.4, 16.0, 37.6, 19.4)),
        solid(kVisaBlue, 1, box(28.8, 20.0, 39.4, 27.1)),
        solid(kVisaBlue, 2, box(30.3, 27.6, 41.2, 36.6)),
        solid(kVisaBlue, 1, box(25.7, 6.4, 36.7, 15.0)),
        solid(kGold, 1, box(30.3, 3.4, 34.8, 10.9)),
        // MasterCard.
        radial(kDarkStops, {23.96, 36.45}, 51.11),
        layer(kBorderGrey),
        solid(kMidGrey, 1, box(32.1, 0.1, 43.3, 35.5)),
        solid(kPaleGrey, 1, box(51.3, 4.9, 62.5, 40.3)),
        solid(kPaleBlue, 1, box(39.2, 8.7, 55.3, 31.3)),
        solid(kDarkRed, 1, box(39.1, 17.6, 52.8, 31.3)),
        solid(rgba(0.925, 0.315, 0.106), 1, box(41.5, 8.7, 55.2, 22.4)),
        solid(kGold, 1, box(41.6, 8.7, 55.3, 22.4)),
        solid(kRed, 1, box(39.1, 17.6, 52.8, 31.3)),
    };
    // The letters in drawing order t, e, C, a, s, d, M, r, a, r; each shadow about 0.2 right and
    // down of its letter.
    const QRectF letters[] = {box(45.0, 21.5, 48.3, 23.5), box(46.0, 19.6, 49.0, 22.1),
                              box(46.4, 15.2, 49.9, 18.2), box(44.4, 24.9, 47.6, 27.7),
                              box(45.1, 22.8, 47.8, 25.6), box(48.2, 9.1, 51.6, 12.5),
                              box(42.9, 26.5, 46.9, 30.9), box(46.3, 17.6, 49.2, 20.1),
                              box(47.5, 13.5, 50.7, 16.2), box(48.0, 11.6, 50.8, 14.2)};
    // Each navy shadow is its letter's box moved 0.2 right and 0.2 down.
    for (int index = 0; index < 10; ++index) {
        rows << solid(kNavy, kMasterCardFigures[index], letters[index].translated(0.2, 0.2));
    }
    for (int index = 0; index < 10; ++index) {
        rows << solid(kWhite, kMasterCardFigures[index], letters[index]);
    }
    // PayPal.
    rows << linear(kLightStops, {51.74, 19.77}, {67.78, 35.81})
         << solid(kLightGrey, 2, box(39.6, 7.7, 80.0, 48.0)) << solid(kWhite, 1, box(53.2, 21.2, 79.9, 48.0))
         << solid(kDarkBlue, 1, box(47.3, 32.2, 52.4, 40.4))
         << solid(kLightBlue, 2, box(63.0, 20.2, 66.7, 25.8))
         << solid(kDarkBlue, 2, box(54.9, 28.4, 58.5, 33.9))
         << solid(kDarkBlue, 2, box(58.6, 26.6, 62.3, 30.9))
         << solid(kLightBlue, 2, box(66.8, 18.4, 70.5, 22.7))
         << solid(kDarkBlue, 1, box(61.0, 23.7, 64.4, 29.1))
         << solid(kLightBlue, 1, box(68.3, 16.0, 71.7, 20.4))
         << solid(kDarkBlue, 1, box(47.5, 32.2, 52.6, 40.4))
         << solid(kLightBlue, 1, box(51.1, 32.6, 54.2, 39.7))
         << solid(kDeepestBlue, 1, box(49.6, 33.0, 52.5, 37.4));
    // The colour of the PayPal frame rows, and of every row, is checked in the order listed here.
    expectFills(&ORVAddCardsImage::drawCanvas1, ORVAddCardsImage::imageSize(), rows);
}

TEST(PaymentArtworkFills, TheTeaserCard) {
    // The values are positional and fill TeaserNumbers in declaration order: six points and a
    // radius, two more points, four word boxes, then the arrays. Reordering the fields silently
    // misassigns them.
    TeaserNumbers n{
        {27.87, 11.7},
        {46.24, 51.11},
        {42.34, 34.03},
        {45.83, 73.9},
        {9.36, 44.27},
        89.63,
        {46.3, 83.76},
        {29.33, 120.14},
        box(13.2, 15.2, 56.8, 42.9),
        box(13.2, 15.4, 56.7, 43.2),
        box(24.4, 22.8, 63.2, 46.9),
        box(24.4, 22.9, 63.2, 47.1),
        {box(36.7, 45.2, 42.6, 62.5), box(43.7, 43.9, 56.4, 61.9), box(56.0, 43.0, 72.3, 60.8),
         box(15.4, 45.8, 36.2, 63.5), box(36.7, 45.0, 42.6, 62.4), box(43.7, 43.8, 56.4, 61.7),
         box(56.0, 42.9, 72.3, 60.7), box(20.5, 45.6, 36.3, 63.3), box(15.5, 46.7, 27.4, 55.6)},
        box(24.0, 66.4, 65.1, 93.2),
        box(24.1, 66.2, 48.6, 91.3),
        {box(38.26, 76.99, 41.36, 82.89), box(40.66, 77.79, 45.06, 83.19), box(47.46, 77.09, 52.26, 83.79),
         box(30.96, 76.99, 35.46, 82.29), box(34.86, 77.19, 38.86, 82.69), box(57.86, 78.59, 63.16, 84.79),
         box(25.16, 75.39, 31.86, 81.99), box(44.76, 77.99, 48.76, 83.29), box(51.26, 78.79, 55.76, 84.09),
         box(55.36, 79.29, 58.76, 84.29)},
        {box(38.6, 76.7, 41.8, 82.6), box(41.0, 77.4, 45.5, 82.8), box(47.9, 77.0, 52.6, 83.5),
         box(31.3, 76.6, 35.8, 81.9), box(35.2, 76.9, 39.3, 82.4), box(58.3, 78.2, 63.6, 84.4),
         box(25.6, 75.0, 32.2, 81.5), box(45.0, 78.0, 48.5, 83.0), box(51.9, 78.5, 56.4, 83.7),
         box(55.7, 78.9, 59.2, 83.9)},
        {box(12.3, 85.7, 25.6, 96.7), box(44.6, 103.7, 53.5, 111.0), box(26.4, 95.1, 35.3, 102.4),
         box(32.8, 100.2, 40.4, 106.8), box(51.0, 108.8, 58.6, 115.4), box(38.2, 102.7, 46.9, 110.0),
         box(56.6, 109.3, 62.6, 116.6), box(14.1, 92.1, 25.3, 99.1), box(17.0, 89.3, 24.8, 94.7)},
    };
    expectFills(&ORVTeaserCard::drawCanvas1, ORVTeaserCard::imageSize(), teaserRows(n));
}

TEST(PaymentArtworkFills, TheSecondTeaserCard) {
    // The same field order as the first teaser card; only the numbers differ.
    TeaserNumbers n{
        {30.56, 5.44},
        {42.07, 48.4},
        {40.05, 28.29},
        {41.84, 69.21},
        {3.84, 32.29},
        92.62,
        {42.14, 68.54},
        {31.51, 108.19},
        box(10.0, 13.4, 58.4, 34.3),
        box(10.0, 13.6, 58.3, 34.5),
        box(21.9, 22.4, 63.4, 41.1),
        box(21.9, 22.6, 63.4, 41.3),
        {box(33.3, 39.6, 40.2, 57.1), box(40.6, 39.0, 54.2, 57.0), box(53.5, 38.5, 70.6, 56.3),
         box(11.9, 39.8, 33.7, 57.5), box(33.3, 39.4, 40.2, 56.9), box(40.7, 38.8, 54.2, 56.7),
         box(53.5, 38.3, 70.6, 56.1), box(17.1, 39.7, 33.7, 57.4), box(11.8, 40.3, 23.9, 49.6)},
        box(21.3, 54.3, 62.9, 79.9),
        box(21.3, 54.0, 46.2, 78.9),
        {box(35.8, 64.4, 38.7, 70.4), box(38.2, 65.2, 42.6, 70.6), box(45.5, 64.4, 50.2, 71.1),
         box(28.1, 64.8, 32.6, 70.1), box(32.1, 64.9, 36.0, 70.3), box(56.2, 65.0, 61.6, 71.4),
         box(21.8, 63.5, 28.7, 70.0), box(42.5, 65.1, 46.4, 70.6), box(49.4, 65.7, 53.9, 71.1),
         box(53.5, 66.0, 56.8, 71.1)},
        {box(36.1, 64.0, 39.0, 70.0), box(38.7, 64.8, 42.9, 70.2), box(45.8, 64.1, 50.5, 70.6),
         box(28.5, 64.4, 32.9, 69.8), box(32.4, 64.6, 36.3, 69.9), box(56.5, 64.6, 61.9, 71.0),
         box(22.4, 63.0, 29.0, 69.6), box(42.7, 65.2, 46.2, 70.3), box(50.0, 65.4, 54.4, 70.7),
         box(53.9, 65.6, 57.4, 70.7)},
        {box(9.5, 75.3, 22.1, 87.1), box(45.4, 88.1, 53.8, 96.0), box(25.2, 82.7, 33.7, 90.5),
         box(31.8, 87.2, 39.5, 93.2), box(52.0, 92.5, 59.8, 98.6), box(38.5, 88.5, 46.8, 96.0),
         box(58.7, 91.6, 63.7, 99.3), box(11.7, 80.7, 22.2, 89.1), box(13.9, 78.8, 21.7, 83.5)},
    };
    expectFills(&ORVTeaserCardTwo::drawCanvas1, ORVTeaserCardTwo::imageSize(), teaserRows(n));
}

TEST(PaymentArtworkFills, ARingInALayerShowsAtAQuarterOverTransparency) {
    // The add-cards fan's first card: its ring composited alone onto a clear ground.
    const RecordingPaintDevice::Fill ring =
        record(&ORVAddCardsImage::drawCanvas1, ORVAddCardsImage::imageSize()).at(1);
    ASSERT_FALSE(ring.image.isNull());
    // A premultiplied transparent ground, so drawImage blends source-over onto nothing, as on a
    // clear screen.
    QImage ground(ring.image.size(), QImage::Format_ARGB32_Premultiplied);
    ground.fill(Qt::transparent);
    QPainter painter(&ground);
    // The layer's recorded opacity (0.5) times its own strongest alpha (0.5) is the expected 0.25.
    painter.setOpacity(ring.opacity);
    painter.drawImage(0, 0, ring.image);
    painter.end();
    const QColor strongest = strongestPixel(ground);
    EXPECT_NEAR(strongest.alphaF(), 0.25, 2.0 / 255);
    // strongestPixel un-premultiplies, so red and blue come back as the border's own 0.159 and
    // 0.533 despite the low alpha.
    EXPECT_NEAR(strongest.redF(), 0.159, 4.0 / 255);
    EXPECT_NEAR(strongest.blueF(), 0.533, 4.0 / 255);
}

// After any clipped gradient face or half-opacity layer, each later plain solid fill must be
// unclipped and fully opaque.
TEST(PaymentArtworkFills, NoClipAlphaOrLayerOutlivesItsSavedState) {
    for (const auto& [draw, nominal] :
         {std::pair<Drawing, QSizeF>{&ORVAddCardsImage::drawCanvas1, ORVAddCardsImage::imageSize()},
          {&ORVTeaserCard::drawCanvas1, ORVTeaserCard::imageSize()},
          {&ORVTeaserCardTwo::drawCanvas1, ORVTeaserCardTwo::imageSize()},
          {&ORVStripeLogo::drawImage, ORVStripeLogo::imageSize()}}) {
        for (const RecordingPaintDevice::Fill& fill : record(draw, nominal)) {
            // Gradient faces and layers are skipped here, because they are expected to be clipped
            // or to carry 0.5 opacity.
            if (fill.brush.style() == Qt::SolidPattern && fill.image.isNull()) {
                EXPECT_FALSE(fill.clipped);
                EXPECT_EQ(fill.opacity, 1);
            }
        }
    }
}
