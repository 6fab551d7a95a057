#pragma once

#include "kit/ui/ViewControllerAnimatedTransitioning.h"

namespace kit {

/// The standard full-screen transition: the presented screen covers the window from the bottom
/// edge, and slides back down when it is dismissed.
class CoverVerticalAnimator : public ViewControllerAnimatedTransitioning {
public:
    static constexpr double kDuration = 0.4;

    double transitionDuration(const TransitionContext& context) const override;
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;
};

} // namespace kit
