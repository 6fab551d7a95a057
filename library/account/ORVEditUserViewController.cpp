/*
 * Implements the personal-data screen. viewDidLoad binds the layout's outlets, puts the form into
 * a one-row table, wires the field delegates and fills the fields from the user. Each edit re-runs
 * areAllRequiredFieldsFilled to enable SAVE, and the sign-in bar button is hidden while a field
 * has focus. Saving goes validateInputAndSaveUser → isFormDataValid → showProgress, then saveUser,
 * after registerAnonymousUser when there is no user yet. saveUser picks registration, a local save
 * or an update, and every outcome ends in saveSucceeded or saveFailed. Asynchronous callbacks hold
 * a QPointer to the screen and do nothing once it is gone.
 */
#include "account/ORVEditUserViewController.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVLegalViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/PassengerChanges.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"

#include <algorithm>

using ORVAccountTexts::text;

namespace {

// Given to setScreenName before the base class loads the view.
const QString kScreenName = QStringLiteral("Redigera användare");
// Used three ways: as the table's top content inset, as the negative starting offset (−16, so the
// 16-point gap above the form shows at rest), and as the form's side inset.
constexpr int kSideInset = 16;
constexpr int kFormCornerRadius = 5;
// Compared with the index of the dismissed button in alertViewDidDismissWithButtonIndex. The alert
// is built with a cancel title followed by one other button, the sign-out title.
constexpr int kSignOutButtonIndex = 1;

bool isLoggedIn() {
    return ORVUserManager::sharedManager().isLoggedIn();
}

void postUserSignedInOrOut() {
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
}

} // namespace

ORVEditUserViewController::ORVEditUserViewController() = default;

// setupTableView made this controller the table's data source and delegate. Clearing both keeps a
// table that outlives the controller from calling back into it.
ORVEditUserViewController::~ORVEditUserViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<ORVEditUserViewController>
ORVEditUserViewController::controllerWithUser(const std::shared_ptr<ORVUser>& user) {
    // user may be null. validateInputAndSaveUser then registers an anonymous account before
    // saving.
    auto screen = ORVBaseViewController::viewController<ORVEditUserViewController>();
    screen->m_currentUser = user;
    return screen;
}

// ---- loading ----

void ORVEditUserViewController::viewDidLoad() {
    setScreenName(kScreenName);
    ORVBackgroundViewController::viewDidLoad();
    // Outlets are matched by name; any that the layout lacks stay null.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"tableView", m_tableView},
                             {"formAndRegisterView", m_formAndRegisterView},
                             {"formView", m_formView},
                             {"nameTextField", m_nameTextField},
                             {"emailTextField", m_emailTextField},
                             {"phoneNumberTextField", m_phoneNumberTextField},
                             {"passwordTextField", m_passwordTextField},
                             {"saveButton", m_saveButton},
                             {"legalButton", m_legalButton},
                             {"countryCodeImageView", m_countryCodeImageView},
                             {"countryImageViewContainer", m_countryImageViewContainer}});
    }
    // Runs before the null check below, which is why localizeView tests each field itself.
    localizeView();
    // Without any of these outlets the rest of the setup is skipped: no table row, no delegates
    // and no save action.
    if (!m_tableView || !m_formAndRegisterView || !m_nameTextField || !m_emailTextField ||
        !m_phoneNumberTextField || !m_passwordTextField || !m_saveButton) {
        return;
    }
    // Gone before the form is measured, so the form closes up around the fields.
    if (isLoggedIn() && m_legalButton) {
        // Deleted later and nulled at once, so legalButton() and the code below see no button from
        // here on.
        m_legalButton->hide();
        m_legalButton->deleteLater();
        m_legalButton = nullptr;
    } else if (m_legalButton) {
        // Only reached when the passenger is signed out and the layout has the button.
        connect(m_legalButton, &kit::Control::touchUpInside, this, [this] { presentLegalView(nullptr); });
    }
    setupTableView();
    // Name and e-mail show Next. textFieldShouldReturn moves the focus on from them, and from the
    // phone field.
    m_emailTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    m_nameTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    // self<…>() hands out this controller as the given interface. The same object serves all four
    // fields.
    const auto fieldDelegate = self<ORVTextFieldDelegate>();
    for (ORVTextField* field :
         {static_cast<ORVTextField*>(m_nameTextField), static_cast<ORVTextField*>(m_emailTextField),
          static_cast<ORVTextField*>(m_phoneNumberTextField),
          static_cast<ORVTextField*>(m_passwordTextField)}) {
        field->setDelegate(fieldDelegate);
    }
    m_phoneNumberTextField->setCountryCodeParsingPhoneFieldDelegate(
        self<ORVCountryCodeParsingPhoneFieldDelegate>());
    // Runs after the fields are wired. Whatever it fills in, the save button is disabled below and
    // stays off until an edit calls updateSaveButtonState.
    setupUserData();
    if (m_countryImageViewContainer) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_countryImageViewContainer, new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) {
                showCountryPickerView();
            }));
    }
    connect(m_saveButton, &kit::Control::touchUpInside, this, [this] { saveUser(nullptr); });
    // The table's keyboard avoidance keeps SAVE in view along with the edited field.
    m_tableView->keyboardAvoidance().setCompanion(m_saveButton);
    m_saveButton->setEnabled(false);
}

