/*
 * Keeps a stack of screens as its children and shows the top one in a content area under a
 * NavigationBar. Each stack change (push, pop, pop-to, replace) first forces any running slide to
 * its end, edits m_stack, then calls showTop. showTop sends the appearance and delegate calls when
 * on screen, refreshes the bar from the top two items and installs the new top view. It then
 * either finishes at once or runs a timeline whose finish hides the old view and detaches removed
 * screens. The controller's own appearance calls are forwarded by hand to the top screen, with
 * m_lastShown deciding when the delegate hears of it.
 */
#include "kit/ui/NavigationController.h"

#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationControllerDelegate.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TransitionTimeline.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <set>

namespace kit {

namespace {

// How far the screen underneath moves while the top one slides, as a share of the width.
constexpr double kUnderlapShare = 0.3;

} // namespace

// A null root leaves the stack empty; otherwise the root becomes a child before it is stacked.
NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController) {
    if (rootViewController) {
        addChildViewController(rootViewController);
        m_stack.push_back(std::move(rootViewController));
    }
}

NavigationController::~NavigationController() = default;

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

bool NavigationController::contains(const std::shared_ptr<ViewController>& viewController) const {
    return std::find(m_stack.begin(), m_stack.end(), viewController) != m_stack.end();
}

// m_navigationBar is created only in loadView, so the view must be loaded before it is
// dereferenced.
NavigationBar& NavigationController::navigationBar() {
    loadViewIfNeeded();
    return *m_navigationBar;
}

bool NavigationController::isTransitioning() const {
    // The QPointer reads null once the timeline object is gone.
    return m_transition && m_transition->isRunning();
}

