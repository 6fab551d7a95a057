/*
 * Adds the white elastic header to a background screen once its view has loaded, and resizes the
 * header from the content offset on every scroll that the screen receives as delegate.
 */
#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"

#include "ui/base/ORVElasticHeader.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"

ORVBackgroundViewControllerWithElasticHeader::ORVBackgroundViewControllerWithElasticHeader() = default;
ORVBackgroundViewControllerWithElasticHeader::~ORVBackgroundViewControllerWithElasticHeader() = default;

void ORVBackgroundViewControllerWithElasticHeader::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    // Added after the base set-up, so the header is raised above the lights and the other subviews
    // that exist by then.
    m_elasticHeaderView = ORVElasticHeader::addToView(view());
}

void ORVBackgroundViewControllerWithElasticHeader::scrollViewDidScroll(kit::ScrollView& scrollView) {
    // The header pointer is guarded; if the view deleted the header, it is null here and
    // `followContentOffset` does nothing.
    ORVElasticHeader::followContentOffset(m_elasticHeaderView, scrollView.contentOffset().y());
}
