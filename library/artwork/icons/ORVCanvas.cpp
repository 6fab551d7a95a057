#include "artwork/icons/ORVCanvas.h"

#include "artwork/icons/ORVImageContextStack.h"

#include <QPainter>

void ORVCanvas::setFillColor(const QColor& color) {
    QPainter* context = ORVImageContextStack::currentContext();
    if (context != nullptr && color.isValid()) {
        context->setBrush(color);
    }
}

void ORVCanvas::fillPath(const QPainterPath& path) {
    if (QPainter* context = ORVImageContextStack::currentContext()) {
        context->fillPath(path, context->brush());
    }
}
