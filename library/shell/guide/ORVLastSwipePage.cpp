/*
 * Binds the four buttons of the guide's last page from its loaded layout. The base page's outlets
 * are bound first.
 */
#include "shell/guide/ORVLastSwipePage.h"

#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"

#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

ORVLastSwipePage::ORVLastSwipePage(QWidget* parent) : ORVSwipeView(parent) {}

ORVLastSwipePage::~ORVLastSwipePage() = default;

bool ORVLastSwipePage::bindOutlets(kit::LoadedLayout& layout) {
    // Both bind calls always run: the base result is kept in a local first, and the page's own
    // call comes before the && check. The result is true only if both succeed.
    const bool page = ORVSwipeView::bindOutlets(layout);
    return layout.bindOutlets({kit::Outlet(QStringLiteral("endGuideButton"), m_endGuideButton),
                               kit::Outlet(QStringLiteral("userAgreementButton"), m_userAgreementButton),
                               kit::Outlet(QStringLiteral("mailButton"), m_mailButton),
                               kit::Outlet(QStringLiteral("callButton"), m_callButton)}) &&
           page;
}
