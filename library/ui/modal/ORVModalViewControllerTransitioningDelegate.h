#pragma once

#include "kit/ui/ViewControllerTransitioningDelegate.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

class ORVModalViewController;

/// Hands out the bottom-up animator of a dialog, for presenting and for dismissing. Neither
/// transition is interactive.
class ORVModalViewControllerTransitioningDelegate : public kit::ViewControllerTransitioningDelegate {
public:
    /// A new delegate for `viewController`, made with the constructor below.
    static std::shared_ptr<ORVModalViewControllerTransitioningDelegate>
    transitioningDelegateWithForViewController(ORVModalViewController& viewController);

    /// Records the dialog's class and gives the dialog the custom presentation style, so that
    /// the covered screen stays on screen under it.
    explicit ORVModalViewControllerTransitioningDelegate(ORVModalViewController& viewController);

    /// The class of the dialog this delegate was made for (read from the dialog once it is
    /// fully made, so a subclass names itself), or null when the dialog has gone.
    const QMetaObject* modalViewControllerClass() const;

    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(const std::shared_ptr<kit::ViewController>& presented,
                                              const std::shared_ptr<kit::ViewController>& presenting,
                                              const std::shared_ptr<kit::ViewController>& source) override;
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(const std::shared_ptr<kit::ViewController>& dismissed) override;

private:
    QPointer<ORVModalViewController> m_viewController;
};
