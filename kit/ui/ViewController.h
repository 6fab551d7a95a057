#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kit {

class NavigationController;
class NavigationItem;
class Presentation;
class ViewControllerTransitioningDelegate;
class LoadedLayout;

/// One screen: a QObject that owns its view. Make screens with `kit::makeShared<T>()`: strong
/// references (`std::shared_ptr`) keep a screen alive, back references (parent, presenter,
/// navigation controller) are weak and become null when the screen they name goes.
///
/// The view loads lazily on first use of `view()`: `loadView()`, then `viewDidLoad()` once.
/// Containers and presentations send the appearance calls (`viewWillAppear`, `viewDidAppear`,
/// `viewWillDisappear`, `viewDidDisappear`) through `beginAppearanceTransition` and
/// `endAppearanceTransition`, which forward them to the child screens that are on screen.
/// Subclasses that override a life-cycle method call the base version.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController> {
    Q_OBJECT
public:
    enum class ModalPresentationStyle {
        FullScreen = 0, // covers the presenter, which disappears
        Custom = 4,     // the transitioning delegate's animator places it; the presenter stays on screen
    };
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    // ---- view ----
    /// The screen's view, loaded on first use.
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    void loadViewIfNeeded() { view(); }
    /// The layout resource the view is built from: the class name (a subclass that shares its
    /// parent's layout returns the parent's name).
    virtual QString layoutName() const;
    /// The layout the view was built from (outlets are found through it), or null when the
    /// screen has no layout resource.
    LoadedLayout* layout() const;

    QString title() const { return m_title; }
    /// Sets the title and the navigation item's title.
    void setTitle(const QString& title);
    NavigationItem& navigationItem() { return *m_navigationItem; }

    // ---- child screens ----
    std::shared_ptr<ViewController> parentViewController() const;
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return m_children; }
    /// Makes `child` a child of this screen (moving it from a previous parent). The caller puts
    /// the child's view into this screen's view.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    /// The nearest navigation controller among the ancestors, or null.
    std::shared_ptr<NavigationController> navigationController() const;

    // ---- appearance ----
    /// Sends viewWillAppear / viewWillDisappear now (and to the children on screen); the matching
    /// did-call follows with `endAppearanceTransition`.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return m_appearanceState; }
    bool isAppearedOrAppearing() const;

    // ---- presentation ----
    /// Presents `viewController` over this screen's outermost container (its presentation
    /// context), which must be in a window and present nothing yet; `completion` runs after
    /// the presented screen's viewDidAppear.
    void presentViewController(const std::shared_ptr<ViewController>& viewController, bool animated,
                               std::function<void()> completion = {});
    /// Dismisses what this screen's presentation context presents (with everything that presents
    /// in turn); when it presents nothing and is itself presented, dismisses it. `completion`
    /// runs once the dismissal is over, and also when nothing was left to dismiss.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    /// The screen that presents this one (or its outermost container), or null.
    std::shared_ptr<ViewController> presentingViewController() const;
    /// The screen this one (or its outermost container) presents, or null.
    std::shared_ptr<ViewController> presentedViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return m_modalPresentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_modalPresentationStyle = style; }
    /// Held weakly: the owner of the delegate keeps it alive (a dialog owns its own).
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const {
        return m_transitioningDelegate.lock();
    }
    void setTransitioningDelegate(const std::weak_ptr<ViewControllerTransitioningDelegate>& delegate) {
        m_transitioningDelegate = delegate;
    }

protected:
    /// Makes the view; the default is a plain widget. An override calls `setView`.
    virtual void loadView();
    /// Installs `view`, which this screen then owns.
    void setView(QWidget* view);

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    /// The children that receive this screen's appearance calls: all of them by default;
    /// containers that show one child at a time return that one.
    virtual std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearanceForwarding() const;

private:
    friend class Presentation;

    /// The outermost container of this screen (itself when it has no parent).
    std::shared_ptr<ViewController> presentationContext();
    std::shared_ptr<ViewController> strongSelf(const char* operation);

    QPointer<QWidget> m_view;
    std::unique_ptr<LoadedLayout> m_layout;
    bool m_loadingView = false;
    QString m_title;
    NavigationItem* m_navigationItem; // a QObject child of this screen

    QPointer<ViewController> m_parent; // weak: read through the parent's own shared owner
    std::vector<std::shared_ptr<ViewController>> m_children;

    AppearanceState m_appearanceState = AppearanceState::Disappeared;
    bool m_appearanceAnimated = false;
    std::vector<std::weak_ptr<ViewController>> m_appearanceForwardedTo;

    ModalPresentationStyle m_modalPresentationStyle = ModalPresentationStyle::FullScreen;
    std::weak_ptr<ViewControllerTransitioningDelegate> m_transitioningDelegate;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    QPointer<QWidget> m_presentationContainer;
    // The input that edited behind this screen when it was presented; it edits again once
    // this screen is dismissed.
    QPointer<QWidget> m_inputBehind;
    bool m_presentationRunning = false;
    std::vector<std::function<void()>> m_pendingPresentations;
};

} // namespace kit
