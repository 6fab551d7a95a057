/*
 * Creates the modal animators for one dialog. Construction switches the dialog to the custom
 * presentation style. Each request for a presenting or a dismissing animator then builds a new
 * ORVModalViewControllerAnimatedTransitioning with the dialog's current class and the matching
 * direction.
 */
#include "ui/modal/ORVModalViewControllerTransitioningDelegate.h"

#include "ui/modal/ORVModalViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

std::shared_ptr<ORVModalViewControllerTransitioningDelegate>
ORVModalViewControllerTransitioningDelegate::transitioningDelegateWithForViewController(
    ORVModalViewController& viewController) {
    return std::make_shared<ORVModalViewControllerTransitioningDelegate>(viewController);
}

ORVModalViewControllerTransitioningDelegate::ORVModalViewControllerTransitioningDelegate(
    ORVModalViewController& viewController)
    : m_viewController(&viewController) {
    viewController.setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
}

const QMetaObject* ORVModalViewControllerTransitioningDelegate::modalViewControllerClass() const {
    // Read at each request, so the most derived class is seen. Once the dialog is destroyed the
    // QPointer is null, and the animator falls back to the regular dimming.
    return m_viewController ? m_viewController->metaObject() : nullptr;
}

std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
ORVModalViewControllerTransitioningDelegate::animationControllerForPresentedController(
    const std::shared_ptr<kit::ViewController>&, const std::shared_ptr<kit::ViewController>&,
    const std::shared_ptr<kit::ViewController>&) {
    return std::make_shared<ORVModalViewControllerAnimatedTransitioning>(modalViewControllerClass(), true);
}

std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
ORVModalViewControllerTransitioningDelegate::animationControllerForDismissedController(
    const std::shared_ptr<kit::ViewController>&) {
    return std::make_shared<ORVModalViewControllerAnimatedTransitioning>(modalViewControllerClass(), false);
}