void ORVEditUserViewController::localizeView() {
    setTitle(text("settings_personal_data"));
    if (m_saveButton) {
        m_saveButton->setTitle(text("settings_save"), kit::Control::Normal);
    }
    if (m_nameTextField) {
        m_nameTextField->setPlaceholder(text("confirm_booking_hint_key"));
    }
    if (m_phoneNumberTextField) {
        m_phoneNumberTextField->setPlaceholder(text("confirm_booking_hint_phone_number"));
    }
    if (m_emailTextField) {
        m_emailTextField->setPlaceholder(text("login_email"));
    }
    if (m_passwordTextField) {
        m_passwordTextField->setPlaceholder(text("login_password"));
    }
}

void ORVEditUserViewController::setupTableView() {
    // The inset and the negative offset together open the table scrolled to its very top, gap
    // included.
    m_tableView->setContentInset(QMarginsF(0, kSideInset, 0, 0));
    m_tableView->setContentOffset(QPointF(0, -kSideInset));
    ORVAccountForms::clearFormTable(*m_tableView);
    ORVAccountForms::fitFormToScreenWidth(*m_formAndRegisterView, kSideInset);
    if (m_formView) {
        m_formView->setCornerRadius(kFormCornerRadius);
    }
    // The password field is not in the list given to cellWithForm, only name, e-mail and phone.
    // The table gets one section holding this one cell at the cell's own height.
    kit::TableViewCell* cell = ORVAccountForms::cellWithForm(
        view(), *m_formAndRegisterView, m_formView,
        {m_nameTextField.data(), m_emailTextField.data(), m_phoneNumberTextField.data()}, kSideInset);
    m_tableView->sections().addSection(
        ORVTableViewSection::sectionWithRows({ORVTableViewRow::rowWithCellInstance(cell, cell->height())}));
    m_tableView->setDataSource(self<kit::TableViewDataSource>());
    m_tableView->setDelegate(self<kit::TableViewDelegate>());
    m_tableView->reloadData();
}

void ORVEditUserViewController::setupUserData() {
    // With no user, or none with real settings, only the country code is reset, to an empty
    // string; the fields keep their layout text.
    if (!m_currentUser || !m_currentUser->hasRealUserSettings()) {
        setCountryCode(QString());
        return;
    }
    m_nameTextField->setText(m_currentUser->name());
    // Read back from the field after setText, so saveUser compares against exactly what was shown.
    m_nameAsShown = m_nameTextField->text();
    // The stored number is split into the text for the field and a numeric calling code. The code
    // goes to setCountryCode as a decimal string.
    const ORVAccountForms::PhoneParts parts =
        ORVAccountForms::phonePartsOfNumber(m_currentUser->mobilePhoneNr());
    m_phoneNumberTextField->setText(parts.fieldText);
    setCountryCode(QString::number(parts.countryCode));
    // An anonymous user has no e-mail or password to show, so both fields stay empty.
    if (m_currentUser->isAnonymous()) {
        return;
    }
    m_emailTextField->setText(m_currentUser->username());
    // Shown masked only; a generated password is never shown.
    if (m_currentUser->hasRealPassword()) {
        m_passwordTextField->setText(m_currentUser->password());
    }
}

void ORVEditUserViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    updateLoginButton();
}

