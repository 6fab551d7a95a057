#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"

#include "ui/base/ORVElasticHeader.h"

#include "kit/ui/controls/View.h"

ORVBackgroundViewControllerWithElasticHeader::ORVBackgroundViewControllerWithElasticHeader() = default;
ORVBackgroundViewControllerWithElasticHeader::~ORVBackgroundViewControllerWithElasticHeader() = default;

void ORVBackgroundViewControllerWithElasticHeader::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    m_elasticHeaderView = ORVElasticHeader::addToView(view());
}
