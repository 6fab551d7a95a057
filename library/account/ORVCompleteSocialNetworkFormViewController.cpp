/*
 * Runs the complete-profile form of a social sign-in. It binds outlets from a layout, prefills
 * name, e-mail and phone from the social profile, and puts the whole form into one table cell.
 * Save validates the fields in order, then chains three requests: an anonymous sign-up with the
 * current user, registration of a user built from the form, and binding of that account to the
 * social network. A failure at any step hides the HUD and enables Save again. Registration
 * failures go to ORVAccountForms, whose dialogs answer through the callbacks at the end: a
 * password request pops the form and tells its delegate, and a reset number runs the save again.
 */
#include "account/ORVCompleteSocialNetworkFormViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVAccountTexts.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryPickerView.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "account/ORVUserAgreementButton.h"
#include "core/ORVAnonymousSignUp.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVLegalViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/text/ORVTextField.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/PassengerChanges.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/text/FirstResponder.h"

using ORVAccountTexts::text;

namespace {
const QString kScreenName = QStringLiteral("Social Network: komplettera uppgifter");
constexpr int kSideInset = 16;
constexpr int kFormCornerRadius = 5;
} // namespace

// Delegate and manager are held weakly; the profile is shared with the screen that pushed the
// form.
ORVCompleteSocialNetworkFormViewController::ORVCompleteSocialNetworkFormViewController(
    const std::weak_ptr<ORVCompleteSocialNetworkFormDelegate>& delegate,
    const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
    const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager)
    : m_delegate(delegate), m_socialNetworkUserInfo(socialNetworkUserInfo),
      m_socialNetworkManager(socialNetworkManager) {}

ORVCompleteSocialNetworkFormViewController::~ORVCompleteSocialNetworkFormViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<ORVCompleteSocialNetworkFormViewController>
ORVCompleteSocialNetworkFormViewController::completeSocialNetworkFormViewControllerWithDelegate(
    const std::weak_ptr<ORVCompleteSocialNetworkFormDelegate>& delegate,
    const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
    const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager) {
    return kit::makeShared<ORVCompleteSocialNetworkFormViewController>(delegate, socialNetworkUserInfo,
                                                                       socialNetworkManager);
}

// ---- loading ----

void ORVCompleteSocialNetworkFormViewController::viewDidLoad() {
    setScreenName(kScreenName);
    ORVBackgroundViewController::viewDidLoad();
    // The binding result is not used; the outlets needed below are checked one by one instead.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"tableView", m_tableView},
                             {"formAndRegisterView", m_formAndRegisterView},
                             {"formView", m_formView},
                             {"nameTextField", m_nameTextField},
                             {"emailTextField", m_emailTextField},
                             {"phoneNumberTextField", m_phoneNumberTextField},
                             {"legalButton", m_legalButton},
                             {"saveButton", m_saveButton},
                             {"countryCodeImageViewContainer", m_countryCodeImageViewContainer},
                             {"countryCodeImageView", m_countryCodeImageView}});
    }
    // The legal button and the country-code views are optional. Without any of the others the
    // screen is left as loaded.
    if (!m_tableView || !m_formAndRegisterView || !m_nameTextField || !m_emailTextField ||
        !m_phoneNumberTextField || !m_saveButton) {
        return;
    }
    localizeView();
    setupFormWithUserInfo();
    // A tap on the country-code container opens the country picker.
    if (m_countryCodeImageViewContainer) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_countryCodeImageViewContainer,
            new kit::TapGestureRecognizer(this,
                                          [this](kit::GestureRecognizer&) { showCountryPickerView(); }));
    }
    setupFormView();
    setupTableView();
    // Save starts enabled; validateInputAndSaveUser disables it while a save is running.
    m_saveButton->setEnabled(true);
    connect(m_saveButton, &kit::Control::touchUpInside, this, [this] { saveButtonTouched(nullptr); });
    // SAVE stays above the keyboard with the field being typed in, which the table's keyboard
    // avoidance reveals (the form scrolls nothing itself as a field begins editing).
    m_tableView->keyboardAvoidance().setCompanion(m_saveButton);
    if (m_legalButton) {
        connect(m_legalButton, &kit::Control::touchUpInside, this, [this] { presentLegalView(nullptr); });
    }
    // Next on name and e-mail drives textFieldShouldReturn: name to e-mail, then e-mail to phone.
    m_emailTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    m_nameTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    const auto fieldDelegate = self<ORVTextFieldDelegate>();
    m_nameTextField->setDelegate(fieldDelegate);
    m_emailTextField->setDelegate(fieldDelegate);
    m_phoneNumberTextField->setDelegate(fieldDelegate);
    m_phoneNumberTextField->setCountryCodeParsingPhoneFieldDelegate(
        self<ORVCountryCodeParsingPhoneFieldDelegate>());
}

