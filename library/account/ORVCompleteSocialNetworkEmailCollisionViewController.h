/*
 * Declares the e-mail collision screen. It is its own table data source and delegate,
 * password-field delegate, sign-in controller delegate, and delegate of the complete-profile form
 * it pushes. It shares the social profile with that form, holds the social network manager only
 * weakly, and keeps a sign-in controller made on the first sign-in. Outlets are QPointers, which
 * become null if their widgets are destroyed.
 */
#pragma once

#include "account/ORVAccountScreen.h"
#include "account/ORVCompleteSocialNetworkFormDelegate.h"
#include "account/ORVPasswordTextField.h"
#include "core/ORVSignInControllerDelegate.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>

class ORVSignInController;
class ORVSocialNetworkManager;
class ORVSocialNetworkUserInfo;

/// Shown when a social profile's e-mail already has an account: sign in to it with its password
/// (the account is then bound to the social account), ask for a new password, or use another
/// e-mail in the complete-profile form.
class ORVCompleteSocialNetworkEmailCollisionViewController
    : public ORVBackgroundViewController,
      public ORVKeyedTableDataSourceAndDelegate,
      public ORVTextFieldDelegate,
      public ORVSignInControllerDelegate,
      public ORVCompleteSocialNetworkFormDelegate,
      public ORVAccountScreen<ORVCompleteSocialNetworkEmailCollisionViewController> {
    Q_OBJECT
public:
    ORVCompleteSocialNetworkEmailCollisionViewController(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
        const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager);
    ~ORVCompleteSocialNetworkEmailCollisionViewController() override;

    // Builds the screen through kit::makeShared and returns it shared.
    static std::shared_ptr<ORVCompleteSocialNetworkEmailCollisionViewController>
    completeSocialNetworkEmailCollisionViewControllerWithSocialNetworkUserInfo(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
        const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager);

    /// Its layout is the shared "ORVCompleteSocialNetworkRegisterView".
    QString layoutName() const override;
    // Fills placeholders, titles and labels from the current e-mail; it does nothing until the
    // outlets are bound.
    void localizeView() override;

    // The three button handlers ignore their sender. signIn and forgotPassword are also reached
    // from the keyboard's Return and from the wrong-credentials alert.
    void signInButtonTouched(QObject* sender);
    void forgotPasswordButtonTouched(QObject* sender);
    void changeEmailButtonTouched(QObject* sender);
    void signIn();
    void forgotPassword();

    // Accessors. The sign-in controller is null before the first sign-in; an outlet is null if
    // binding failed or its widget is gone.
    std::shared_ptr<ORVSocialNetworkUserInfo> socialNetworkUserInfo() const {
        return m_socialNetworkUserInfo;
    }
    std::shared_ptr<ORVSignInController> signInController() const { return m_signInController; }
    ORVTableView* tableView() const { return m_tableView; }
    ORVActionButton* signInButton() const { return m_signInButton; }
    ORVActionButton* changeEmailButton() const { return m_changeEmailButton; }
    kit::Button* forgotPasswordButton() const { return m_forgotPasswordButton; }
    kit::Label* userExistsHeaderLabel() const { return m_userExistsHeaderLabel; }
    kit::Label* userExistsDescriptionLabel() const { return m_userExistsDescriptionLabel; }
    kit::Label* changeEmailDescriptionLabel() const { return m_changeEmailDescriptionLabel; }
    ORVPasswordTextField* passwordTextField() const { return m_passwordTextField; }

    // table

    // fields
    void textFieldDidChange(ORVTextField& textField) override;
    // Return resigns focus and signs in, always answering true.
    bool textFieldShouldReturn(kit::TextField& textField) override;

    // ORVSignInControllerDelegate
    void signInControllerSignInSuccessful() override;
    // Offers retry, which clears the password, or a new password for the profile's e-mail.
    void signInControllerSignInWrongCredentials() override;
    void signInControllerShowProgressHud() override;
    void signInControllerHideProgressHud() override;

    // ORVCompleteSocialNetworkFormDelegate
    void completeSocialFormDidCollideWithNewEmail(const QString& email) override;
    // Pops this screen from the navigation stack.
    void completeSocialFormAbortSocialSignIn() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<ORVSocialNetworkUserInfo> m_socialNetworkUserInfo;
    // Weak, so binding is skipped once the manager no longer exists.
    std::weak_ptr<ORVSocialNetworkManager> m_socialNetworkManager;
    // Created lazily by signIn and kept for later attempts.
    std::shared_ptr<ORVSignInController> m_signInController;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_userAlreadyExistsAndChangeEmailView;
    QPointer<kit::View> m_userAlreadyExistsView;
    QPointer<kit::View> m_changeEmailView;
    QPointer<ORVActionButton> m_signInButton;
    QPointer<ORVActionButton> m_changeEmailButton;
    QPointer<kit::Button> m_forgotPasswordButton;
    QPointer<kit::Label> m_userExistsHeaderLabel;
    QPointer<kit::Label> m_userExistsDescriptionLabel;
    QPointer<kit::Label> m_changeEmailDescriptionLabel;
    QPointer<ORVPasswordTextField> m_passwordTextField;
    // Set in viewDidLoad only after bindOutlets succeeds; localizeView returns early while it is
    // false.
    bool m_outletsBound = false;
};
