#pragma once

#include <memory>

namespace kit {

class NavigationController;
class ViewController;

/// Told before and after the navigation controller shows a screen on top of its stack (a push,
/// a pop, a new stack, or its first appearance). Both methods are optional.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;

    virtual void
    navigationControllerWillShowViewController(NavigationController& navigationController,
                                               const std::shared_ptr<ViewController>& viewController,
                                               bool animated) {
        (void)navigationController;
        (void)viewController;
        (void)animated;
    }
    virtual void
    navigationControllerDidShowViewController(NavigationController& navigationController,
                                              const std::shared_ptr<ViewController>& viewController,
                                              bool animated) {
        (void)navigationController;
        (void)viewController;
        (void)animated;
    }
};

} // namespace kit
