// The car marker of the order map: the windscreen and the headlights are holes in the car through
// which the ball shows, each where the marker's design puts it.
#include "ArtworkTestSupport.h"

#include "artwork/icons/ORVCarOnMap.h"

#include <QRectF>
#include <algorithm>
#include <vector>

using namespace artworktest;

namespace {

// The car's box on the marker's canvas, in canvas units.
const QRectF kCar(QPointF(51.75, 96), QPointF(80.17, 119.72));

/// The holes of the car, top to bottom and left to right, in canvas units: the areas inside the
/// car's box that show the ball (more blue than red) and do not reach the box's edge.
QList<QRectF> holes(const QImage& image, qreal pixelsPerUnit) {
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    const QRect box(QPoint(qFloor(kCar.left() * pixelsPerUnit), qFloor(kCar.top() * pixelsPerUnit)),
                    QPoint(qCeil(kCar.right() * pixelsPerUnit), qCeil(kCar.bottom() * pixelsPerUnit)));
    const auto ball = [&](int x, int y) {
        const QColor pixel = plain.pixelColor(x, y);
        return pixel.blue() > pixel.red();
    };
    // 0 car, 1 ball not yet reached, 2 ball reached from the edge or counted in a hole.
    std::vector<int> state(static_cast<size_t>(box.width() * box.height()));
    const auto at = [&](int x, int y) -> int& {
        return state[static_cast<size_t>((y - box.top()) * box.width() + (x - box.left()))];
    };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            at(x, y) = ball(x, y) ? 1 : 0;
        }
    }
    // Every ball pixel connected to `start`; each one is marked as reached.
    const auto region = [&](QPoint start) {
        QRect bounds(start, start);
        std::vector<QPoint> open{start};
        at(start.x(), start.y()) = 2;
        while (!open.empty()) {
            const QPoint point = open.back();
            open.pop_back();
            bounds |= QRect(point, point);
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next = point + step;
                if (box.contains(next) && at(next.x(), next.y()) == 1) {
                    at(next.x(), next.y()) = 2;
                    open.push_back(next);
                }
            }
        }
        return bounds;
    };
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool edge = x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
            if (edge && at(x, y) == 1) {
                region(QPoint(x, y));
            }
        }
    }
    QList<QRectF> found;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (at(x, y) == 1) {
                const QRect pixels = region(QPoint(x, y));
                found << QRectF(pixels.left() / pixelsPerUnit, pixels.top() / pixelsPerUnit,
                                pixels.width() / pixelsPerUnit, pixels.height() / pixelsPerUnit);
            }
        }
    }
    return found;
}

} // namespace

TEST(CarOnMap, TheWindscreenAndTheHeadlightsAreHolesWhereTheDesignPutsThem) {
    installBrand(1);
    constexpr qreal kScale = 8;
    useDeviceScale(kScale);
    const QImage marker = ORVCarOnMap::imageWithMaxSize(ORVCarOnMap::imageSize(), Qt::red, Qt::blue);
    const qreal pixelsPerUnit = kScale / 2;
    const QList<QRectF> found = holes(marker, pixelsPerUnit);
    const QList<QRectF> expected{QRectF(QPointF(55.91, 99.27), QPointF(75.98, 104.79)),
                                 QRectF(QPointF(73.78, 108), QPointF(78.64, 111.02)),
                                 QRectF(QPointF(53.29, 108.13), QPointF(58.15, 111.15))};
    ASSERT_EQ(found.size(), expected.size());
    const qreal tolerance = 0.25 + 0.5 / pixelsPerUnit; // a quarter unit, and half a pixel
    for (const QRectF& hole : expected) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(hole.left()).arg(hole.top()).toStdString());
        const auto match = std::find_if(found.begin(), found.end(),
                                        [&](const QRectF& candidate) { return candidate.intersects(hole); });
        ASSERT_NE(match, found.end());
        EXPECT_NEAR(match->left(), hole.left(), tolerance);
        EXPECT_NEAR(match->top(), hole.top(), tolerance);
        EXPECT_NEAR(match->right(), hole.right(), tolerance);
        EXPECT_NEAR(match->bottom(), hole.bottom(), tolerance);
    }
}
