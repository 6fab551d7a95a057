/*
 * Combines the menu-icon screen with the white elastic header. The header is added after the menu
 * set-up on load, and it is resized from the content offset on every scroll that the screen
 * receives as delegate.
 */
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "ui/base/ORVElasticHeader.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"

ORVViewControllerWithBurgerMenuAndElasticHeader::ORVViewControllerWithBurgerMenuAndElasticHeader() = default;
ORVViewControllerWithBurgerMenuAndElasticHeader::~ORVViewControllerWithBurgerMenuAndElasticHeader() = default;

void ORVViewControllerWithBurgerMenuAndElasticHeader::viewDidLoad() {
    ORVViewControllerWithBurgerMenu::viewDidLoad();
    // Added last, so it is raised above the lights and the other subviews that exist by then.
    m_elasticHeaderView = ORVElasticHeader::addToView(view());
}

void ORVViewControllerWithBurgerMenuAndElasticHeader::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // A null header, deleted with the view, is ignored by `followContentOffset`.
    ORVElasticHeader::followContentOffset(m_elasticHeaderView, scrollView.contentOffset().y());
}
