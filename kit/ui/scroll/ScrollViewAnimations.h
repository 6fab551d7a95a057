#pragma once

#include "kit/ui/animation/AnimatedChange.h"

#include <QMarginsF>
#include <QPointF>

namespace kit {

class ScrollView;

/// The animatable properties of a scroll view, for `Animator::animate`:
///   Animator::shared().animate({0.3}, {ScrollViewAnimations::contentInset(table, insets)});
class ScrollViewAnimations {
public:
    static constexpr const char* kContentOffsetKey = "contentOffset";
    static constexpr const char* kContentInsetKey = "contentInset";
    static constexpr const char* kTopInsetKey = "contentInset.top";
    static constexpr const char* kBottomInsetKey = "contentInset.bottom";

    static AnimatedChange contentInset(ScrollView* scrollView, const QMarginsF& inset);
    /// One edge of the insets, leaving the others to whoever sets them (a form's header folding
    /// away animates the top while the keyboard's room animates the bottom).
    static AnimatedChange topInset(ScrollView* scrollView, double top);
    static AnimatedChange bottomInset(ScrollView* scrollView, double bottom);
    /// Every step is a scroll the delegate hears of.
    static AnimatedChange contentOffset(ScrollView* scrollView, const QPointF& offset);

    /// The insets `scrollView` has once the animations of them under way have ended.
    static QMarginsF restingInset(const ScrollView& scrollView);
};

} // namespace kit
