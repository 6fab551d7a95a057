/*
 * Walks presentedViewController links from a screen until it reaches one that presents nothing,
 * holding each step by shared pointer.
 */
#include "ui/extensions/UIViewController_OrvantaLibrary.h"

#include "kit/ui/ViewController.h"

namespace UIViewController_OrvantaLibrary {

std::shared_ptr<kit::ViewController>
topMostViewController(const std::shared_ptr<kit::ViewController>& viewController) {
    std::shared_ptr<kit::ViewController> top = viewController;
    // A null start skips the loop and comes back null.
    while (top) {
        std::shared_ptr<kit::ViewController> presented = top->presentedViewController();
        if (!presented) {
            break;
        }
        top = std::move(presented);
    }
    return top;
}

} // namespace UIViewController_OrvantaLibrary
