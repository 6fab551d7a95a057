/*
 * Styles the label as a translucent black pill and pads its size hint sideways; the ordinary
 * background setter is a no-op.
 */
#include "ui/labels/ORVOvalLabel.h"

#include "ui/styling/ORVDesignMetrics.h"

namespace {

constexpr qreal kPillAlpha = 0.3;

} // namespace

void ORVOvalLabel::setupFontAndTextColor() {
    // The persistent setter is needed here because the ordinary one does nothing.
    setPersistentBackgroundColor(colorWithAlphaComponent(Qt::black, kPillAlpha));
    applyFont(&OrvantaLibraryDelegate::standardFontWithSize, Qt::white);
    setCornerRadius(ORVDesignMetrics::designSize(*this).height() / 2);
    setClipsToBounds(true);
}

void ORVOvalLabel::setPersistentBackgroundColor(const QColor& color) {
    kit::Label::setBackgroundColor(color);
}

void ORVOvalLabel::setBackgroundColor(const QColor&) {}

QSize ORVOvalLabel::sizeHint() const {
    const QSize natural = ORVRegularLabel::sizeHint();
    // A natural width of 40 becomes 56.
    return {natural.width() + static_cast<int>(2 * kHorizontalPadding), natural.height()};
}
