/*
 * Implements a screen's lifecycle. The view is built lazily, either from a layout resource named
 * after the class or as a plain widget. Children are kept in a list of shared references, each
 * with a guarded pointer back to its parent. Appearance calls cascade to the children, and each
 * ending goes to the same children that got the beginning. Presentation requests climb to the
 * outermost container and then go to `Presentation`, which needs the screen to be held by a shared
 * owner.
 */
#include "kit/ui/ViewController.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/LoadedLayout.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Presentation.h"

#include <QWidget>
#include <algorithm>

namespace kit {

ViewController::ViewController() : m_navigationItem(new NavigationItem(this)) {}

ViewController::~ViewController() {
    // The container is deleted before the view; both are guarded pointers, so one already deleted
    // elsewhere is a null delete.
    delete m_presentationContainer.data();
    delete m_view.data();
}

// ---- view ----

QWidget* ViewController::view() {
    // `m_loadingView` blocks re-entry: a `view()` call made from inside `loadView` returns
    // whatever view is set so far, possibly null, instead of loading again.
    if (m_view || m_loadingView) {
        return m_view;
    }
    m_loadingView = true;
    loadView();
    // An override that sets no view falls back to the base loader, so the screen still gets a
    // view.
    if (!m_view) {
        ViewController::loadView();
    }
    m_loadingView = false;
    viewDidLoad();
    return m_view;
}

void ViewController::loadView() {
    // A screen whose layout resource exists is built from it; any other gets a plain view.
    const QString name = layoutName();
    const Bundle* bundle = &Bundle::libraryBundle();
    // Only an existing `.ui` resource in the library bundle's layouts folder is loaded. A layout
    // that yields no view falls through to the plain widget.
    if (!bundle->pathForResource(name, QStringLiteral("ui"), QStringLiteral("layouts")).isEmpty()) {
        auto layout = std::make_unique<LoadedLayout>(LayoutLoader::load(name));
        if (layout->view()) {
            setView(layout->takeView().release());
            m_layout = std::move(layout);
            return;
        }
    }
    setView(new QWidget);
}

LoadedLayout* ViewController::layout() const {
    return m_layout.get();
}

void ViewController::setView(QWidget* view) {
    if (m_view == view) {
        return;
    }
    // Setting a new view deletes the old one, so the screen owns one view at a time.
    delete m_view.data();
    m_view = view;
}

QString ViewController::layoutName() const {
    // Example: a class `app::CodeScreen` yields `CodeScreen`; a name without `::` is used whole.
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

void ViewController::setTitle(const QString& title) {
    m_title = title;
    m_navigationItem->setTitle(title);
}

// ---- child screens ----

std::shared_ptr<ViewController> ViewController::strongSelf(const char* operation) {
    std::shared_ptr<ViewController> self = weak_from_this().lock();
    if (!self) {
        // A screen made without a shared owner has no weak reference to lock, so the operation is
        // refused with this warning.
        qWarning("kit::ViewController::%s: the screen must be made with kit::makeShared", operation);
    }
    return self;
}

std::shared_ptr<ViewController> ViewController::parentViewController() const {
    return m_parent ? m_parent->weak_from_this().lock() : nullptr;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // A null child, the screen itself and an existing child are ignored. Otherwise the child first
    // leaves its old parent, so it is never listed under two parents.
    if (!child || child.get() == this || child->m_parent == this) {
        return;
    }
    child->removeFromParentViewController();
    child->m_parent = this;
    m_children.push_back(child);
}

void ViewController::removeFromParentViewController() {
    // The link is cleared before the parent's list is touched; a parent already destroyed leaves
    // nothing to erase.
    QPointer<ViewController> parent = m_parent;
    m_parent = nullptr;
    if (!parent) {
        return;
    }
    auto& siblings = parent->m_children;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(),
                       [this](const std::shared_ptr<ViewController>& c) { return c.get() == this; }),
        siblings.end());
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a screen that is itself a navigation controller finds
    // its nearest ancestor, not itself.
    for (auto ancestor = parentViewController(); ancestor; ancestor = ancestor->parentViewController()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(ancestor)) {
            return navigation;
        }
    }
    return nullptr;
}

// ---- appearance ----

bool ViewController::isAppearedOrAppearing() const {
    return m_appearanceState == AppearanceState::Appeared || m_appearanceState == AppearanceState::Appearing;
}

std::vector<std::shared_ptr<ViewController>>
ViewController::childViewControllersForAppearanceForwarding() const {
    // By default every child is returned; the beginning and the ending both use the list this
    // gives at the beginning.
    return m_children;
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    m_appearanceAnimated = animated;
    if (isAppearing) {
        loadViewIfNeeded();
        m_appearanceState = AppearanceState::Appearing;
        viewWillAppear(animated);
    } else {
        m_appearanceState = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    // The children that get the beginning are recorded through weak references. The ending then
    // reaches those same children even if the child list changes meanwhile, and skips any that are
    // gone.
    m_appearanceForwardedTo.clear();
    for (const auto& child : childViewControllersForAppearanceForwarding()) {
        m_appearanceForwardedTo.push_back(child);
        child->beginAppearanceTransition(isAppearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    if (m_appearanceState == AppearanceState::Appearing) {
        m_appearanceState = AppearanceState::Appeared;
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearanceState == AppearanceState::Disappearing) {
        m_appearanceState = AppearanceState::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        // An ending without a matching beginning, or a second ending, does nothing and is not
        // forwarded.
        return;
    }
    const auto forwardedTo = std::move(m_appearanceForwardedTo);
    m_appearanceForwardedTo.clear();
    for (const auto& weakChild : forwardedTo) {
        if (auto child = weakChild.lock()) {
            child->endAppearanceTransition();
        }
    }
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

// ---- presentation ----

std::shared_ptr<ViewController> ViewController::presentationContext() {
    // Climbs the parent links to the outermost container; a screen without a parent is its own
    // context.
    std::shared_ptr<ViewController> context = weak_from_this().lock();
    while (context) {
        std::shared_ptr<ViewController> parent = context->parentViewController();
        if (!parent) {
            break;
        }
        context = parent;
    }
    return context;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& viewController,
                                           bool animated, std::function<void()> completion) {
    if (!strongSelf("presentViewController") || !viewController) {
        return;
    }
    Presentation::present(presentationContext(), viewController, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (!strongSelf("dismissViewController")) {
        return;
    }
    std::shared_ptr<ViewController> context = presentationContext();
    // A context that has a screen up dismisses that screen. A presented context with nothing of
    // its own up asks its presenter instead, which removes the context itself.
    if (context->m_presented) {
        Presentation::dismiss(context, animated, std::move(completion));
    } else if (std::shared_ptr<ViewController> presenter = context->m_presenting.lock()) {
        Presentation::dismiss(presenter, animated, std::move(completion));
    } else if (completion) {
        completion(); // nothing to dismiss
    }
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    // Both queries read the outermost container's links, so a child screen reports those of the
    // screen it sits in.
    std::shared_ptr<const ViewController> context = weak_from_this().lock();
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
        context = parent;
    }
    return context ? context->m_presenting.lock() : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    std::shared_ptr<const ViewController> context = weak_from_this().lock();
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
        context = parent;
    }
    return context ? context->m_presented : nullptr;
}

} // namespace kit
