/*
 * Turns a layout resource into a guide page. loadPage registers the page classes, loads the named
 * layout, checks that its top view is an ORVSwipeView, binds that view's outlets and hands the
 * view to the caller; if the check or the binding fails it returns null. loadFromLayout in the
 * header narrows the result to a subclass such as ORVLastSwipePage.
 */
#include "shell/guide/ORVSwipeView.h"

#include "shell/guide/ORVLastSwipePage.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/Outlet.h"

ORVSwipeView::ORVSwipeView(QWidget* parent) : kit::View(parent) {}

ORVSwipeView::~ORVSwipeView() = default;

// The loader can only build a page class that is registered under its name, so loadPage calls this
// before every load.
void ORVSwipeView::registerLayoutClasses() {
    kit::LayoutLoader::registerWidgetClass(
        QString::fromLatin1(ORVSwipeView::staticMetaObject.className()),
        [](QWidget* parent) -> QWidget* { return new ORVSwipeView(parent); });
    kit::LayoutLoader::registerWidgetClass(
        QString::fromLatin1(ORVLastSwipePage::staticMetaObject.className()),
        [](QWidget* parent) -> QWidget* { return new ORVLastSwipePage(parent); });
}

std::unique_ptr<ORVSwipeView> ORVSwipeView::loadPage(const QString& layoutName) {
    registerLayoutClasses();
    kit::LoadedLayout layout = kit::LayoutLoader::load(layoutName);
    auto* page = qobject_cast<ORVSwipeView*>(layout.view());
    if (!page) {
        layout.reportError(QStringLiteral("the first view of \"%1\" is not a page").arg(layoutName));
        return nullptr;
    }
    // On a binding failure the view is not taken from the layout, and null is returned.
    if (!page->bindOutlets(layout)) {
        return nullptr;
    }
    // Ownership of the view leaves the layout here, so the unique_ptr below is the page's only
    // owner.
    layout.takeView().release();
    return std::unique_ptr<ORVSwipeView>(page);
}

bool ORVSwipeView::bindOutlets(kit::LoadedLayout& layout) {
    // Only the card page's layout has a button.
    m_button = qobject_cast<ORVActionButton*>(layout.findObject(QStringLiteral("button")));
    return layout.bindOutlets({kit::Outlet(QStringLiteral("textAboveImage"), m_textAboveImage),
                               kit::Outlet(QStringLiteral("textBelowImage"), m_textBelowImage),
                               kit::Outlet(QStringLiteral("imageView"), m_imageView),
                               kit::Outlet(QStringLiteral("imageHeightConstraint"), m_imageHeightConstraint),
                               kit::Outlet(QStringLiteral("imageWidthConstraint"), m_imageWidthConstraint),
                               kit::Outlet(QStringLiteral("spaceBetweenTopTextAndImageConstraint"),
                                           m_spaceBetweenTopTextAndImageConstraint),
                               kit::Outlet(QStringLiteral("spaceBetweenBottomTextAndImageConstraint"),
                                           m_spaceBetweenBottomTextAndImageConstraint)});
}
