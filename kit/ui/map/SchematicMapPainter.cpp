#include "kit/ui/map/SchematicMapPainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {

namespace {

const QColor kLand(0xf2, 0xef, 0xe9);
const QColor kWater(0xaa, 0xd3, 0xdf);
const QColor kPark(0xcd, 0xe6, 0xc0);
const QColor kStreet(Qt::white);
const QColor kStreetEdge(0xdd, 0xd8, 0xcf);
const QColor kMajorStreet(0xfc, 0xe8, 0xb2);
const QColor kMajorStreetEdge(0xe0, 0xc0, 0x7a);

// Streets lie this many view points apart, give or take a factor of two.
constexpr double kStreetSpacingPoints = 40;
// Every this many streets one is a main road.
constexpr int kMajorEvery = 4;
// The noise is sampled every so many view points and smoothed in between.
constexpr int kSampleStep = 2;

// Mixes the lattice cell and seed into 32 bits; the same inputs always give the same value, which
// keeps the picture fixed to the map while it pans.
std::uint32_t hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// Keeps the low 24 bits and divides by their maximum, giving a value from 0 to 1 inclusive.
double unit(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    return (hash(x, y, seed) & 0xffffff) / double(0xffffff);
}

// Smoothstep: 0 at 0, 1 at 1 and flat at both ends, so the noise has no creases along lattice
// lines; t = 0.25 gives 0.15625.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

/// Value noise on a lattice of `cell` map points: 0 to 1, smooth between lattice points.
double noise(const MapPoint& point, double cell, std::uint32_t seed) {
    const double gx = point.x() / cell;
    const double gy = point.y() / cell;
    // floor rather than truncation, so negative coordinates fall in the cell to their left: gx =
    // -0.3 gives ix = -1 and a fraction of 0.7.
    const auto ix = static_cast<std::int64_t>(std::floor(gx));
    const auto iy = static_cast<std::int64_t>(std::floor(gy));
    const double fx = smooth(gx - ix);
    const double fy = smooth(gy - iy);
    // Blends the four corner values with the smoothed fractions, first along x, then between the
    // two rows along y.
    const double top = unit(ix, iy, seed) + (unit(ix + 1, iy, seed) - unit(ix, iy, seed)) * fx;
    const double bottom = unit(ix, iy + 1, seed) + (unit(ix + 1, iy + 1, seed) - unit(ix, iy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

} // namespace

// scale is map points per view point, so map offsets from the centre are divided by it here and
// multiplied by it in toMap.
QPointF SchematicMapPainter::Frame::toView(const MapPoint& point) const {
    return bounds.center() + (point - centre) / scale;
}

MapPoint SchematicMapPainter::Frame::toMap(const QPointF& point) const {
    return centre + (point - bounds.center()) * scale;
}

void SchematicMapPainter::paint(QPainter& painter, const QRectF& bounds, const MapPoint& centre,
                                double scale) {
    painter.save();
    painter.setClipRect(bounds);
    painter.fillRect(bounds, kLand);
    // The floor on scale keeps the log and the divisions finite when zero or a negative scale is
    // passed.
    const Frame frame{bounds, centre, std::max(scale, 1e-9)};
    // Spacing is the smallest power of two in map points that spans at least kStreetSpacingPoints
    // view points: at scale 3, 40 × 3 = 120, log2 is about 6.9, level 7, spacing 128 map points,
    // about 43 view points. Detail therefore changes only when the level steps.
    const int level = static_cast<int>(std::ceil(std::log2(kStreetSpacingPoints * frame.scale)));
    const double spacing = std::ldexp(1.0, level);
    const auto seed = static_cast<std::uint32_t>(level);
    // Order sets the overlaps: water covers parks and minor streets, and major streets cross
    // everything. Park cells are twice the street spacing and water cells twelve times it, so
    // lakes form larger shapes.
    paintArea(painter, frame, spacing * 2, seed + 101, 0.62, kPark);
    paintStreets(painter, frame, spacing, false);
    paintArea(painter, frame, spacing * 12, seed, 0.56, kWater);
    paintStreets(painter, frame, spacing, true);
    painter.restore();
}

void SchematicMapPainter::paintArea(QPainter& painter, const Frame& frame, double cellSize, unsigned seed,
                                    double threshold, const QColor& colour) {
    // One sample every kSampleStep view points, plus two more, so the stretched image still
    // reaches the right and bottom edges after rounding.
    const int columns = static_cast<int>(std::ceil(frame.bounds.width() / kSampleStep)) + 2;
    const int rows = static_cast<int>(std::ceil(frame.bounds.height() / kSampleStep)) + 2;
    QImage mask(columns, rows, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(row));
        for (int column = 0; column < columns; ++column) {
            const QPointF at = frame.bounds.topLeft() + QPointF(column, row) * kSampleStep;
            const MapPoint point = frame.toMap(at);
            const double value =
                0.65 * noise(point, cellSize, seed) + 0.35 * noise(point, cellSize / 2, seed + 7);
            // A steep ramp around the threshold: cover goes from 0 to 1 over a value range of
            // 0.006. With threshold 0.56, a value of 0.56 gives 0.5 and 0.563 gives 1.
            const double cover = std::clamp((value - threshold) / 0.006 + 0.5, 0.0, 1.0);
            const int alpha = static_cast<int>(cover * 255);
            // The mask uses a premultiplied format, so each pixel's colour must be premultiplied
            // by its alpha.
            line[column] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at kSampleStep times its pixel size with smooth scaling, which softens the near-hard
    // edges between samples.
    painter.drawImage(QRectF(frame.bounds.topLeft(), QSizeF(columns, rows) * kSampleStep), mask);
    painter.restore();
}

void SchematicMapPainter::paintStreets(QPainter& painter, const Frame& frame, double spacing, bool major) {
    // The grid range covers the visible map rectangle plus one line on each side, so jittered
    // lines lying just outside still reach into view.
    const MapPoint first = frame.toMap(frame.bounds.topLeft());
    const MapPoint last = frame.toMap(frame.bounds.bottomRight());
    const auto firstColumn = static_cast<std::int64_t>(std::floor(first.x() / spacing)) - 1;
    const auto lastColumn = static_cast<std::int64_t>(std::ceil(last.x() / spacing)) + 1;
    const auto firstRow = static_cast<std::int64_t>(std::floor(first.y() / spacing)) - 1;
    const auto lastRow = static_cast<std::int64_t>(std::ceil(last.y() / spacing)) + 1;
    // paint passes a power-of-two spacing, so log2 gives the zoom level, which keys the jitter and
    // the dropped segments.
    const auto level = static_cast<std::uint32_t>(std::log2(spacing));
    // Streets wander a little off the grid, and some blocks run together.
    const auto offset = [&](std::int64_t line, std::uint32_t axis) {
        // Shifts a line by up to 15 percent of the spacing either way; axis 0 is for columns and 1
        // for rows, so a column and a row with the same index move independently.
        return (unit(line, axis, level + 31) - 0.5) * 0.3 * spacing;
    };
    // C++ remainder is negative for negative indices, so -4 counts as major while -3 gives -3 and
    // does not.
    const auto isMajor = [](std::int64_t line) { return line % kMajorEvery == 0; };
    const auto streetWidth = major ? 6.0 : 3.5;
    painter.setRenderHint(QPainter::Antialiasing);
    // Two passes: first a line in the edge colour 1.5 points wider, then the fill line on top,
    // leaving a thin outline on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const QColor colour =
            pass == 0 ? (major ? kMajorStreetEdge : kStreetEdge) : (major ? kMajorStreet : kStreet);
        painter.setPen(QPen(colour, pass == 0 ? streetWidth + 1.5 : streetWidth, Qt::SolidLine, Qt::FlatCap));
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            if (isMajor(column) != major) {
                continue;
            }
            const double x = column * spacing + offset(column, 0);
            for (std::int64_t row = firstRow; row < lastRow; ++row) {
                // About one segment in six between crossings is dropped on minor streets, which
                // merges blocks; major roads never break. Vertical and horizontal segments use
                // different seed offsets.
                if (!major && hash(column, row, level + 53) % 6 == 0) {
                    continue;
                }
                // Each segment ends at the jittered positions of the row lines it joins, so
                // vertical and horizontal streets meet at the same crossings.
                const double top = row * spacing + offset(row, 1);
                const double bottom = (row + 1) * spacing + offset(row + 1, 1);
                painter.drawLine(frame.toView(MapPoint(x, top)), frame.toView(MapPoint(x, bottom)));
            }
        }
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            if (isMajor(row) != major) {
                continue;
            }
            const double y = row * spacing + offset(row, 1);
            for (std::int64_t column = firstColumn; column < lastColumn; ++column) {
                if (!major && hash(column, row, level + 71) % 6 == 0) {
                    continue;
                }
                const double left = column * spacing + offset(column, 0);
                const double right = (column + 1) * spacing + offset(column + 1, 0);
                painter.drawLine(frame.toView(MapPoint(left, y)), frame.toView(MapPoint(right, y)));
            }
        }
    }
}

} // namespace kit
