#include "artwork/icons/ORVImageContextStack.h"

#include "kit/foundation/SharedRegistry.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Sub-pixel noise of the size arithmetic must not cost a whole pixel when rounding up.
constexpr qreal kPixelTolerance = 1e-6;

struct ImageContext {
    QImage bitmap;
    bool drawsNowhere = false;
    std::unique_ptr<QPainter> painter; // declared last: ends before its bitmap goes
    QPainter* callerPainter = nullptr; // a caller's, not ours: restored, never ended
};

std::unique_ptr<ImageContext> nowhereContext() {
    auto context = std::make_unique<ImageContext>();
    context->drawsNowhere = true;
    context->bitmap = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    context->bitmap.fill(Qt::transparent);
    return context;
}

struct ContextStack {
    std::vector<std::unique_ptr<ImageContext>> contexts;
};

ContextStack& stack() {
    return kit::shared<ContextStack>();
}

bool isDrawableSize(const QSizeF& size, qreal scale) {
    return std::isfinite(size.width()) && std::isfinite(size.height()) && std::isfinite(scale) &&
           size.width() > 0 && size.height() > 0 && scale > 0;
}

// Pixels for `points` at `scale`, rounded up; 0 when out of range.
int pixelsFor(qreal points, qreal scale) {
    const qreal pixels = std::ceil(points * scale - kPixelTolerance);
    return pixels <= std::numeric_limits<int>::max() ? static_cast<int>(pixels) : 0;
}

QImage makeBitmap(const QSizeF& size, qreal scale) {
    if (!isDrawableSize(size, scale)) {
        return {};
    }
    const int width = pixelsFor(size.width(), scale);
    const int height = pixelsFor(size.height(), scale);
    if (width <= 0 || height <= 0) {
        return {};
    }
    // Transparent is all zero bits, so memory that comes cleared from the allocator needs no fill
    // of its own; a large bitmap then costs only the pages the drawing touches.
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    void* pixels = std::calloc(static_cast<std::size_t>(height), static_cast<std::size_t>(bytesPerLine));
    if (pixels == nullptr) {
        return {};
    }
    QImage bitmap(static_cast<uchar*>(pixels), width, height, bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, std::free, pixels);
    if (bitmap.isNull()) {
        std::free(pixels);
        return {};
    }
    bitmap.setDevicePixelRatio(scale);
    return bitmap;
}

} // namespace

void ORVImageContextStack::beginImageContext(const QSizeF& size, qreal scale) {
    auto context = std::make_unique<ImageContext>();
    context->bitmap = makeBitmap(size, scale);
    if (context->bitmap.isNull()) {
        // Drawing code still finds a context to draw into; nothing of it becomes an image.
        context = nowhereContext();
    }
    context->painter = std::make_unique<QPainter>(&context->bitmap);
    context->painter->setRenderHint(QPainter::Antialiasing);
    context->painter->setPen(Qt::NoPen);
    context->painter->setBrush(QColor(Qt::black));
    stack().contexts.push_back(std::move(context));
}

void ORVImageContextStack::beginCallerContext(QPainter* painter) {
    if (painter == nullptr || !painter->isActive()) {
        beginImageContext({}, 0);
        return;
    }
    auto context = std::make_unique<ImageContext>();
    context->drawsNowhere = true; // no image of the caller's device
    context->callerPainter = painter;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    stack().contexts.push_back(std::move(context));
}

QPainter* ORVImageContextStack::currentContext() {
    auto& contexts = stack().contexts;
    if (contexts.empty()) {
        return nullptr;
    }
    const auto& context = contexts.back();
    return context->callerPainter != nullptr ? context->callerPainter : context->painter.get();
}

QImage ORVImageContextStack::imageFromCurrentImageContext() {
    auto& contexts = stack().contexts;
    if (contexts.empty() || contexts.back()->drawsNowhere) {
        return {};
    }
    // A deep copy: the painter keeps drawing into the context's own bitmap.
    return contexts.back()->bitmap.copy();
}

QImage ORVImageContextStack::endImageContextTakingImage() {
    auto& contexts = stack().contexts;
    if (contexts.empty() || contexts.back()->drawsNowhere) {
        endImageContext();
        return {};
    }
    ImageContext& context = *contexts.back();
    context.painter->end();
    QImage image = std::move(context.bitmap);
    contexts.pop_back();
    return image;
}

void ORVImageContextStack::endImageContext() {
    auto& contexts = stack().contexts;
    if (contexts.empty()) {
        return;
    }
    if (QPainter* painter = contexts.back()->callerPainter) {
        painter->restore();
    }
    contexts.pop_back();
}

int ORVImageContextStack::depth() {
    return static_cast<int>(stack().contexts.size());
}