void ORVCompleteSocialNetworkFormViewController::localizeView() {
    if (m_emailTextField) {
        m_emailTextField->setPlaceholder(text("login_email"));
    }
    if (m_phoneNumberTextField) {
        m_phoneNumberTextField->setPlaceholder(text("settings_mobile_phone_no"));
    }
    if (m_nameTextField) {
        m_nameTextField->setPlaceholder(text("confirm_booking_hint_key"));
    }
    if (m_saveButton) {
        m_saveButton->setTitle(text("settings_save"), kit::Control::Normal);
    }
}

void ORVCompleteSocialNetworkFormViewController::setupFormWithUserInfo() {
    // Without a profile the fields stay empty.
    if (!m_socialNetworkUserInfo) {
        return;
    }
    // Shown as plain text: the fields never interpret what a social profile holds.
    m_nameTextField->setText(m_socialNetworkUserInfo->firstName() + QLatin1Char(' ') +
                             m_socialNetworkUserInfo->lastName());
    // The raw number is replaced below by the field part from phonePartsOfNumber. Its country code
    // is shown separately, e.g. a code 46 goes to setCountryCode as "46".
    m_phoneNumberTextField->setText(m_socialNetworkUserInfo->phoneNumber());
    // On an e-mail collision the profile's e-mail is left out, so the passenger types another one.
    if (!m_socialNetworkUserInfo->emailCollision()) {
        m_emailTextField->setText(m_socialNetworkUserInfo->email());
    }
    const ORVAccountForms::PhoneParts parts =
        ORVAccountForms::phonePartsOfNumber(m_socialNetworkUserInfo->phoneNumber());
    m_phoneNumberTextField->setText(parts.fieldText);
    setCountryCode(QString::number(parts.countryCode));
}

void ORVCompleteSocialNetworkFormViewController::setupFormView() {
    // The container is fitted to the screen width less kSideInset on each side before the cell is
    // built from it.
    ORVAccountForms::fitFormToScreenWidth(*m_formAndRegisterView, kSideInset);
    if (m_formView) {
        m_formView->setCornerRadius(kFormCornerRadius);
    }
}

void ORVCompleteSocialNetworkFormViewController::setupTableView() {
    // A top inset with a matching negative offset starts the table at its top below the gap.
    m_tableView->setContentInset(QMarginsF(0, kSideInset, 0, 0));
    m_tableView->setContentOffset(QPointF(0, -kSideInset));
    ORVAccountForms::clearFormTable(*m_tableView);
    // The form becomes a single cell, and the row's height is taken from that cell's height.
    kit::TableViewCell* cell =
        ORVAccountForms::cellWithForm(view(), *m_formAndRegisterView, m_formView,
                                      {m_nameTextField.data(), m_emailTextField.data()}, kSideInset);
    m_formCell = cell;
    m_tableView->sections().addSection(
        ORVTableViewSection::sectionWithRows({ORVTableViewRow::rowWithCellInstance(cell, cell->height())}));
    m_tableView->setDataSource(self<kit::TableViewDataSource>());
    m_tableView->setDelegate(self<kit::TableViewDelegate>());
    m_tableView->reloadData();
}

void ORVCompleteSocialNetworkFormViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewController::viewDidAppear(animated);
    if (!m_emailTextField || !m_phoneNumberTextField) {
        return;
    }
    // Focus goes to the first of e-mail and phone that is still empty. After an e-mail collision
    // that is the e-mail; if both hold text, nothing is focused.
    if (m_emailTextField->text().isEmpty()) {
        m_emailTextField->becomeFirstResponder();
    } else if (m_phoneNumberTextField->text().isEmpty()) {
        m_phoneNumberTextField->becomeFirstResponder();
    }
}

// ---- table ----

// ---- fields ----

bool ORVCompleteSocialNetworkFormViewController::textFieldShouldReturn(kit::TextField& textField) {
    // The phone field has no further step, so its Return only answers true.
    if (&textField == m_nameTextField.data()) {
        m_emailTextField->becomeFirstResponder();
    } else if (&textField == m_emailTextField.data()) {
        m_phoneNumberTextField->becomeFirstResponder();
    }
    return true;
}

void ORVCompleteSocialNetworkFormViewController::textFieldDidChange(ORVTextField& textField) {
    // Any edit clears that field's error mark.
    textField.clearError();
}

// ---- saving ----

void ORVCompleteSocialNetworkFormViewController::saveButtonTouched(QObject*) {
    validateInputAndSaveUser();
}

bool ORVCompleteSocialNetworkFormViewController::validateInput() {
    // Checks run in field order and stop at the first failure: empty name, empty e-mail, badly
    // formed e-mail (shown as an alert), empty phone, then a number not writable with the chosen
    // country code.
    if (m_nameTextField->text().isEmpty()) {
        m_nameTextField->displayErrorAndBecomeFirstResponder();
        return false;
    }
    if (m_emailTextField->text().isEmpty()) {
        m_emailTextField->displayErrorAndBecomeFirstResponder();
        return false;
    }
    if (!m_emailTextField->validate()) {
        UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(*m_emailTextField, text("email_format_error"),
                                                              QStringLiteral("OK"));
        return false;
    }
    if (ORVAccountForms::phoneFieldIsEmpty(*m_phoneNumberTextField)) {
        m_phoneNumberTextField->displayErrorAndBecomeFirstResponder();
        return false;
    }
    if (!ORVAccountForms::isWritablePhoneNumber(m_phoneNumberTextField->text(), currentCountryCode())) {
        ORVAccountForms::showNumberIsNotValid(*m_phoneNumberTextField);
        return false;
    }
    return true;
}

void ORVCompleteSocialNetworkFormViewController::validateInputAndSaveUser() {
    // Nothing runs without a Save button. Otherwise Save stays disabled until a failure handler
    // enables it again, so one touch starts one chain.
    if (!m_saveButton || !validateInput()) {
        return;
    }
    m_saveButton->setEnabled(false);
    saveUser();
}

std::shared_ptr<ORVUser> ORVCompleteSocialNetworkFormViewController::userFromForm() const {
    // Starts from the current user's copy(), or a new user when there is none; only name, number
    // and username come from the form.
    const std::shared_ptr<ORVUser> current = ORVUserManager::sharedManager().currentUser();
    std::shared_ptr<ORVUser> user = current ? current->copy() : std::make_shared<ORVUser>();
    // The single name field is split into first and last name.
    user->setFirstName(ORVAccountForms::firstName(m_nameTextField->text()));
    user->setLastName(ORVAccountForms::lastName(m_nameTextField->text()));
    // The typed number is made E.164 with the country code currently chosen.
    user->setMobilePhoneNr(ORVAccountForms::e164Number(m_phoneNumberTextField->text(), currentCountryCode()));
    // Lower-cased as registration and sign-in send it, so the later sign-in finds the account.
    user->setUsername(m_emailTextField->text().toLower());
    return user;
}

