#pragma once

#include <memory>

namespace kit {

class ViewController;
class ViewControllerAnimatedTransitioning;

/// Hands out the animators of a screen's custom presentation and dismissal. A null animator
/// leaves the transition to the standard one (cover from the bottom).
class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;

    virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(const std::shared_ptr<ViewController>& presented,
                                              const std::shared_ptr<ViewController>& presenting,
                                              const std::shared_ptr<ViewController>& source) {
        (void)presented;
        (void)presenting;
        (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(const std::shared_ptr<ViewController>& dismissed) {
        (void)dismissed;
        return nullptr;
    }
};

} // namespace kit
