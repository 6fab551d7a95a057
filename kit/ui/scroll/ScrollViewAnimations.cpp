#include "kit/ui/scroll/ScrollViewAnimations.h"

#include "kit/ui/scroll/ScrollView.h"

#include <QRectF>

namespace kit {

namespace {

// Insets travel as a rectangle (left, top, right as width, bottom as height), which the
// animator interpolates component by component.
QVariant packed(const QMarginsF& inset) {
    return QRectF(inset.left(), inset.top(), inset.right(), inset.bottom());
}

QMarginsF unpacked(const QVariant& value) {
    const QRectF rect = value.toRectF();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

AnimatedChange ScrollViewAnimations::contentInset(ScrollView* scrollView, const QMarginsF& inset) {
    return {scrollView, "contentInset", packed(inset),
            [scrollView] { return packed(scrollView->contentInset()); },
            [scrollView](const QVariant& value) { scrollView->setContentInset(unpacked(value)); }};
}

AnimatedChange ScrollViewAnimations::contentOffset(ScrollView* scrollView, const QPointF& offset) {
    return {scrollView, "contentOffset", offset,
            [scrollView] { return QVariant(scrollView->contentOffset()); },
            [scrollView](const QVariant& value) { scrollView->setContentOffset(value.toPointF()); }};
}

} // namespace kit