void ORVCompleteSocialNetworkFormViewController::saveUser() {
    // Editing ends first so no field keeps the keyboard during the requests. An earlier HUD is
    // hidden at once before a new one is shown.
    kit::FirstResponder::endEditing(view(), true);
    if (m_progressHud) {
        m_progressHud->hide(false);
    }
    m_progressHud = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    m_progressHud->setRemoveFromSuperViewOnHide(true);
    // The account is made from the current user, the anonymous account with its generated
    // password. A sign-out after a registration leaves none until the next start registers it
    // again; it is registered here first then, as that start would.
    const QPointer<ORVCompleteSocialNetworkFormViewController> form = this;
    const kit::PassengerChanges::Scope change;
    // Step one of three; only its success leads on to registerUser.
    ORVAnonymousSignUp::sendWithCurrentUser(
        [form](const std::shared_ptr<ORVAnonymousSignUp>&) {
            if (form) {
                form->registerUser();
            }
        },
        [form](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (form) {
                form->failed(operation.response(), error);
            }
        });
}

void ORVCompleteSocialNetworkFormViewController::registerUser() {
    const std::shared_ptr<ORVUser> user = userFromForm();
    const QPointer<ORVCompleteSocialNetworkFormViewController> form = this;
    // Step two: a user built from the form now; its success leads to the binding.
    ORVUserManager::sharedManager().registerNewUser(
        user,
        [form](const std::shared_ptr<ORVUser>&) {
            if (form) {
                form->bindAccountToSocialNetwork();
            }
        },
        [form, user](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (!form) {
                return;
            }
            // The failure is handed over with the user's username and number, and with this form
            // as the forgot-password and number-collision delegate. Their answers arrive in the
            // dialog callbacks below.
            ORVAccountForms::handleRegistrationFailure(
                form->shared_from_this(), form->self<ORVForgotPasswordDelegate>(),
                form->self<ORVNumberCollisionDelegate>(), user->username(), user->mobilePhoneNr(),
                operation.response(), error);
            // This path shows no connection alert of its own; it only enables Save and hides the
            // HUD.
            form->m_saveButton->setEnabled(true);
            if (form->m_progressHud) {
                form->m_progressHud->hide(true);
            }
        });
}

void ORVCompleteSocialNetworkFormViewController::bindAccountToSocialNetwork() {
    const std::shared_ptr<ORVSocialNetworkManager> manager = m_socialNetworkManager.lock();
    // If the manager is gone, no binding is made.
    if (!manager) {
        return;
    }
    const QPointer<ORVCompleteSocialNetworkFormViewController> form = this;
    manager->bindCurrentUserToSocialNetworkSuccess(
        [form] {
            if (form && form->m_progressHud) {
                form->m_progressHud->hide(true);
            }
        },
        [form](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (form) {
                form->failed(operation.response(), error);
            }
        });
}

// Shared failure path of steps one and three: the alert first, then the HUD hidden and Save
// enabled for another try.
void ORVCompleteSocialNetworkFormViewController::failed(const kit::HTTPURLResponse& response,
                                                        const std::optional<kit::Error>& error) {
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    if (m_progressHud) {
        m_progressHud->hide(true);
    }
    if (m_saveButton) {
        m_saveButton->setEnabled(true);
    }
}

// ---- answers of the dialogs ----

void ORVCompleteSocialNetworkFormViewController::successfullyRequestedPasswordForEmail(const QString& email) {
    // The form leaves the stack before the delegate hears, as that delegate expects.
    if (const auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    // A non-empty e-mail is the one the password was asked for, and the delegate takes it as the
    // new e-mail. An empty one, the masked e-mail of a number collision, ends the social sign-in.
    if (!email.isEmpty()) {
        delegate->completeSocialFormDidCollideWithNewEmail(email);
    } else {
        delegate->completeSocialFormAbortSocialSignIn();
    }
}

void ORVCompleteSocialNetworkFormViewController::
    forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() {
    // After the number was reset, the whole save runs again, validation included.
    validateInputAndSaveUser();
}

void ORVCompleteSocialNetworkFormViewController::presentLegalView(QObject*) {
    // The legal texts are presented modally inside their own navigation controller.
    presentViewController(ORVLegalViewController::LegalViewControllerWrappedInNavigationController(), true);
}
