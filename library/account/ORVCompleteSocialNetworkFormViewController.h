/*
 * Declares the screen that completes a social profile. The screen is a table with a form cell
 * holding name, e-mail and phone fields, a calling-code flag, an agreement button and a save
 * button. The controller is its own table data source and delegate, its fields' delegate, and the
 * receiver of forgot-password and number-collision callbacks. ORVCountryCodeChoice gets its flag
 * and its screen from the overrides here. The form delegate and social network manager are held
 * weakly and the profile shared; widgets sit in QPointer members, which read null once the widget
 * is destroyed. The private steps saveUser, registerUser and bindAccountToSocialNetwork carry out
 * saving, and failed receives the HTTP response and optional error of a request that went wrong.
 */
#pragma once

#include "account/ORVAccountScreen.h"
#include "account/ORVCompleteSocialNetworkFormDelegate.h"
#include "account/ORVCountryCodeChoice.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVUserAgreementButton.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include <QPointer>
#include <memory>

class ORVSocialNetworkManager;
class ORVSocialNetworkUserInfo;
class ORVUser;

namespace kit {
class ProgressHUD;
}

/// The form that completes a social profile the booking service does not know yet: name,
/// e-mail and mobile number from the profile, to check and correct. Saving registers the
/// passenger (turning the anonymous account into the new one) and binds the social account,
/// which then signs the passenger in by token.
class ORVCompleteSocialNetworkFormViewController
    : public ORVBackgroundViewController,
      public ORVKeyedTableDataSourceAndDelegate,
      public ORVTextFieldDelegate,
      public ORVForgotPasswordDelegate,
      public ORVNumberCollisionDelegate,
      public ORVCountryCodeChoice,
      public ORVAccountScreen<ORVCompleteSocialNetworkFormViewController> {
    Q_OBJECT
public:
    // Holds the delegate and manager weakly, so the form keeps neither alive; the profile is
    // shared and lasts at least as long as the form.
    ORVCompleteSocialNetworkFormViewController(
        const std::weak_ptr<ORVCompleteSocialNetworkFormDelegate>& delegate,
        const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
        const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager);
    ~ORVCompleteSocialNetworkFormViewController() override;

    // Hands back the form in a shared_ptr; the country picker's delegate is built from the
    // screen's shared_from_this, which needs the form to be owned this way.
    static std::shared_ptr<ORVCompleteSocialNetworkFormViewController>
    completeSocialNetworkFormViewControllerWithDelegate(
        const std::weak_ptr<ORVCompleteSocialNetworkFormDelegate>& delegate,
        const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
        const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager);

    void localizeView() override;
    void saveButtonTouched(QObject* sender);
    void presentLegalView(QObject* sender);
    bool validateInput();
    void validateInputAndSaveUser();
    /// The current user's copy with the form's name, number and e-mail as typed.
    std::shared_ptr<ORVUser> userFromForm() const;

    std::shared_ptr<ORVSocialNetworkUserInfo> socialNetworkUserInfo() const {
        return m_socialNetworkUserInfo;
    }
    ORVTableView* tableView() const { return m_tableView; }
    ORVTextField* nameTextField() const { return m_nameTextField; }
    ORVEmailTextField* emailTextField() const { return m_emailTextField; }
    ORVCountryCodeParsingPhoneField* phoneNumberTextField() const { return m_phoneNumberTextField; }
    ORVActionButton* saveButton() const { return m_saveButton; }
    ORVUserAgreementButton* legalButton() const { return m_legalButton; }
    kit::View* countryCodeImageViewContainer() const { return m_countryCodeImageViewContainer; }
    // Meets ORVCountryCodeChoice's need for the flag; it is null until the layout is bound or
    // after the view is destroyed, and setCountryCode checks for that.
    ORVCountryCodeImageView* countryCodeImageView() const override { return m_countryCodeImageView; }
    kit::ProgressHUD* progressHud() const { return m_progressHud; }

    // table

    // fields
    bool textFieldShouldReturn(kit::TextField& textField) override;
    void textFieldDidChange(ORVTextField& textField) override;

    // dialogs and pickers
    void successfullyRequestedPasswordForEmail(const QString& email) override;
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Returns the form itself, so the country picker covers this screen and this screen's editing
    // is ended before the picker shows.
    kit::ViewController& countryCodeScreen() override { return *this; }

private:
    void setupFormWithUserInfo();
    void setupFormView();
    void setupTableView();
    /// Registers the anonymous account first when there is no current user to make the new
    /// account from, then `registerUser`.
    void saveUser();
    void registerUser();
    void bindAccountToSocialNetwork();
    void failed(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error);

    // Must be locked before use; once the delegate is gone, the lock yields null.
    std::weak_ptr<ORVCompleteSocialNetworkFormDelegate> m_delegate;
    std::shared_ptr<ORVSocialNetworkUserInfo> m_socialNetworkUserInfo;
    std::weak_ptr<ORVSocialNetworkManager> m_socialNetworkManager;
    QPointer<kit::ProgressHUD> m_progressHud;
    QPointer<kit::TableViewCell> m_formCell;

    // Each of these turns null when its widget is destroyed, so a stale pointer reads as null
    // rather than dangling.
    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_formAndRegisterView;
    QPointer<kit::View> m_formView;
    QPointer<ORVTextField> m_nameTextField;
    QPointer<ORVEmailTextField> m_emailTextField;
    QPointer<ORVCountryCodeParsingPhoneField> m_phoneNumberTextField;
    QPointer<ORVUserAgreementButton> m_legalButton;
    QPointer<ORVActionButton> m_saveButton;
    QPointer<kit::View> m_countryCodeImageViewContainer;
    QPointer<ORVCountryCodeImageView> m_countryCodeImageView;
};
