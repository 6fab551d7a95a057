#pragma once

#include "kit/ui/ViewController.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace kit {

class NavigationBar;
class NavigationControllerDelegate;
class TransitionTimeline;

/// A stack of screens under a navigation bar. The top screen fills the area below the bar; a
/// push slides the new screen in from the right, a pop slides the top screen out to the right,
/// both over `kTransitionDuration` on the scheduler's animation ticks. The stacked screens are
/// its children; a popped screen is released once its slide is over, unless someone holds it.
///
/// Appearance order of a push of B over A: B.viewDidLoad (first time), willShow(B),
/// A.viewWillDisappear, B.viewWillAppear, the slide, A.viewDidDisappear, B.viewDidAppear,
/// didShow(B). A pop is the mirror image; screens removed from the middle get no calls. While
/// the controller is off screen the stack changes without appearance calls. Subclasses that
/// override an appearance method call the base version, which forwards it to the top screen.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double kTransitionDuration = 0.35;

    explicit NavigationController(std::shared_ptr<ViewController> rootViewController = nullptr);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    std::shared_ptr<ViewController> topViewController() const;

    /// Pushes `viewController` on top. A screen already on the stack, or a navigation
    /// controller, is refused (with a warning) and nothing changes.
    void pushViewController(const std::shared_ptr<ViewController>& viewController, bool animated);
    /// Pops the top screen and returns it; nothing at the root.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    /// Pops every screen above the root and returns them, bottom first.
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    /// Pops every screen above `viewController`, which must be on the stack.
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& viewController, bool animated);
    /// Replaces the stack; a new top slides in like a push (or a pop when it was on the stack).
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& viewControllers,
                            bool animated);

    /// The bar (loads the controller's view).
    NavigationBar& navigationBar();
    /// Held weakly.
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<NavigationControllerDelegate>& delegate) { m_delegate = delegate; }
    /// Whether a slide is running.
    bool isTransitioning() const;
    /// Whether the bar is hidden; the top screen then has the whole view.
    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    /// Hides or shows the bar at once; the screens below it take or give back its room.
    void setNavigationBarHidden(bool hidden);

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearanceForwarding() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction { Forward, Backward };

    void showTop(const std::shared_ptr<ViewController>& from, Direction direction, bool animated,
                 std::vector<std::shared_ptr<ViewController>> removed);
    void finishTransitionNow();
    void layoutViews();
    void updateNavigationBar();
    void installView(ViewController& viewController);
    void detach(const std::shared_ptr<ViewController>& viewController);
    bool contains(const std::shared_ptr<ViewController>& viewController) const;

    std::vector<std::shared_ptr<ViewController>> m_stack;
    bool m_navigationBarHidden = false;
    QPointer<NavigationBar> m_navigationBar;
    QPointer<QWidget> m_contentView;
    QPointer<TransitionTimeline> m_transition;
    std::weak_ptr<NavigationControllerDelegate> m_delegate;
    std::weak_ptr<ViewController> m_lastShown;
    std::weak_ptr<ViewController> m_appearanceTop;
    bool m_showingOnAppearance = false;
};

} // namespace kit
