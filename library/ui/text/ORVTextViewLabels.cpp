/*
 * Shared helpers of the two multi-line inputs: paddedInset turns a content inset into the one the
 * view is given, and makeLabel places a child label that ignores the mouse in the same content
 * coordinates.
 */
#include "ui/text/ORVTextViewLabels.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/text/TextView.h"

namespace ORVTextViewLabels {

QMarginsF paddedInset(const QMarginsF& contentInset) {
    // For example, (-4, 10, 0, 0) becomes (1, 18, 5, 8): the side padding goes on both left and
    // right, and the top padding on both top and bottom.
    return QMarginsF(contentInset.left() + kTextSidePadding, contentInset.top() + kTextTopPadding,
                     contentInset.right() + kTextSidePadding, contentInset.bottom() + kTextTopPadding);
}

kit::Label* makeLabel(kit::TextView& view, const QMarginsF& contentInset, const QRectF& frameInContent,
                      const QFont& font) {
    auto* label = new kit::Label(&view);
    label->setGeometry(frameInContent.translated(contentInset.left(), contentInset.top()).toRect());
    label->setFont(font);
    label->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    label->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace ORVTextViewLabels