// ---- stack operations ----

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& viewController,
                                              bool animated) {
    if (!viewController) {
        return;
    }
    if (contains(viewController)) {
        qWarning("kit::NavigationController: refused to push a screen that is already on the stack");
        return;
    }
    if (std::dynamic_pointer_cast<NavigationController>(viewController)) {
        qWarning("kit::NavigationController: refused to push a navigation controller");
        return;
    }
    // Finishing first lets the previous slide's detaches and end-appearance calls run before the
    // new top is read, so two slides never overlap.
    finishTransitionNow();
    const std::shared_ptr<ViewController> from = topViewController();
    addChildViewController(viewController);
    m_stack.push_back(viewController);
    showTop(from, Direction::Forward, animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    if (m_stack.size() < 2) {
        return nullptr;
    }
    // With [A, B, C] this pops to B, and the removed list [C] has C at its front.
    return popToViewController(m_stack[m_stack.size() - 2], animated).front();
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (m_stack.empty()) {
        return {};
    }
    return popToViewController(m_stack.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& viewController,
                                          bool animated) {
    const auto target = std::find(m_stack.begin(), m_stack.end(), viewController);
    if (target == m_stack.end()) {
        qWarning("kit::NavigationController: cannot pop to a screen that is not on the stack");
        return {};
    }
    // Popping to the current top removes nothing and starts no transition.
    if (target + 1 == m_stack.end()) {
        return {};
    }
    finishTransitionNow();
    // Removed screens are kept bottom first; the old top (their last) slides out. For [A, B, C, D]
    // popped to B, D slides out while C gets no appearance calls and is only detached.
    std::vector<std::shared_ptr<ViewController>> removed(target + 1, m_stack.end());
    m_stack.erase(target + 1, m_stack.end());
    showTop(removed.back(), Direction::Backward, animated, removed);
    return removed;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& viewControllers, bool animated) {
    // Raw pointers in a set expose both faults: [A, A] gives size 1 against 2, and a null entry
    // shows up as nullptr. An empty list passes.
    const std::set<ViewController*> distinct = [&] {
        std::set<ViewController*> result;
        for (const auto& viewController : viewControllers) {
            result.insert(viewController.get());
        }
        return result;
    }();
    if (distinct.size() != viewControllers.size() || distinct.count(nullptr) != 0) {
        qWarning("kit::NavigationController: refused a stack with an empty or repeated screen");
        return;
    }
    finishTransitionNow();
    const std::shared_ptr<ViewController> from = topViewController();
    const std::vector<std::shared_ptr<ViewController>> previous = std::move(m_stack);
    m_stack = viewControllers;
    for (const auto& viewController : m_stack) {
        addChildViewController(viewController);
    }
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto& viewController : previous) {
        if (distinct.count(viewController.get()) == 0) {
            removed.push_back(viewController);
        }
    }
    const std::shared_ptr<ViewController> to = topViewController();
    // With the same top nothing slides. Dropped screens are detached now, and the bar is refreshed
    // because the item below the top may have changed.
    if (to == from) {
        for (const auto& viewController : removed) {
            detach(viewController);
        }
        updateNavigationBar();
        return;
    }
    // A top that was already stacked is treated like a pop, a new one like a push.
    const bool wasOnStack = std::find(previous.begin(), previous.end(), to) != previous.end();
    showTop(from, wasOnStack ? Direction::Backward : Direction::Forward, animated, std::move(removed));
}

// ---- the transition ----

void NavigationController::finishTransitionNow() {
    if (m_transition) {
        m_transition->finishNow();
    }
}

void NavigationController::showTop(const std::shared_ptr<ViewController>& from, Direction direction,
                                   bool animated, std::vector<std::shared_ptr<ViewController>> removed) {
    const std::shared_ptr<ViewController> to = topViewController();
    // With no view or no top there is nothing to show, but removed screens still leave the child
    // relation; loadView installs the top later.
    if (!isViewLoaded() || !to) {
        for (const auto& viewController : removed) {
            detach(viewController);
        }
        return;
    }
    // Appearance and delegate calls go out only while the controller is fully appeared; otherwise
    // the stack changes silently.
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    to->loadViewIfNeeded();
    // The incoming screen is told it will appear at the size it will have.
    to->view()->resize(m_contentView->size());
    if (onScreen) {
        if (auto delegate = m_delegate.lock()) {
            delegate->navigationControllerWillShowViewController(*this, to, animated);
        }
        if (from) {
            from->beginAppearanceTransition(false, animated);
        }
        // Order: willShow, the outgoing disappear, then the incoming appear, matching the calls
        // finish closes.
        to->beginAppearanceTransition(true, animated);
    }
    updateNavigationBar();
    installView(*to);

    // The closure holds the removed screens by shared_ptr, so they stay alive until the slide ends
    // and detach has run.
    auto finish = [this, from, to, removed, onScreen, animated] {
        if (from && from != to && from->isViewLoaded()) {
            from->view()->hide();
        }
        for (const auto& viewController : removed) {
            detach(viewController);
        }
        // The slide leaves views offset; this snaps the new top back to the content area's rect.
        layoutViews();
        if (!onScreen) {
            return;
        }
        if (from) {
            from->endAppearanceTransition();
        }
        to->endAppearanceTransition();
        // Recording the shown screen stops viewWillAppear from announcing it again.
        m_lastShown = to;
        if (auto delegate = m_delegate.lock()) {
            delegate->navigationControllerDidShowViewController(*this, to, animated);
        }
    };
    // Without an animation, an audience or a loaded outgoing view there is nothing to slide
    // against, so everything completes synchronously.
    if (!animated || !onScreen || !from || !from->isViewLoaded()) {
        finish();
        return;
    }
    QPointer<QWidget> incoming = to->view();
    QPointer<QWidget> outgoing = from->view();
    const int width = m_contentView->width();
    if (direction == Direction::Backward) {
        // installView has just raised the incoming view; on a pop the outgoing one must sit above
        // it to slide off.
        outgoing->raise();
    }
    // For a push at width 320 and progress 0.5, the incoming view is at x 160 and the outgoing at
    // −320 × 0.3 × 0.5 = −48. For a pop at progress 0.25, forward is 0.75: outgoing at 80,
    // incoming at −72. QPointer captures skip views deleted meanwhile.
    auto step = [incoming, outgoing, width, direction](double progress) {
        const double forward = direction == Direction::Forward ? progress : 1.0 - progress;
        // `forward` runs from "the lower screen shows" (0) to "the upper screen shows" (1).
        QWidget* upper = direction == Direction::Forward ? incoming.data() : outgoing.data();
        QWidget* lower = direction == Direction::Forward ? outgoing.data() : incoming.data();
        if (upper) {
            upper->move(static_cast<int>(std::lround(width * (1.0 - forward))), 0);
        }
        if (lower) {
            lower->move(static_cast<int>(std::lround(-width * kUnderlapShare * forward)), 0);
        }
    };
    m_transition = TransitionTimeline::run(this, kTransitionDuration, QEasingCurve(QEasingCurve::OutCubic),
                                           std::move(step), std::move(finish));
}

void NavigationController::detach(const std::shared_ptr<ViewController>& viewController) {
    // A screen that is on the stack again by the time detach runs keeps its view and its parent.
    if (contains(viewController)) {
        return;
    }
    // Only a view still inside the content area is unparented, so a view moved elsewhere is left
    // alone.
    if (viewController->isViewLoaded() && viewController->view()->parentWidget() == m_contentView) {
        viewController->view()->hide();
        viewController->view()->setParent(nullptr);
    }
    // The parent relation is dropped only if this controller still holds it.
    if (viewController->parentViewController().get() == this) {
        viewController->removeFromParentViewController();
    }
}

// ---- views ----

void NavigationController::loadView() {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("navigationControllerView"));
    m_navigationBar = new NavigationBar(container);
    m_contentView = new QWidget(container);
    m_contentView->setObjectName(QStringLiteral("navigationContent"));
    // Resizes of the container reach eventFilter, which relays the bar and content.
    container->installEventFilter(this);
    connect(m_navigationBar, &NavigationBar::backButtonClicked, this,
            [this] { popViewControllerAnimated(true); });
    setView(container);
    // Screens stacked before the view existed were not installed (showTop returned early), so the
    // top is installed here.
    if (const auto top = topViewController()) {
        installView(*top);
    }
    updateNavigationBar();
    layoutViews();
}

