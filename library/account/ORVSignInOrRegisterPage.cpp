/*
 * Tracks whether a sign-in or registration page shows its full form, and tells the weakly held
 * container to hide or show its page toggle on each real change; a repeated request returns false
 * and sends nothing. It also adopts the page's social buttons' row and routes both buttons to the
 * page's handlers.
 */
#include "account/ORVSignInOrRegisterPage.h"

#include <QWidget>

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

void ORVSignInOrRegisterPage::keepSocialButtonsCell(ORVFaceBookAndGoogleButtonCell* cell, QWidget* view,
                                                    QObject* context) {
    m_facebookAndGoogleButtonCell = cell;
    // A null cell still replaces the kept row, so facebookAndGoogleButtonCell() then returns null.
    if (!cell) {
        return;
    }
    cell->setParent(view);
    cell->hide();
    cell->setFacebookButtonTarget(context, [this](QObject* sender) { facebookButtonTouched(sender); });
    cell->setGoogleButtonTarget(context, [this](QObject* sender) { googleButtonTouched(sender); });
}
