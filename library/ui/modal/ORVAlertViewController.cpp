/*
 * Builds the library's alert from a loaded layout. The constructor only stores the texts and
 * actions. viewDidLoad binds the named outlets, fills both labels, titles or removes each of the
 * three buttons and wires their touches. Every touch handler goes through dismissThenRun, where
 * the m_closing flag lets one touch through, so the dialog dismisses with animation and only then
 * runs the chosen action.
 */
#include "ui/modal/ORVAlertViewController.h"

#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

ORVAlertViewController::ORVAlertViewController(const QString& titleString, const QString& descriptionString,
                                               const QString& actionButtonTitle,
                                               const QString& ghostButtonTitle,
                                               const QString& transparentButtonTitle,
                                               Action actionButtonAction, Action ghostButtonAction,
                                               Action transparentButtonAction)
    : m_descriptionString(descriptionString), m_actionButtonTitle(actionButtonTitle),
      m_ghostButtonTitle(ghostButtonTitle), m_transparentButtonTitle(transparentButtonTitle),
      m_actionButtonAction(std::move(actionButtonAction)), m_ghostButtonAction(std::move(ghostButtonAction)),
      m_transparentButtonAction(std::move(transparentButtonAction)) {
    // The title lives in the base controller; viewDidLoad reads it back through titleString() for
    // the label.
    setTitleString(titleString);
}

void ORVAlertViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // Without a loaded layout every outlet stays null, and each use below checks for that, so the
    // dialog still loads, just empty.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"modalView", m_modalView},
                             {"dismissView", m_dismissView},
                             {"titleLabel", m_titleLabel},
                             {"descriptionLabel", m_descriptionLabel},
                             {"actionButton", m_actionButton},
                             {"ghostButton", m_ghostButton},
                             {"transparentActionButton", m_transparentActionButton}});
    }
    if (m_titleLabel) {
        m_titleLabel->setText(titleString());
    }
    if (m_descriptionLabel) {
        m_descriptionLabel->setText(m_descriptionString);
    }
    // Buttons are titled or removed first; onTouch then wires whatever pointer each outlet holds
    // and does nothing for a null one.
    setupButtons();
    ORVDialogButtons::onTouch(m_actionButton, this,
                              [this](QObject* sender) { didTouchActionButton(sender); });
    ORVDialogButtons::onTouch(m_ghostButton, this, [this](QObject* sender) { didTouchGhostButton(sender); });
    ORVDialogButtons::onTouch(m_transparentActionButton, this,
                              [this](QObject* sender) { didTouchTransparentButton(sender); });
}

void ORVAlertViewController::setupButtons() {
    // Only a null title removes the button: an empty but non-null QString keeps it, showing no
    // text.
    ORVDialogButtons::setTitleOrRemove(m_actionButton, m_actionButtonTitle);
    ORVDialogButtons::setTitleOrRemove(m_ghostButton, m_ghostButtonTitle);
    ORVDialogButtons::setTitleOrRemove(m_transparentActionButton, m_transparentButtonTitle);
}

// The sender is ignored because each button has its own action field.
void ORVAlertViewController::didTouchActionButton(QObject*) {
    dismissThenRun(m_actionButtonAction);
}

void ORVAlertViewController::didTouchGhostButton(QObject*) {
    dismissThenRun(m_ghostButtonAction);
}

void ORVAlertViewController::didTouchTransparentButton(QObject*) {
    dismissThenRun(m_transparentButtonAction);
}

// A second touch while the dialog is already closing would queue a second dismissal (which
// finds nothing to close) and run its action as well; only the first touch counts.
void ORVAlertViewController::dismissThenRun(const Action& action) {
    if (m_closing) {
        return;
    }
    m_closing = true;
    // The action is copied into the completion and runs only after the animated dismissal; an
    // empty action just closes the dialog.
    dismissViewController(true, [action] {
        if (action) {
            action();
        }
    });
}
