/*
 * Declares the registration controller. One object plays several roles: the keyed table data
 * source and delegate, the text-field delegate, the handler for the forgotten-password and
 * number-collision dialogs, and the country-code chooser. The containing screen drives it through
 * setEmailTextFieldText, compactViewMode and fullViewMode. The actions, field callbacks and dialog
 * callbacks are its public entry points. Cells, fields, buttons and layout constraints are held
 * through QPointer, so each reads null once its object is destroyed and must be checked before
 * use.
 */
#pragma once

#include "account/ORVAccountScreen.h"
#include "account/ORVCountryCodeChoice.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordDelegate.h"
#include "account/ORVNumberCollisionDelegate.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterPage.h"
#include "account/ORVUserAgreementButton.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>
#include <functional>
#include <memory>

// Only reached through std::shared_ptr in this header, so a forward declaration is enough.
class ORVUser;

namespace kit {
// Named here only as the object m_progressHUD points to.
class ProgressHUD;
}

/// The registration page: e-mail, password, name and mobile number with its calling code. It
/// registers the passenger through the user manager (turning the anonymous account into the new
/// one when there is one), and resolves an e-mail or a number that another account holds through
/// the forgotten-password and number-collision dialog. Compact, it shows the social buttons and
/// the e-mail row; from the first focus it shows every field and the register button.
class ORVCreateUserViewController : public ORVBaseViewController,
                                    public ORVKeyedTableDataSourceAndDelegate,
                                    public ORVTextFieldDelegate,
                                    public ORVForgotPasswordDelegate,
                                    public ORVNumberCollisionDelegate,
                                    public ORVCountryCodeChoice,
                                    public ORVSignInOrRegisterPage,
                                    public ORVAccountScreen<ORVCreateUserViewController> {
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    // String keys for the keyed table data source this class implements: the first three by name
    // for sections, the last four for rows. Each value differs from the others, so no two keys
    // collide.
    static inline const QString FacebookAndGoogleSectionKey = QStringLiteral("facebookAndGoogleSectionKey");
    static inline const QString RegisterFormSectionKey = QStringLiteral("registerFormSection");
    static inline const QString RegisterButtonSectionKey = QStringLiteral("registerButtonSection");
    static inline const QString EmailRowKey = QStringLiteral("emailRowKey");
    static inline const QString PasswordRowKey = QStringLiteral("passwordRowKey");
    static inline const QString NameRowKey = QStringLiteral("nameRowKey");
    static inline const QString PhoneNumberKey = QStringLiteral("phoneNumberKey");
    // Seconds, kept as a double so that a fractional delay such as 0.55 fits.
    static constexpr double kFocusEmailFieldSeconds = 0.55;
    // A header height, typed double to match tableViewHeightForHeaderInSection, which returns
    // double.
    static constexpr double kFormHeaderHeight = 16;

    ORVCreateUserViewController();
    ~ORVCreateUserViewController() override;

    // ---- set by the container ----
    void setEmailTextFieldText(const QString& text);
    // The second form also says whether the e-mail field should take focus once the transition
    // ends; the first form leaves that choice out.
    void setEmailTextFieldText(const QString& text, bool focusEmailFieldAfterTransition);
    // The completion is handed in by the caller; hideRegisterButtonCompletion takes one of the
    // same type.
    void compactViewMode(Completion completion);
    void fullViewMode();

    // ---- actions ----
    void didTouchRegisterNewUserButton(QObject* sender);
    void presentLoginView(QObject* sender);
    void presentUserAgreementView(QObject* sender);
    // Overrides of the social-button handlers declared by one of the base interfaces.
    void facebookButtonTouched(QObject* sender) override;
    void googleButtonTouched(QObject* sender) override;
    void registerNewUserIfDataFormIsValid();
    bool isFormDataValid();
    /// The passenger the form describes.
    std::shared_ptr<ORVUser> userFromForm() const;
    void goToSignInViewControllerWithPrefilledEmail(const QString& email);
    void focusEmailField();

    // ---- state ----
    bool isAlwaysFullRegisterInfo() const { return m_isAlwaysFullRegisterInfo; }
    ORVTableView* tableView() const { return m_tableView; }
    kit::LayoutConstraint* tableViewTopConstraint() const { return m_tableViewTopConstraint; }
    ORVEmailTextField* emailTextField() const { return m_emailTextField; }
    ORVPasswordTextField* passwordTextField() const { return m_passwordTextField; }
    ORVTextField* nameTextField() const { return m_nameTextField; }
    ORVCountryCodeParsingPhoneField* phoneTextField() const { return m_phoneTextField; }
    // Overrides the country-code choice's accessor, so the shared picker logic reaches this
    // screen's flag view.
    ORVCountryCodeImageView* countryCodeImageView() const override { return m_countryCodeImageView; }
    kit::View* displayCountryListView() const { return m_displayCountryListView; }
    ORVActionButton* btnAdd() const { return m_btnAdd; }
    ORVUserAgreementButton* userAgreementButton() const { return m_userAgreementButton; }

    // ---- table ----
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;

    // ---- fields ----
    bool textFieldShouldReturn(kit::TextField& textField) override;
    void textFieldDidBeginEditing(kit::TextField& textField) override;
    void textFieldDidChange(ORVTextField& textField) override;

    // ---- dialogs and pickers ----
    void successfullyRequestedPasswordForEmail(const QString& email) override;
    void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Hands the country-code choice this controller itself as the screen it works from.
    kit::ViewController& countryCodeScreen() override { return *this; }

private:
    void setupPhoneNumberAndNameTextFields();
    void setupConstraints();
    void setupTableModel();
    void setupTableViewStyling();
    void showRegisterButton();
    void hideRegisterButtonCompletion(Completion completion);
    void registerNewUser();
    std::shared_ptr<ORVTableViewSection> registerButtonSection() const;
    void appendFullRows(ORVTableViewSection& section) const;

    // Read through isAlwaysFullRegisterInfo. It starts false, so the screen does not force the
    // full form unless this is set.
    bool m_isAlwaysFullRegisterInfo = false;
    // Starts false, before any layout pass has been recorded.
    bool m_tableViewHasBeenLayedOut = false;
    // A QPointer becomes null by itself when the HUD is destroyed, so a destroyed HUD is seen as
    // absent rather than left dangling.
    QPointer<kit::ProgressHUD> m_progressHUD;

    // Views bound from the layout, every one a QPointer: any of them may read null, and callers
    // check before dereferencing.
    QPointer<ORVTableView> m_tableView;
    QPointer<kit::TableViewCell> m_emailCell;
    QPointer<kit::TableViewCell> m_passwordCell;
    QPointer<kit::TableViewCell> m_nameCell;
    QPointer<kit::TableViewCell> m_phoneCell;
    QPointer<kit::TableViewCell> m_registerButtonCell;
    QPointer<ORVEmailTextField> m_emailTextField;
    QPointer<ORVPasswordTextField> m_passwordTextField;
    QPointer<ORVTextField> m_nameTextField;
    QPointer<ORVCountryCodeParsingPhoneField> m_phoneTextField;
    QPointer<ORVCountryCodeImageView> m_countryCodeImageView;
    QPointer<kit::View> m_displayCountryListView;
    QPointer<ORVActionButton> m_btnAdd;
    QPointer<ORVUserAgreementButton> m_userAgreementButton;
    // Constraints kept so their constants can be changed after setup. The register button,
    // password, phone, e-mail, name and legal button each have a left and a right one; the flag
    // has only a left one.
    QPointer<kit::LayoutConstraint> m_tableViewTopConstraint;
    QPointer<kit::LayoutConstraint> m_registerButtonLeftConstraint;
    QPointer<kit::LayoutConstraint> m_registerButtonRightConstraint;
    QPointer<kit::LayoutConstraint> m_passwordLeftConstraint;
    QPointer<kit::LayoutConstraint> m_passwordRightConstraint;
    QPointer<kit::LayoutConstraint> m_phoneNumberLeftConstraint;
    QPointer<kit::LayoutConstraint> m_phoneNumberRightConstraint;
    QPointer<kit::LayoutConstraint> m_emailLeftConstraint;
    QPointer<kit::LayoutConstraint> m_emailRightConstraint;
    QPointer<kit::LayoutConstraint> m_nameLeftConstraint;
    QPointer<kit::LayoutConstraint> m_nameRightConstraint;
    QPointer<kit::LayoutConstraint> m_legalButtonLeftConstraint;
    QPointer<kit::LayoutConstraint> m_legalButtonRightConstraint;
    QPointer<kit::LayoutConstraint> m_flagLeftConstraint;
};
