// The booking animation's frames, drawn into a 240x240 image at scale 1.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVBookingAnimation.h"

#include <QPainter>
#include <QtMath>
#include <cmath>
#include <limits>

using namespace artworktest;

namespace {

constexpr int kSide = 240;
const QPointF kCentre(120, 120);

QImage frame(qreal progress) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ORVBookingAnimation::drawCanvas1WithProgress(progress, &painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of any channel of any pixel, and where it is.
int largestDifference(const QImage& a, const QImage& b, QPoint* where = nullptr) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int difference = std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                             std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (difference > largest) {
                largest = difference;
                if (where != nullptr) {
                    *where = {x, y};
                }
            }
        }
    }
    return largest;
}

// The point of the ring at `degrees` (0 at 3 o'clock, clockwise) and `radius`.
QPointF onRing(qreal degrees, qreal radius = 102) {
    const qreal radians = qDegreesToRadians(degrees);
    return kCentre + QPointF(std::cos(radians), std::sin(radians)) * radius;
}

int alphaAt(const QImage& image, const QPointF& point) {
    return qAlpha(image.pixel(static_cast<int>(point.x()), static_cast<int>(point.y())));
}

// A point on the wall of the taxi's body at the left, 10 units below its centre.
const QPointF kTaxiWall(120 - 37, 130);
// A point on the long arm of the check mark at scale 1.
const QPointF kTickArm(122 + 9, 120 - 1);

class BookingAnimation : public testing::Test {
protected:
    void SetUp() override {
        configureBrand(QStringLiteral("brisvane"));
        installBrand(1);
    }
};

} // namespace

TEST_F(BookingAnimation, StartsWithNothingVisible) {
    EXPECT_TRUE(isFullyTransparent(frame(0)));
}

TEST_F(BookingAnimation, AtFourTenthsTheArcReachesSixOClock) {
    const QImage image = frame(0.4);
    for (const qreal degrees : {-80.0, 0.0, 45.0, 85.0}) { // 12 o'clock towards 6
        EXPECT_EQ(alphaAt(image, onRing(degrees)), 255) << degrees;
    }
    for (const qreal degrees : {100.0, 180.0, 250.0}) { // only the track ring, at 0.4
        EXPECT_NEAR(alphaAt(image, onRing(degrees)), 102, 3) << degrees;
    }
}

TEST_F(BookingAnimation, AtSixtyFiveHundredthsTheTaxiIsFifteenLowerAtHalfAlpha) {
    const QImage before = frame(0.5);
    const QImage dropped = frame(0.65);
    EXPECT_EQ(alphaAt(before, kTaxiWall), 255);
    EXPECT_NEAR(alphaAt(dropped, kTaxiWall + QPointF(0, 15)), 128, 2);
    EXPECT_EQ(alphaAt(dropped, onRing(200)), 255); // the arc is a full circle
}

