/*
 * Blends two QVariant values by a fraction t. The start value's type picks an overload of mix, and
 * the end value is converted to that same type. Components are then blended one by one. Integer
 * types are blended as doubles and rounded back, so an Int going from 0 to 3 at t = 0.5 gives 1.5,
 * which becomes 2. Types with no case jump to the end value only once t reaches 1.
 */
#include "kit/ui/animation/Interpolator.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// There is no clamping, so a t outside 0..1 overshoots: mix(10, 20, 1.2) is 22, which a spring's t
// can produce.
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

QPointF mix(const QPointF& a, const QPointF& b, double t) {
    return {mix(a.x(), b.x(), t), mix(a.y(), b.y(), t)};
}

QSizeF mix(const QSizeF& a, const QSizeF& b, double t) {
    return {mix(a.width(), b.width(), t), mix(a.height(), b.height(), t)};
}

// The top-left corner and the size move separately, so position and extent both follow the blend.
QRectF mix(const QRectF& a, const QRectF& b, double t) {
    return {mix(a.topLeft(), b.topLeft(), t), mix(a.size(), b.size(), t)};
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // Each channel is held to 0..1, because fromRgbF takes only that range and an overshooting t
    // could leave it.
    const auto channel = [t](float x, float y) {
        return std::clamp(static_cast<float>(mix(x, y, t)), 0.0f, 1.0f);
    };
    // An invalid colour blends as fully transparent. Both ends are converted to RGB so their
    // channels mix on the same scale.
    const QColor from = a.isValid() ? a.toRgb() : QColor(Qt::transparent);
    const QColor to = b.isValid() ? b.toRgb() : QColor(Qt::transparent);
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

} // namespace

QVariant Interpolator::interpolate(const QVariant& from, const QVariant& to, double t) {
    switch (from.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mix(from.toDouble(), to.toDouble(), t);
    case QMetaType::Int:
        // std::lround rounds halves away from zero: 0 to 3 at t = 0.5 gives 1.5, then 2.
        return static_cast<int>(std::lround(mix(from.toDouble(), to.toDouble(), t)));
    case QMetaType::QPointF:
        return mix(from.toPointF(), to.toPointF(), t);
    case QMetaType::QPoint:
        // Integer points, sizes and rectangles are blended as floating ones, and Qt's toPoint,
        // toSize and toRect turn them back.
        return mix(QPointF(from.toPoint()), QPointF(to.toPoint()), t).toPoint();
    case QMetaType::QSizeF:
        return mix(from.toSizeF(), to.toSizeF(), t);
    case QMetaType::QSize:
        return mix(QSizeF(from.toSize()), QSizeF(to.toSize()), t).toSize();
    case QMetaType::QRectF:
        return mix(from.toRectF(), to.toRectF(), t);
    case QMetaType::QRect:
        return mix(QRectF(from.toRect()), QRectF(to.toRect()), t).toRect();
    case QMetaType::QColor:
        return mix(from.value<QColor>(), to.value<QColor>(), t);
    default:
        // The start value is held until t is at least 1; a spring that overshoots past 1 early
        // switches at that moment.
        return t >= 1 ? to : from;
    }
}

} // namespace kit
