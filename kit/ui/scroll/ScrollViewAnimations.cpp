#include "kit/ui/scroll/ScrollViewAnimations.h"

#include "kit/ui/animation/Animator.h"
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
    return {scrollView, kContentInsetKey, packed(inset),
            [scrollView] { return packed(scrollView->contentInset()); },
            [scrollView](const QVariant& value) { scrollView->setContentInset(unpacked(value)); }};
}

AnimatedChange ScrollViewAnimations::topInset(ScrollView* scrollView, double top) {
    return {scrollView, kTopInsetKey, top,
            [scrollView] { return QVariant(scrollView->contentInset().top()); },
            [scrollView](const QVariant& value) {
                QMarginsF inset = scrollView->contentInset();
                inset.setTop(value.toDouble());
                scrollView->setContentInset(inset);
            }};
}

AnimatedChange ScrollViewAnimations::bottomInset(ScrollView* scrollView, double bottom) {
    return {scrollView, kBottomInsetKey, bottom,
            [scrollView] { return QVariant(scrollView->contentInset().bottom()); },
            [scrollView](const QVariant& value) {
                QMarginsF inset = scrollView->contentInset();
                inset.setBottom(value.toDouble());
                scrollView->setContentInset(inset);
            }};
}

AnimatedChange ScrollViewAnimations::contentOffset(ScrollView* scrollView, const QPointF& offset) {
    // Read when the animation starts: it takes the offset over from the view's own motion, and
    // a later request of the view's own takes it back.
    return {scrollView, kContentOffsetKey, offset,
            [scrollView] {
                scrollView->stopMotion();
                return QVariant(scrollView->contentOffset());
            },
            // No further than the end: the content or the view may change under the animation
            // (a form's table growing while the keyboard's reveal runs).
            [scrollView](const QVariant& value) {
                scrollView->applyOffset(scrollView->withinEnd(value.toPointF()));
            }};
}

QMarginsF ScrollViewAnimations::restingInset(const ScrollView& scrollView) {
    const Animator& animator = Animator::shared();
    QMarginsF inset = scrollView.contentInset();
    if (const auto whole = animator.destination(&scrollView, kContentInsetKey)) {
        // Packed here, or a plain property animation's margins.
        inset = whole->typeId() == QMetaType::QRectF ? unpacked(*whole) : whole->value<QMarginsF>();
    }
    if (const auto top = animator.destination(&scrollView, kTopInsetKey)) {
        inset.setTop(top->toDouble());
    }
    if (const auto bottom = animator.destination(&scrollView, kBottomInsetKey)) {
        inset.setBottom(bottom->toDouble());
    }
    return inset;
}

} // namespace kit
