#pragma once

#include <QFont>
#include <QRectF>

namespace kit {
class Label;
class TextView;
} // namespace kit

/// Placeholder and hint labels of the multi-line inputs: placed as the text's own subviews
/// would be, from the top-left of the text (inside the content inset), in the brand's light
/// text colour, one line truncated at the tail.
namespace ORVTextViewLabels {
kit::Label* makeLabel(kit::TextView& view, const QRectF& frameInContent, const QFont& font);
}
