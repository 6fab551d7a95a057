#pragma once

#include <QFont>
#include <QMarginsF>
#include <QRectF>

namespace kit {
class Label;
class TextView;
} // namespace kit

/// Placeholder and hint labels of the multi-line inputs and the room around their text.
namespace ORVTextViewLabels {

/// A phone's text view keeps its text 8 points below the top of its content and 5 points in
/// from the left (the text container's padding); the kit's text view has no such padding, so
/// the inputs add it to their content inset to put the text where their labels expect it.
constexpr qreal kTextTopPadding = 8;
constexpr qreal kTextSidePadding = 5;

/// `contentInset` as the kit's text view must take it to place the text as a phone would.
QMarginsF paddedInset(const QMarginsF& contentInset);

/// A label at `frameInContent` (content coordinates, moved by `contentInset` into the view) in
/// the brand's light text colour, one line truncated at the tail.
kit::Label* makeLabel(kit::TextView& view, const QMarginsF& contentInset, const QRectF& frameInContent,
                      const QFont& font);

} // namespace ORVTextViewLabels
