/*
 * Looks two presenters up: when there is a presenter's presenter, it dismisses from there;
 * otherwise it dismisses from the screen itself, with a null presenter counting as none.
 */
#include "kit/ui/FlowDismissal.h"

#include "kit/ui/ViewController.h"

namespace kit {

void dismissWholeFlow(ViewController& screen, bool animated) {
    const std::shared_ptr<ViewController> presenter = screen.presentingViewController();
    if (const auto below = presenter ? presenter->presentingViewController() : nullptr) {
        below->dismissViewController(animated);
        return;
    }
    screen.dismissViewController(animated);
}

} // namespace kit