void ORVEditUserViewController::viewDidDisappear(bool animated) {
    ORVBackgroundViewController::viewDidDisappear(animated);
    const auto navigation = navigationController();
    // The password is cleared only when this screen has left its navigation stack, for example
    // after saveSucceeded pops it. A screen pushed over it keeps the text. With no navigation
    // controller at all, stillStacked is false and the field is cleared.
    const bool stillStacked =
        navigation && std::any_of(navigation->viewControllers().begin(), navigation->viewControllers().end(),
                                  [this](const auto& screen) { return screen.get() == this; });
    // The password leaves the screen with it.
    if (!stillStacked && m_passwordTextField) {
        m_passwordTextField->clear();
    }
}

void ORVEditUserViewController::updateLoginButton() {
    // Re-read on every appearance, after editing ends and after a save, because signing in or out
    // can happen meanwhile.
    const QString title = text(isLoggedIn() ? "sign_out" : "sign_in");
    navigationItem().setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(
        title, kit::BarButtonItem::Style::Plain, this, [this] { loginButtonClicked(nullptr); }));
}

void ORVEditUserViewController::hideLoginButton() {
    navigationItem().setRightBarButtonItem(nullptr);
}

// ---- table ----

// ---- fields ----

bool ORVEditUserViewController::textFieldShouldReturn(kit::TextField& textField) {
    // The return key walks name → e-mail → phone → password. The password field, or any other,
    // just drops focus. The result is true in every case.
    if (&textField == m_nameTextField.data()) {
        m_emailTextField->becomeFirstResponder();
    } else if (&textField == m_emailTextField.data()) {
        m_phoneNumberTextField->becomeFirstResponder();
    } else if (&textField == m_phoneNumberTextField.data()) {
        m_passwordTextField->becomeFirstResponder();
    } else {
        textField.resignFirstResponder();
    }
    return true;
}

void ORVEditUserViewController::textFieldDidBeginEditing(kit::TextField& textField) {
    // The bar button comes back in textFieldDidEndEditing.
    hideLoginButton();
    // The table's keyboard avoidance scrolls the field into view above the keyboard, with SAVE
    // where both fit.
    m_activeField = &textField;
}

void ORVEditUserViewController::textFieldDidEndEditing(kit::TextField&) {
    updateLoginButton();
    m_activeField = nullptr;
}

void ORVEditUserViewController::textFieldDidChange(ORVTextField& textField) {
    // An edit removes the field's error mark and re-checks whether SAVE may be enabled.
    textField.clearError();
    updateSaveButtonState();
}

bool ORVEditUserViewController::areAllRequiredFieldsFilled() const {
    if (!m_nameTextField || !m_emailTextField || !m_phoneNumberTextField || !m_passwordTextField) {
        return false;
    }
    const bool hasEmail = !m_emailTextField->text().isEmpty();
    const bool hasPassword = !m_passwordTextField->text().isEmpty();
    // Example: signed out, with name and phone filled and e-mail and password both empty, gives
    // true. The same form while signed in gives false, because hasEmail is false and isLoggedIn()
    // is true. An e-mail without a password fails at hasEmail != hasPassword.
    if (m_nameTextField->text().isEmpty() || m_phoneNumberTextField->text().isEmpty()) {
        return false;
    }
    if (hasEmail != hasPassword) {
        return false;
    }
    return hasEmail || !isLoggedIn();
}

void ORVEditUserViewController::updateSaveButtonState() {
    if (m_saveButton) {
        m_saveButton->setEnabled(areAllRequiredFieldsFilled());
    }
}

// ---- country code ----

void ORVEditUserViewController::countryPickerViewDidPickCountryCode(const QString& countryCode) {
    // The base class applies the code first. Only then is SAVE re-checked, since the code is read
    // with the form.
    ORVCountryCodeChoice::countryPickerViewDidPickCountryCode(countryCode);
    updateSaveButtonState();
}

// ---- saving ----

void ORVEditUserViewController::saveUser(QObject*) {
    validateInputAndSaveUser();
}

bool ORVEditUserViewController::isFormDataValid() {
    struct Check {
        ORVTextField* field;
        bool required;
        bool valid;
        const char* messageKey;
    };
    // A phone number is valid only when it can be written as E.164.
    const Check checks[] = {
        {m_emailTextField, !m_emailTextField->text().isEmpty(), m_emailTextField->validate(),
         "email_format_error"},
        {m_passwordTextField, !m_passwordTextField->text().isEmpty(), m_passwordTextField->validate(),
         "registration_not_valid_password_error"},
        {m_phoneNumberTextField, true,
         m_phoneNumberTextField->validate() &&
             ORVAccountForms::isWritablePhoneNumber(m_phoneNumberTextField->text(), currentCountryCode()),
         "not_valid_phone_error"},
    };
    for (const Check& check : checks) {
        if (check.required && !check.valid) {
            UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(*check.field, text(check.messageKey),
                                                                  QStringLiteral("OK"));
            return false;
        }
    }
    return true;
}

