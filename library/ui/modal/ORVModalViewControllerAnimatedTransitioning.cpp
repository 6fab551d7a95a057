/*
 * Animates a dialog's arrival and departure. The delegate builds one animator per direction, and
 * animateTransition sends it down the present or the dismiss path. Each path slides the dialog's
 * view vertically while a separate backdrop widget, stacked just under it, fades the dimming in or
 * out. The backdrop exists only during the transition: after presenting, its colour passes to the
 * dialog view's background, and before dismissing, the dialog's background passes to it. The
 * shared run helper either animates the changes or applies them at once. Both paths end by
 * completing the transition, and the dismiss path then gives the revealed screen its appearance
 * calls.
 */
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "ui/modal/ORVDrawer.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TransitionContext.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"

#include <QPointer>

namespace {

const char* const kTimePickerClassName = "ORVDateTimePickerViewController";

// Matches by class name along the whole superclass chain, so subclasses of the time picker get its
// darker dimming too; a null meta-object yields false.
bool isTimePickerClass(const QMetaObject* metaObject) {
    for (const QMetaObject* cls = metaObject; cls; cls = cls->superClass()) {
        if (qstrcmp(cls->className(), kTimePickerClassName) == 0) {
            return true;
        }
    }
    return false;
}

QColor dimming(double alpha) {
    QColor color(Qt::black);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Only a kit::View paints a background colour, so any other widget reads as transparent here and
// is ignored by setBackgroundColorOf.
QColor backgroundColorOf(QWidget* view) {
    auto* painted = qobject_cast<kit::View*>(view);
    return painted ? painted->backgroundColor() : QColor(Qt::transparent);
}

void setBackgroundColorOf(QWidget* view, const QColor& color) {
    if (auto* painted = qobject_cast<kit::View*>(view)) {
        painted->setBackgroundColor(color);
    }
}

/// A plain view over the whole container, in `color`, just below `dialogView`.
kit::View* insertBackdrop(QWidget* container, QWidget* dialogView, const QColor& color) {
    auto* backdrop = new kit::View(container);
    backdrop->setObjectName(QStringLiteral("modalBackdrop"));
    // Covers the whole container from its origin, so the dimming stays put while the dialog view
    // moves. stackUnder keeps it directly behind the dialog among the container's children.
    backdrop->setGeometry(QRect(QPoint(0, 0), container->size()));
    backdrop->setBackgroundColor(color);
    backdrop->stackUnder(dialogView);
    backdrop->show();
    return backdrop;
}

// Uses the given controller's view size only when that view is loaded and non-empty; otherwise the
// container's size is used.
QSize sizeOf(const std::shared_ptr<kit::ViewController>& viewController, QWidget* container) {
    if (viewController && viewController->isViewLoaded() && !viewController->view()->size().isEmpty()) {
        return viewController->view()->size();
    }
    return container->size();
}

/// Moves `changes` over the transition's duration, or puts them in place at once when the
/// transition is not animated; then runs `done`.
void run(const kit::TransitionContext& context, double duration, std::vector<kit::AnimatedChange> changes,
         std::function<void()> done) {
    // An unanimated transition skips the animator and applies each change at once; a change with
    // no target or no setter is dropped.
    if (!context.isAnimated()) {
        for (kit::AnimatedChange& change : changes) {
            if (change.target && change.set) {
                change.set(change.to);
            }
        }
        done();
        return;
    }
    kit::AnimationOptions options;
    options.duration = duration;
    // The animator's finished flag is ignored, so done runs however the animation ends.
    kit::Animator::shared().animate(options, std::move(changes), [done = std::move(done)](bool) { done(); });
}

} // namespace

// The dimming level is fixed once, from the dialog's class; a null class gives the regular 0.6.
ORVModalViewControllerAnimatedTransitioning::ORVModalViewControllerAnimatedTransitioning(
    const QMetaObject* modalViewControllerClass, bool isPresenting)
    : m_modalViewControllerClass(modalViewControllerClass), m_isPresenting(isPresenting),
      m_backgroundAlpha(isTimePickerClass(modalViewControllerClass) ? kTimePickerBackgroundAlpha
                                                                    : kBackgroundAlpha) {}

double
ORVModalViewControllerAnimatedTransitioning::transitionDuration(const kit::TransitionContext& context) const {
    // Zero for an unanimated transition, else 0.25 seconds.
    return context.isAnimated() ? kTransitionDuration : 0;
}

// The direction comes from the kind of transition the animator was made for, so a dialog
// revealing another screen of its own class still slides down.
void ORVModalViewControllerAnimatedTransitioning::animateTransition(
    const std::shared_ptr<kit::TransitionContext>& context) {
    if (m_isPresenting) {
        presentModalTransition(context);
    } else {
        dismissModalTransition(context);
    }
}

void ORVModalViewControllerAnimatedTransitioning::presentModalTransition(
    const std::shared_ptr<kit::TransitionContext>& context) {
    QWidget* container = context->containerView();
    const std::shared_ptr<kit::ViewController>& dialog = context->toViewController();
    // With no container or no dialog nothing is moved, but the transition is still completed.
    if (!container || !dialog) {
        context->completeTransition(true);
        return;
    }
    QWidget* dialogView = dialog->view();
    // The dialog takes the covered screen's size and starts at y equal to the container height,
    // just past the bottom edge. For example, an 844-point-high container starts it at (0, 844),
    // and the animation brings it to (0, 0).
    const QSize size = sizeOf(context->fromViewController(), container);
    dialogView->setParent(container);
    dialogView->setGeometry(QRect(QPoint(0, container->height()), size));
    dialogView->show();

    const QColor dimmed = dimming(m_backgroundAlpha);
    // The backdrop starts in the dialog view's own background colour and animates to black at the
    // class's alpha; the QPointer lets the completion cope with a backdrop that is already
    // destroyed.
    QPointer<kit::View> backdrop = insertBackdrop(container, dialogView, backgroundColorOf(dialogView));
    QPointer<QWidget> view = dialogView;
    run(*context, transitionDuration(*context),
        {kit::AnimatedChange::backgroundColor(backdrop, dimmed),
         kit::AnimatedChange::frame(dialogView, QRect(QPoint(0, 0), size))},
        [context, backdrop, view, dimmed] {
            // Once the dialog is in place, the backdrop is deleted and its final colour moves to
            // the dialog view, which now covers the whole container itself.
            delete backdrop.data();
            setBackgroundColorOf(view, dimmed);
            context->completeTransition(true);
        });
}

void ORVModalViewControllerAnimatedTransitioning::dismissModalTransition(
    const std::shared_ptr<kit::TransitionContext>& context) {
    QWidget* container = context->containerView();
    const std::shared_ptr<kit::ViewController>& dialog = context->fromViewController();
    std::shared_ptr<kit::ViewController> revealed = context->toViewController();
    // Even with nothing to animate, the revealed screen still gets its appearance calls.
    if (!container || !dialog) {
        context->completeTransition(true);
        tellControllerThatItDidAppear(revealed);
        return;
    }
    QWidget* dialogView = dialog->view();
    dialogView->setParent(container);
    dialogView->show();
    // The dialog's dimmed background moves to a stationary backdrop and the dialog turns clear, so
    // only the box slides down while the dimming fades in place.
    QPointer<kit::View> backdrop = insertBackdrop(container, dialogView, backgroundColorOf(dialogView));
    setBackgroundColorOf(dialogView, Qt::transparent);

    // The end frame starts one full height of the revealed screen below the top, so the dialog
    // leaves entirely past the bottom edge.
    const QSize size = sizeOf(revealed, container);
    run(*context, transitionDuration(*context),
        {kit::AnimatedChange::backgroundColor(backdrop, Qt::transparent),
         kit::AnimatedChange::frame(dialogView, QRect(QPoint(0, size.height()), size))},
        [context, backdrop, revealed] {
            delete backdrop.data();
            context->completeTransition(true);
            // Runs after completeTransition, so the revealed screen's appearance steps come only
            // once the dialog is gone.
            tellControllerThatItDidAppear(revealed);
        });
}

void ORVModalViewControllerAnimatedTransitioning::tellControllerThatItDidAppear(
    const std::shared_ptr<kit::ViewController>& viewController) {
    if (!viewController) {
        return;
    }
    // Drawers and navigation controllers pass the calls on to what they show: the drawer's
    // content, or the last controller of the stack. An empty stack ends at the null check above.
    if (const auto* drawer = dynamic_cast<const ORVDrawer*>(viewController.get())) {
        tellControllerThatItDidAppear(drawer->contentViewController());
    } else if (const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(viewController)) {
        const auto& stack = navigation->viewControllers();
        tellControllerThatItDidAppear(stack.empty() ? nullptr : stack.back());
    } else {
        tellViewControllerThatItDidAppear(*viewController);
    }
}

void ORVModalViewControllerAnimatedTransitioning::tellViewControllerThatItDidAppear(
    kit::ViewController& viewController) {
    // Begins an animated appearing transition and ends it straight away, so will-appear and
    // did-appear both run in one call.
    viewController.beginAppearanceTransition(true, true);
    viewController.endAppearanceTransition();
}