void NavigationController::installView(ViewController& viewController) {
    QWidget* view = viewController.view();
    // Reparenting hides a Qt widget, which is why show() follows.
    if (view->parentWidget() != m_contentView) {
        view->setParent(m_contentView);
    }
    view->setGeometry(m_contentView->rect());
    view->show();
    // Raised so that it sits above any other screen view still in the content area.
    view->raise();
}

void NavigationController::layoutViews() {
    if (!isViewLoaded()) {
        return;
    }
    const QRect bounds = view()->rect();
    // The bar keeps its full height even when hidden; only the content's top edge moves.
    const int barHeight = m_navigationBarHidden ? 0 : NavigationBar::kHeight;
    m_navigationBar->setGeometry(0, 0, bounds.width(), NavigationBar::kHeight);
    m_navigationBar->setVisible(!m_navigationBarHidden);
    m_contentView->setGeometry(0, barHeight, bounds.width(), std::max(0, bounds.height() - barHeight));
    // During a slide the step function owns the screens' positions; finish calls this again
    // afterwards.
    if (isTransitioning()) {
        return;
    }
    if (const auto top = topViewController(); top && top->isViewLoaded()) {
        top->view()->setGeometry(m_contentView->rect());
    }
}

void NavigationController::setNavigationBarHidden(bool hidden) {
    if (m_navigationBarHidden == hidden) {
        return;
    }
    m_navigationBarHidden = hidden;
    layoutViews();
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutViews();
    }
    // Events are still passed on to the base filter unchanged.
    return ViewController::eventFilter(watched, event);
}

void NavigationController::updateNavigationBar() {
    if (!m_navigationBar) {
        return;
    }
    NavigationItem* top = m_stack.empty() ? nullptr : &m_stack.back()->navigationItem();
    // The root has no item beneath it, so it gets no back button.
    NavigationItem* back = m_stack.size() < 2 ? nullptr : &m_stack[m_stack.size() - 2]->navigationItem();
    m_navigationBar->setItems(top, back);
}

// ---- appearance ----
// The controller forwards its appearance to the top screen itself, so that the delegate hears
// of the shown screen after that screen's own did-appear call.

std::vector<std::shared_ptr<ViewController>>
NavigationController::childViewControllersForAppearanceForwarding() const {
    // An empty list keeps the base from forwarding appearance; the overrides below do it so the
    // delegate's didShow follows the screen's own didAppear.
    return {};
}

void NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    const auto top = topViewController();
    // The screen that gets the begin call is remembered, so the matching end goes to it even if
    // the stack changes in between.
    m_appearanceTop = top;
    // The delegate hears only of a top not already announced: the first appearance, or a top
    // changed while off screen, since showTop's finish returns before setting m_lastShown then.
    m_showingOnAppearance = top && top != m_lastShown.lock();
    if (m_showingOnAppearance) {
        if (auto delegate = m_delegate.lock()) {
            delegate->navigationControllerWillShowViewController(*this, top, animated);
        }
    }
    if (top) {
        top->beginAppearanceTransition(true, animated);
    }
}

void NavigationController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // If that screen has been released, its end call and the announcement are skipped.
    const auto top = m_appearanceTop.lock();
    if (!top) {
        return;
    }
    top->endAppearanceTransition();
    if (!m_showingOnAppearance) {
        return;
    }
    // Cleared so a later appearance of the same top is not announced again.
    m_showingOnAppearance = false;
    m_lastShown = top;
    if (auto delegate = m_delegate.lock()) {
        delegate->navigationControllerDidShowViewController(*this, top, animated);
    }
}

void NavigationController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    const auto top = topViewController();
    // Same bookkeeping as in viewWillAppear, so viewDidDisappear closes the right screen.
    m_appearanceTop = top;
    if (top) {
        top->beginAppearanceTransition(false, animated);
    }
}

void NavigationController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    if (const auto top = m_appearanceTop.lock()) {
        top->endAppearanceTransition();
    }
}

} // namespace kit