void ORVEditUserViewController::validateInputAndSaveUser() {
    // An invalid form has already shown its alert in isFormDataValid, so nothing else happens
    // here.
    if (!m_saveButton || !isFormDataValid()) {
        return;
    }
    if (m_activeField) {
        m_activeField->resignFirstResponder();
    }
    showProgress();
    // Without an account the anonymous one is registered first: it is part of the change.
    const kit::PassengerChanges::Scope change;
    if (m_currentUser) {
        saveUser();
    } else {
        registerAnonymousUser();
    }
}

void ORVEditUserViewController::showProgress() {
    // A HUD still showing is removed without animation before the new one, so two never stack.
    if (m_progressHUD) {
        m_progressHUD->hide(false);
        m_progressHUD = nullptr;
    }
    // The HUD is taken off its view when hidden, and the pointer is nulled in hideProgress.
    m_progressHUD = kit::ProgressHUD::showHUDAddedTo(view(), true);
    m_progressHUD->setLabelText(text("saving"));
    m_progressHUD->setRemoveFromSuperViewOnHide(true);
}

void ORVEditUserViewController::hideProgress() {
    if (m_progressHUD) {
        m_progressHUD->hide(true);
    }
    m_progressHUD = nullptr;
}

void ORVEditUserViewController::registerAnonymousUser() {
    // The request can finish after the screen is gone. Both callbacks check the QPointer first.
    const QPointer<ORVEditUserViewController> screen = this;
    ORVUserManager::sharedManager().registerAnonymousUser(
        [screen](const std::shared_ptr<ORVUser>& user) {
            if (screen) {
                // The new anonymous user becomes the one saveUser copies from.
                screen->m_currentUser = user;
                screen->saveUser();
            }
        },
        [screen](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (!screen) {
                return;
            }
            screen->hideProgress();
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
}

void ORVEditUserViewController::saveUser() {
    // Changes go onto a copy, so m_currentUser stays untouched unless saveSucceeded replaces it.
    // updateUser receives both the old user and the copy.
    const std::shared_ptr<ORVUser> newUserInfo = m_currentUser->copy();
    // A name left as the account gave it goes back as it came; an edited one is split anew.
    const QString name = m_nameTextField->text();
    if (name != m_nameAsShown) {
        newUserInfo->setFirstName(ORVAccountForms::firstName(name));
        newUserInfo->setLastName(ORVAccountForms::lastName(name));
    }
    newUserInfo->setMobilePhoneNr(
        ORVAccountForms::e164Number(m_phoneNumberTextField->text(), currentCountryCode()));
    const QString email = m_emailTextField->text();
    // An empty e-mail or password leaves the copied value as it was.
    if (!email.isEmpty()) {
        // Lower-cased as registration and sign-in send it, so the later sign-in finds the account.
        newUserInfo->setUsername(email.toLower());
    }
    if (!m_passwordTextField->text().isEmpty()) {
        newUserInfo->setPassword(m_passwordTextField->text());
    }

    ORVUserManager& users = ORVUserManager::sharedManager();
    const QPointer<ORVEditUserViewController> screen = this;
    // Shared by registration and update. It keeps newUserInfo so saveFailed can name the number
    // that was tried.
    const auto failure = [screen, newUserInfo](kit::HTTPRequestOperation& operation,
                                               const std::optional<kit::Error>& error) {
        if (screen) {
            screen->saveFailed(newUserInfo, operation.response(), error);
        }
    };
    // Three cases. An anonymous user with an e-mail is registered; areAllRequiredFieldsFilled
    // already required a password with it. An anonymous user without one is saved on the device. A
    // registered user is updated.
    if (m_currentUser->isAnonymous() && !email.isEmpty()) {
        users.registerNewUser(
            newUserInfo,
            [screen](const std::shared_ptr<ORVUser>& user) {
                // Posted even when the screen is gone, since the sign-in state changed either way.
                postUserSignedInOrOut();
                if (screen) {
                    screen->saveSucceeded(user);
                }
            },
            failure);
    } else if (m_currentUser->isAnonymous()) {
        // Kept on this device only: nothing is sent and no password is stored.
        if (const std::shared_ptr<ORVUser> current = users.currentUser()) {
            current->setFirstName(newUserInfo->firstName());
            current->setLastName(newUserInfo->lastName());
            current->setMobilePhoneNr(newUserInfo->mobilePhoneNr());
            users.saveCurrentUser();
        }
        saveSucceeded(users.currentUser());
    } else {
        users.updateUser(
            m_currentUser, newUserInfo, std::nullopt,
            [screen](const std::shared_ptr<ORVUser>& user) {
                if (screen) {
                    screen->saveSucceeded(user);
                }
            },
            failure);
    }
}

void ORVEditUserViewController::saveSucceeded(const std::shared_ptr<ORVUser>& user) {
    // Hides the HUD, redraws the bar button for the possibly changed sign-in state, and leaves the
    // screen.
    m_currentUser = user;
    hideProgress();
    updateLoginButton();
    if (const auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void ORVEditUserViewController::saveFailed(const std::shared_ptr<ORVUser>& newUserInfo,
                                           const kit::HTTPURLResponse& response,
                                           const std::optional<kit::Error>& error) {
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    hideProgress();
    // The response's warning chooses the path. A duplicate e-mail opens the forgotten-password
    // dialog with the typed e-mail, and only for an anonymous user. A duplicate number opens the
    // number-collision dialog for the number tried. Anything else shows the connection alert.
    const QString warning = ORVErrorMessageHelper::warningStringFromResponse(response);
    if (warning == ORVAccountForms::DuplicateEmailWarning && m_currentUser && m_currentUser->isAnonymous()) {
        presentViewController(Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
                                  self<ORVForgotPasswordDelegate>(), m_emailTextField->text(), false, false),
                              true);
    } else if (warning == ORVAccountForms::DuplicatePhoneWarning) {
        ORVAccountForms::presentNumberCollision(shared_from_this(), self<ORVForgotPasswordDelegate>(),
                                                self<ORVNumberCollisionDelegate>(),
                                                newUserInfo->mobilePhoneNr(), false);
    } else {
        UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    }
}

// ---- dialogs ----

void ORVEditUserViewController::successfullyRequestedPasswordForEmail(const QString& email) {
    // Once a password has been requested for that e-mail, the sign-in screen opens with it filled
    // in.
    goToSignInViewControllerWithPrefilledEmail(email);
}

void ORVEditUserViewController::forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() {
    // After the number is reset, the form is validated and saved again from the start.
    validateInputAndSaveUser();
}

void ORVEditUserViewController::presentLegalView(QObject*) {
    presentViewController(ORVLegalViewController::LegalViewControllerWrappedInNavigationController(), true);
}

// ---- sign-in and sign-out ----

void ORVEditUserViewController::loginButtonClicked(QObject*) {
    // The same bar button signs out after a confirmation, or opens sign-in with an empty e-mail.
    if (isLoggedIn()) {
        showLogoutConfirmation();
    } else {
        goToSignInViewControllerWithPrefilledEmail(QString());
    }
}

void ORVEditUserViewController::goToSignInViewControllerWithPrefilledEmail(const QString& email) {
    // The closure is passed as the presentation's completion and sends every screen back to its
    // root.
    presentViewController(
        ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerWithPrefilledEmail(
            email, false),
        true, [] {
            if (ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate()) {
                shell->sendAllViewControllersToRoot();
            }
        });
}

void ORVEditUserViewController::showLogoutConfirmation() {
    auto alert = kit::makeShared<kit::AlertView>(text("sign_out"), text("log_out_message"),
                                                 self<kit::AlertViewDelegate>(), text("cancel"),
                                                 QStringList{text("sign_out")});
    alert->setTag(LogoutAlertTag);
    alert->show();
}

void ORVEditUserViewController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView,
                                                                   int buttonIndex) {
    // Any other alert tag or button, such as cancel, leaves the passenger signed in.
    if (alertView.tag() == LogoutAlertTag && buttonIndex == kSignOutButtonIndex) {
        logout();
    }
}

void ORVEditUserViewController::logout() {
    // The account is cleared first; the notification and the return to root follow.
    ORVUserManager::sharedManager().clearAuthenticatedUser();
    postUserSignedInOrOut();
    if (ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate()) {
        shell->sendAllViewControllersToRoot();
    }
}
