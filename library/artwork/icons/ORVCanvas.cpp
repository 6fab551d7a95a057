#include "artwork/icons/ORVCanvas.h"

#include "artwork/icons/ORVImageContextStack.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

void ORVCanvas::setFillColor(const QColor& color) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context != nullptr && color.isValid()) {
        context->setBrush(color);
    }
}

void ORVCanvas::setStrokeColor(const QColor& color) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context != nullptr && color.isValid()) {
        // The pen only carries the stroke colour; fills never draw an outline.
        QPen pen = context->pen();
        pen.setColor(color);
        context->setPen(pen);
    }
}

void ORVCanvas::fillPath(const QPainterPath& path) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->fillPath(path, context->brush());
    }
}

void ORVCanvas::strokePath(const QPainterPath& path, qreal lineWidth, qreal miterLimit) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context == nullptr) {
        return;
    }
    // Qt's plain mitre join cuts a long mitre off at a distance; this one turns it into a bevel,
    // with the limit counted in the same way as here.
    QPen pen(context->pen().color(), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    context->strokePath(path, pen);
}

void ORVCanvas::saveGState() {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->save();
    }
}

void ORVCanvas::restoreGState() {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->restore();
    }
}

void ORVCanvas::translate(qreal dx, qreal dy) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->translate(dx, dy);
    }
}

void ORVCanvas::rotate(qreal radians) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->rotate(qRadiansToDegrees(radians));
    }
}

void ORVCanvas::scale(qreal sx, qreal sy) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->scale(sx, sy);
    }
}

QColor ORVCanvas::colorWithAlpha(const QColor& color, qreal alpha) {
    if (!color.isValid()) {
        return color;
    }
    QColor result = color;
    result.setAlphaF(std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0));
    return result;
}

ORVCanvas::CallerContext::CallerContext(QPainter* painter) {
    ORVImageContextStack::beginCallerContext(painter);
}

ORVCanvas::CallerContext::~CallerContext() {
    ORVImageContextStack::endImageContext();
}
