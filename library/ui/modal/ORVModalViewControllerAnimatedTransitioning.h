#pragma once

#include "kit/ui/ViewControllerAnimatedTransitioning.h"

#include <QMetaObject>
#include <memory>

namespace kit {
class ViewController;
}

/// Runs both transitions of a dialog. Presenting: the dialog's view rises from below the
/// bottom edge while a backdrop behind it turns to black at `backgroundAlpha`, which then
/// becomes the dialog view's own background. Dismissing: the dialog slides back down while
/// the dimming fades; then the screen that comes back into view runs its will-appear and
/// did-appear steps once more, since the covered screen never disappeared.
class ORVModalViewControllerAnimatedTransitioning : public kit::ViewControllerAnimatedTransitioning {
public:
    static constexpr double kTransitionDuration = 0.25;
    static constexpr double kBackgroundAlpha = 0.6;
    /// The time picker covers more of what lies behind it.
    static constexpr double kTimePickerBackgroundAlpha = 0.9;

    ORVModalViewControllerAnimatedTransitioning(const QMetaObject* modalViewControllerClass,
                                                bool isPresenting);

    bool isPresenting() const { return m_isPresenting; }
    const QMetaObject* modalViewControllerClass() const { return m_modalViewControllerClass; }
    /// 0.9 for the time-picker dialog and its subclasses, else 0.6.
    double backgroundAlpha() const { return m_backgroundAlpha; }

    double transitionDuration(const kit::TransitionContext& context) const override;
    void animateTransition(const std::shared_ptr<kit::TransitionContext>& context) override;
    void presentModalTransition(const std::shared_ptr<kit::TransitionContext>& context);
    void dismissModalTransition(const std::shared_ptr<kit::TransitionContext>& context);

    /// Gives the screen the passenger sees inside `viewController` (the drawer's content, the top
    /// of a navigation stack) its appearance calls.
    static void tellControllerThatItDidAppear(const std::shared_ptr<kit::ViewController>& viewController);
    static void tellViewControllerThatItDidAppear(kit::ViewController& viewController);

private:
    const QMetaObject* m_modalViewControllerClass;
    bool m_isPresenting;
    double m_backgroundAlpha;
};
