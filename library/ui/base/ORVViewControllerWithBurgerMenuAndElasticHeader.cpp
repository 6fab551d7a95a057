#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "ui/base/ORVElasticHeader.h"

#include "kit/ui/controls/View.h"

ORVViewControllerWithBurgerMenuAndElasticHeader::ORVViewControllerWithBurgerMenuAndElasticHeader() = default;
ORVViewControllerWithBurgerMenuAndElasticHeader::~ORVViewControllerWithBurgerMenuAndElasticHeader() = default;

void ORVViewControllerWithBurgerMenuAndElasticHeader::viewDidLoad() {
    ORVViewControllerWithBurgerMenu::viewDidLoad();
    m_elasticHeaderView = ORVElasticHeader::addToView(view());
}