TEST_F(BookingAnimation, AtEightTenthsTheTickSpansSeventyToOneHundredSeventyFour) {
    const QImage image = frame(0.8);
    int left = kSide;
    int right = -1;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool insideRing = std::hypot(x + 0.5 - 120, y + 0.5 - 120) < 100;
            if (insideRing && qAlpha(image.pixel(x, y)) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    EXPECT_NEAR(left, 70, 1.5);
    EXPECT_NEAR(right, 174, 1.5);
    EXPECT_EQ(alphaAt(image, onRing(0, 102 * 1.13)), 255);
}

TEST_F(BookingAnimation, RestsFromNineTenths) {
    EXPECT_EQ(frame(0.9), frame(1));
    const QImage rest = frame(1);
    EXPECT_EQ(alphaAt(rest, onRing(30, 51)), 255);
    EXPECT_EQ(alphaAt(rest, onRing(30, 102)), 0);
    EXPECT_EQ(alphaAt(rest, kTickArm), 255);
}

// Both formulas agree at every switch, so frames a hair either side differ by at most 2 levels.
// Where the taxi starts to drop (0.6) and the ring and tick start to shrink (0.8), the transform
// changes by a millionth and Qt's rasteriser flattens the curves a hair apart: up to 4 levels at
// an antialiased edge there (3 and 4 measured), never a jump.
struct SwitchPoint {
    qreal progress;
    int levels;
};

TEST_F(BookingAnimation, HasNoJumpAtAnySwitchPoint) {
    for (const SwitchPoint& point : {SwitchPoint{0.2, 2}, SwitchPoint{0.5, 2}, SwitchPoint{0.6, 4},
                                     SwitchPoint{0.7, 2}, SwitchPoint{0.8, 4}, SwitchPoint{0.9, 2}}) {
        const qreal p = point.progress;
        QPoint where;
        EXPECT_LE(largestDifference(frame(p - 1e-6), frame(p + 1e-6), &where), point.levels)
            << "at " << p << ", pixel (" << where.x() << ", " << where.y() << ")";
    }
}

TEST_F(BookingAnimation, DrawsTheNearerEndOutsideZeroToOne) {
    EXPECT_EQ(frame(-1), frame(0));
    EXPECT_EQ(frame(2), frame(1));
    EXPECT_EQ(frame(std::numeric_limits<qreal>::quiet_NaN()), frame(0));
    EXPECT_EQ(frame(std::numeric_limits<qreal>::infinity()), frame(1));
}

TEST_F(BookingAnimation, LeavesThePainterAsFoundAndClearsNothing) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 20, 30));
    QPainter painter(&image);
    painter.translate(3, 4);
    painter.setBrush(Qt::yellow);
    painter.setPen(QPen(Qt::cyan, 5));
    painter.setOpacity(0.8);
    const QTransform transform = painter.worldTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    ORVBookingAnimation::drawCanvas1WithProgress(1, &painter);
    EXPECT_EQ(painter.worldTransform(), transform);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::yellow));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::cyan));
    EXPECT_EQ(painter.pen().widthF(), 5);
    EXPECT_EQ(painter.opacity(), 0.8);
    EXPECT_EQ(painter.renderHints(), hints);
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(10, 20, 30));
}

TEST_F(BookingAnimation, ScalesWithThePaintersTransform) {
    QImage image(kSide / 2, kSide / 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(0.5, 0.5);
    ORVBookingAnimation::drawCanvas1WithProgress(1, &painter);
    painter.end();
    const QPointF arm = kTickArm / 2;
    EXPECT_EQ(qAlpha(image.pixel(static_cast<int>(arm.x()), static_cast<int>(arm.y()))), 255);
}

namespace {

struct ColourCase {
    const char* brand;
    bool lightApp;
    int grey;
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
    return out << c.brand << (c.lightApp ? ", light" : ", dark");
}

} // namespace

class BookingAnimationColour : public testing::TestWithParam<ColourCase> {};

TEST_P(BookingAnimationColour, IsChosenByBrandThenLightness) {
    const ColourCase& c = GetParam();
    configureBrand(QString::fromLatin1(c.brand));
    installBrand(1, c.lightApp);
    const QImage image = frame(1);
    EXPECT_EQ(image.pixelColor(static_cast<int>(kTickArm.x()), static_cast<int>(kTickArm.y())),
              QColor(c.grey, c.grey, c.grey));
}

INSTANTIATE_TEST_SUITE_P(ByBrand, BookingAnimationColour,
                         testing::Values(ColourCase{"dunstave", true, 105}, ColourCase{"gondrel", false, 105},
                                         ColourCase{"pellucy", true, 105}, ColourCase{"brisvane", true, 168},
                                         ColourCase{"orvanta", true, 168}, ColourCase{"brisvane", false, 255},
                                         ColourCase{"Dunstave", false, 255}));

TEST(BookingAnimationWithoutBrand, IsWhiteAndDrawsNothingWithoutAPainter) {
    EXPECT_EQ(ORVBookingAnimation::baseColor(), QColor(Qt::white));
    ORVBookingAnimation::drawCanvas1WithProgress(1, nullptr); // nothing to draw into, no crash
}
