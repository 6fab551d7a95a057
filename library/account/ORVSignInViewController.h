/*
 * Declares the sign-in page: its section keys, the full and compact modes its container drives,
 * its actions, and the delegate callbacks for the table, the text fields, the sign-in controller
 * and the forgotten-password dialog. The outlets are guarded pointers filled from the layout in
 * viewDidLoad and stay null when the layout lacks them.
 */
#pragma once

#include "account/ORVAccountScreen.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterPage.h"
#include "core/ORVSignInControllerDelegate.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>
#include <memory>

class ORVSignInController;

namespace kit {
class BarButtonItem;
}

/// The sign-in page: e-mail and password on a card, the sign-in button, the forgotten-password
/// button and the social buttons. Compact, it shows the card and the social buttons; from the
/// first focus of a field it is full, with the sign-in button in their place, and tells its
/// container to hide the page toggle. A wrong password brings up a slide-up alert offering to
/// retry or to recover the password. Shown alone (no container), it closes after signing in.
class ORVSignInViewController : public ORVBaseViewController,
                                public ORVKeyedTableDataSourceAndDelegate,
                                public ORVTextFieldDelegate,
                                public ORVSignInControllerDelegate,
                                public ORVForgotPasswordDelegate,
                                public ORVSignInOrRegisterPage,
                                public ORVAccountScreen<ORVSignInViewController> {
    Q_OBJECT
public:
    // Keys the table's sections; showSignInButton and hideSignInButton find and swap the button
    // and social sections by these.
    static inline const QString SignInFormSectionKey = QStringLiteral("signInFormSection");
    static inline const QString FacebookAndGoogleSectionKey = QStringLiteral("facebookAndGoogleSectionKey");
    static inline const QString SignInButtonSectionKey = QStringLiteral("signInButtonSectionKey");
    // Wait after a field stops editing before the collapse check, long enough for focus to move
    // between the two fields.
    static constexpr double kHideSignInButtonCheckSeconds = 0.1;

    ORVSignInViewController();
    ~ORVSignInViewController() override;

    // ---- set by the container ----
    /// Puts `text` into the e-mail field and keeps it as the prefilled e-mail.
    void setUserNameFieldText(const QString& text);
    /// Back to compact mode.
    void compactViewMode();
    // Shows the sign-in button in place of the social buttons unless the page is always full; a
    // field's first focus calls it.
    void fullViewMode();

    // ---- actions ----
    void authenticate(QObject* sender);
    // Opens the forgotten-password dialog with the current e-mail.
    void forgotPassword(QObject* sender);
    // Hands over to registration with no e-mail, only inside a container.
    void registerNewUser(QObject* sender);
    void cancelAuthentication(QObject* sender);
    void facebookButtonTouched(QObject* sender) override;
    void googleButtonTouched(QObject* sender) override;
    void showForgotPasswordAlertView();
    void goToCreateUserViewControllerWithPrefilledEmail(const QString& email);
    // Collapses unless a field has focus or both fields are filled.
    void hideSignInButtonIfNoFirstResponder();

    // ---- state, for the container and tests ----
    bool isAlwaysFullSignInInfo() const { return m_isAlwaysFullSignInInfo; }
    // Null until the first sign-in attempt with a well-formed e-mail.
    std::shared_ptr<ORVSignInController> signInController() const { return m_signInController; }
    ORVTableView* tableView() const { return m_tableView; }
    kit::LayoutConstraint* tableViewTopConstraint() const { return m_tableViewTopConstraint; }
    ORVEmailTextField* emailTextField() const { return m_emailTextField; }
    ORVPasswordTextField* passwordTextField() const { return m_passwordTextField; }
    ORVButton* forgotPasswordButton() const { return m_forgotPasswordButton; }
    ORVActionButton* signInButton() const { return m_signInButton; }
    kit::Label* signInTitleLabel() const { return m_signInTitleLabel; }
    kit::TableViewCell* signInTitleCell() const { return m_signInTitleCell; }
    kit::TableViewCell* signInButtonCell() const { return m_signInButtonCell; }
    // Enabled only while both fields hold text.
    std::shared_ptr<kit::BarButtonItem> signInBarButtonItem() const { return m_signInBarButtonItem; }

    // ---- table ----
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    // Both heights are the smallest positive double for every section.
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;

    // ---- fields ----
    bool textFieldShouldReturn(kit::TextField& textField) override;
    void textFieldDidBeginEditing(kit::TextField& textField) override;
    void textFieldDidEndEditing(kit::TextField& textField) override;
    // Each change re-runs the button checks.
    void textFieldDidChange(ORVTextField& textField) override;

    // ---- ORVSignInControllerDelegate ----
    void signInControllerSignInSuccessful() override;
    // Offers retry, which clears the password, or password recovery.
    void signInControllerSignInWrongCredentials() override;
    void signInControllerShowProgressHud() override;
    // Hides every progress HUD on the host view.
    void signInControllerHideProgressHud() override;

    // ---- ORVForgotPasswordDelegate ----
    void successfullyRequestedPasswordForEmail(const QString& email) override;
    // Passes the e-mail on to registration.
    void userWantsToRegisterEmail(const QString& email) override;

protected:
    void viewDidLoad() override;
    // Fills the e-mail field from the prefilled or last known e-mail.
    void viewWillAppear(bool animated) override;

private:
    void setupConstraints();
    void setupFontsAndColors();
    void setupTableModel();
    // Adds the card corners and background once per page.
    void styleTableOnce();
    void showSignInButton();
    void hideSignInButton();
    // Keeps the bar button and forgotten-password button in step with the fields.
    void updateEditingState();

    std::shared_ptr<ORVSignInController> m_signInController;
    // Set when social sign-in is disabled; the button section is then always shown.
    bool m_isAlwaysFullSignInInfo = false;
    // Guard flag for styleTableOnce.
    bool m_tableViewHasBeenLayedOut = false;
    std::shared_ptr<kit::BarButtonItem> m_signInBarButtonItem;

    // From here down, layout outlets, null when missing or destroyed.
    QPointer<ORVTableView> m_tableView;
    QPointer<kit::LayoutConstraint> m_tableViewTopConstraint;
    QPointer<kit::TableViewCell> m_signInTitleCell;
    QPointer<kit::TableViewCell> m_emailCell;
    QPointer<kit::TableViewCell> m_passwordCell;
    QPointer<kit::TableViewCell> m_signInButtonCell;
    QPointer<ORVActionButton> m_signInButton;
    QPointer<ORVEmailTextField> m_emailTextField;
    QPointer<ORVPasswordTextField> m_passwordTextField;
    QPointer<ORVButton> m_forgotPasswordButton;
    QPointer<kit::Label> m_signInTitleLabel;
    QPointer<kit::LayoutConstraint> m_emailLeftPaddingConstraint;
    QPointer<kit::LayoutConstraint> m_emailRightPaddingConstraint;
    QPointer<kit::LayoutConstraint> m_signInTitleLeftConstraint;
    QPointer<kit::LayoutConstraint> m_signInTitleRightConstraint;
    QPointer<kit::LayoutConstraint> m_signInButtonLeftConstraint;
    QPointer<kit::LayoutConstraint> m_signInButtonRightConstraint;
    QPointer<kit::LayoutConstraint> m_passwordLeftConstraint;
    QPointer<kit::LayoutConstraint> m_passwordRightConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTopAndSigninTitle;
};
