#include "account/ORVSignInOrRegisterPage.h"

bool ORVSignInOrRegisterPage::beginFullViewMode() {
    if (m_isShowingFullViewMode) {
        return false;
    }
    m_isShowingFullViewMode = true;
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->hideToggleView();
    }
    return true;
}

bool ORVSignInOrRegisterPage::beginCompactViewMode() {
    if (!m_isShowingFullViewMode) {
        return false;
    }
    m_isShowingFullViewMode = false;
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->showToggleView();
    }
    return true;
}
