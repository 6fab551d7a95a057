#include "ui/text/ORVTextViewLabels.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/text/TextView.h"

#include <algorithm>

namespace ORVTextViewLabels {

kit::Label* makeLabel(kit::TextView& view, const QRectF& frameInContent, const QFont& font) {
    auto* label = new kit::Label(&view);
    const QMarginsF inset = view.contentInset();
    const QPointF origin(std::max(0.0, inset.left()), std::max(0.0, inset.top()));
    label->setGeometry(frameInContent.translated(origin).toRect());
    label->setFont(font);
    label->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    label->setLineBreakMode(kit::TextStyle::LineBreakMode::TruncateTail);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace ORVTextViewLabels
