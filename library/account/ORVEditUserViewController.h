#pragma once

#include "account/ORVAccountScreen.h"
#include "account/ORVCountryCodeChoice.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVUserAgreementButton.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QPointer>
#include <memory>

class ORVUser;

/// The passenger's personal data: name, e-mail, mobile number with its calling code, and
/// password. A registered passenger's changes are sent to the booking service; an anonymous
/// passenger who adds an e-mail and a password gets a registered account made of the anonymous
/// one; one who fills in only name and number keeps them on this device. The right bar button
/// signs in or out.
class ORVEditUserViewController : public ORVBackgroundViewController,
                                  public ORVKeyedTableDataSourceAndDelegate,
                                  public ORVTextFieldDelegate,
                                  public ORVForgotPasswordDelegate,
                                  public ORVNumberCollisionDelegate,
                                  public ORVCountryCodeChoice,
                                  public kit::AlertViewDelegate,
                                  public ORVAccountScreen<ORVEditUserViewController> {
    Q_OBJECT
public:
    static constexpr int LogoutAlertTag = 79;

    ORVEditUserViewController();
    ~ORVEditUserViewController() override;

    /// A new screen editing `user` (none allowed: the anonymous account is made on saving).
    static std::shared_ptr<ORVEditUserViewController>
    controllerWithUser(const std::shared_ptr<ORVUser>& user);

    std::shared_ptr<ORVUser> currentUser() const { return m_currentUser; }

    void localizeView() override;
    void saveUser(QObject* sender);
    void presentLegalView(QObject* sender);
    void loginButtonClicked(QObject* sender);
    /// Name and number filled, and e-mail and password both filled or both empty (both filled
    /// for a signed-in passenger).
    bool areAllRequiredFieldsFilled() const;
    void updateSaveButtonState();
    void validateInputAndSaveUser();
    void goToSignInViewControllerWithPrefilledEmail(const QString& email);
    void showLogoutConfirmation();
    void logout();

    ORVTableView* tableView() const { return m_tableView; }
    ORVTextField* nameTextField() const { return m_nameTextField; }
    ORVEmailTextField* emailTextField() const { return m_emailTextField; }
    ORVCountryCodeParsingPhoneField* phoneNumberTextField() const { return m_phoneNumberTextField; }
    ORVPasswordTextField* passwordTextField() const { return m_passwordTextField; }
    ORVActionButton* saveButton() const { return m_saveButton; }
    ORVUserAgreementButton* legalButton() const { return m_legalButton; }
    kit::View* countryImageViewContainer() const { return m_countryImageViewContainer; }
    ORVCountryCodeImageView* countryCodeImageView() const override { return m_countryCodeImageView; }
    kit::ProgressHUD* progressHUD() const { return m_progressHUD; }

    // table

    // fields
    bool textFieldShouldReturn(kit::TextField& textField) override;
    void textFieldDidBeginEditing(kit::TextField& textField) override;
    void textFieldDidEndEditing(kit::TextField& textField) override;
    void textFieldDidChange(ORVTextField& textField) override;

    // dialogs, pickers and the sign-out alert
    void successfullyRequestedPasswordForEmail(const QString& email) override;
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override;
    /// A picked code may complete the form.
    void countryPickerViewDidPickCountryCode(const QString& countryCode) override;
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    kit::ViewController& countryCodeScreen() override { return *this; }

private:
    void setupTableView();
    void setupUserData();
    void updateLoginButton();
    void hideLoginButton();
    bool isFormDataValid();
    void registerAnonymousUser();
    void saveUser();
    void saveSucceeded(const std::shared_ptr<ORVUser>& user);
    void saveFailed(const std::shared_ptr<ORVUser>& newUserInfo, const kit::HTTPURLResponse& response,
                    const std::optional<kit::Error>& error);
    void showProgress();
    void hideProgress();

    std::shared_ptr<ORVUser> m_currentUser;
    /// The name field's text as the account's first and last name filled it (none when the
    /// account had no name to show).
    QString m_nameAsShown;
    QPointer<kit::ProgressHUD> m_progressHUD;
    QPointer<kit::TextField> m_activeField;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_formAndRegisterView;
    QPointer<kit::View> m_formView;
    QPointer<ORVTextField> m_nameTextField;
    QPointer<ORVEmailTextField> m_emailTextField;
    QPointer<ORVCountryCodeParsingPhoneField> m_phoneNumberTextField;
    QPointer<ORVPasswordTextField> m_passwordTextField;
    QPointer<ORVActionButton> m_saveButton;
    QPointer<ORVUserAgreementButton> m_legalButton;
    QPointer<ORVCountryCodeImageView> m_countryCodeImageView;
    QPointer<kit::View> m_countryImageViewContainer;
};
