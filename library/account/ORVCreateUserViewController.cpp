/*
 * Runs the e-mail registration page: it binds its layout, prefills the name and phone number from
 * a saved user, and builds the table model in one of two shapes. The compact shape has the social
 * sign-in section and an e-mail-only form. The full shape adds password, name and phone rows plus
 * a register-button section. Editing a field switches to the full shape, and compactViewMode
 * switches back. Each switch edits the section model and issues the matching insert and delete
 * calls between beginUpdates and endUpdates, so the two stay in step. Registering checks the
 * fields in order, builds an ORVUser and calls the user manager. Success goes to the
 * sign-in-or-register container, and failure goes to ORVAccountForms.
 */
#include "account/ORVCreateUserViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVAccountTexts.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryPickerView.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVUserAgreementButton.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "shell/ORVLegalViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/FirstResponder.h"

#include <limits>

using ORVAccountTexts::text;

namespace {

// The analytics category for every event this page sends.
const QString kAnalyticsCategory = QStringLiteral("Registrera användare");

// Skips constraints the layout did not bind, so a missing outlet leaves that spacing as laid out
// instead of dereferencing null.
void setConstant(kit::LayoutConstraint* constraint, qreal constant) {
    if (constraint) {
        constraint->setConstant(constant);
    }
}

} // namespace

ORVCreateUserViewController::ORVCreateUserViewController() = default;

ORVCreateUserViewController::~ORVCreateUserViewController() {
    // Clears the table's data source and delegate so a table that is still alive stops calling
    // back into this controller while it is being destroyed.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// ---- loading ----

void ORVCreateUserViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"tableView", m_tableView},
                             {"emailCell", m_emailCell},
                             {"passwordCell", m_passwordCell},
                             {"nameCell", m_nameCell},
                             {"phoneCell", m_phoneCell},
                             {"registerButtonCell", m_registerButtonCell},
                             {"emailTextField", m_emailTextField},
                             {"passwordTextField", m_passwordTextField},
                             {"nameTextField", m_nameTextField},
                             {"phoneTextField", m_phoneTextField},
                             {"countryCodeImageView", m_countryCodeImageView},
                             {"displayCountryListView", m_displayCountryListView},
                             {"btnAdd", m_btnAdd},
                             {"userAgreementButton", m_userAgreementButton},
                             {"tableViewTopConstraint", m_tableViewTopConstraint},
                             {"registerButtonLeftConstraint", m_registerButtonLeftConstraint},
                             {"registerButtonRightConstraint", m_registerButtonRightConstraint},
                             {"passwordLeftConstraint", m_passwordLeftConstraint},
                             {"passwordRightConstraint", m_passwordRightConstraint},
                             {"phoneNumberLeftConstraint", m_phoneNumberLeftConstraint},
                             {"phoneNumberRightConstraint", m_phoneNumberRightConstraint},
                             {"emailLeftConstraint", m_emailLeftConstraint},
                             {"emailRightConstraint", m_emailRightConstraint},
                             {"nameLeftConstraint", m_nameLeftConstraint},
                             {"nameRightConstraint", m_nameRightConstraint},
                             {"legalButtonLeftConstraint", m_legalButtonLeftConstraint},
                             {"legalButtonRightConstraint", m_legalButtonRightConstraint},
                             {"flagLeftConstraint", m_flagLeftConstraint}});
    }
    // Without the table or any of the four fields, the page is left without delegates, model or
    // styling. The button, cells and constraints are optional and are checked where they are used.
    if (!m_tableView || !m_emailTextField || !m_passwordTextField || !m_nameTextField || !m_phoneTextField) {
        return;
    }
    for (kit::TableViewCell* cell : {m_emailCell.data(), m_passwordCell.data(), m_nameCell.data(),
                                     m_phoneCell.data(), m_registerButtonCell.data()}) {
        if (cell) {
            cell->hide();
        }
    }
    ORVAccountForms::clearFormTable(*m_tableView);
    ORVAccountForms::clearCell(m_registerButtonCell);
    if (m_btnAdd) {
        m_btnAdd->setEnabled(true);
        m_btnAdd->setTitle(text("settings_save"), kit::Control::Normal);
        // Passes a null sender, because the handler ignores it.
        connect(m_btnAdd, &kit::Control::touchUpInside, this,
                [this] { didTouchRegisterNewUserButton(nullptr); });
    }
    if (m_userAgreementButton) {
        connect(m_userAgreementButton, &kit::Control::touchUpInside, this,
                [this] { presentUserAgreementView(nullptr); });
    }
    m_nameTextField->setPlaceholder(text("confirm_booking_hint_key"));
    m_phoneTextField->setPlaceholder(text("confirm_booking_hint_phone_number"));
    m_emailTextField->setPlaceholder(text("login_email"));
    m_passwordTextField->setPlaceholder(text("login_password"));
    using Return = kit::TextInputTraits::ReturnKeyType;
    m_nameTextField->setReturnKeyType(Return::Next);
    m_passwordTextField->setReturnKeyType(Return::Next);
    m_emailTextField->setReturnKeyType(Return::Next);
    m_phoneTextField->setReturnKeyType(Return::Done);
    // One delegate serves all four fields, so textFieldShouldReturn and the other callbacks tell
    // the fields apart by comparing addresses with the members.
    const auto fieldDelegate = self<ORVTextFieldDelegate>();
    // The casts give the braced list a single element type. They are upcasts of the concrete field
    // classes to ORVTextField.
    for (ORVTextField* field :
         {static_cast<ORVTextField*>(m_emailTextField.data()),
          static_cast<ORVTextField*>(m_passwordTextField.data()), m_nameTextField.data(),
          static_cast<ORVTextField*>(m_phoneTextField.data())}) {
        field->setDelegate(fieldDelegate);
    }
    if (m_registerButtonCell) {
        m_registerButtonCell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    }
    if (m_btnAdd) {
        // The button stays above the keyboard with the field being typed in.
        m_tableView->keyboardAvoidance().setCompanion(m_btnAdd);
    }
    setupPhoneNumberAndNameTextFields();
    if (m_displayCountryListView) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_displayCountryListView, new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) {
                showCountryPickerView();
            }));
    }
    setupConstraints();
    // This must come before setupTableModel, whose choice of shape depends on
    // m_facebookAndGoogleButtonCell.
    keepSocialButtonsCell(ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithRegisterStyle(),
                          view(), this);
    // The model is filled before the data source is set and the table reloads, so the first reload
    // already sees every section.
    setupTableModel();
    m_tableView->setDataSource(self<kit::TableViewDataSource>());
    m_tableView->setDelegate(self<kit::TableViewDelegate>());
    m_tableView->reloadData();
    // Styling runs after the reload and is guarded so that it runs only once.
    setupTableViewStyling();
}

void ORVCreateUserViewController::setupPhoneNumberAndNameTextFields() {
    // Stays empty when there is no user, the user has no real settings, or the saved number is
    // empty. phonePartsOfNumber then supplies the field text and country code for an empty number.
    QString number;
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    if (user && user->hasRealUserSettings()) {
        if (!user->firstName().isEmpty()) {
            // Joined with a space even when the last name is empty, which leaves a trailing space.
            m_nameTextField->setText(user->firstName() + QLatin1Char(' ') + user->lastName());
        }
        if (!user->mobilePhoneNr().isEmpty()) {
            number = user->mobilePhoneNr();
        }
        // Sent whenever the user has real settings, even if neither the name nor the number was
        // filled.
        ORVGoogleAnalyticsHelper::sendEventWithCategory(kAnalyticsCategory, QStringLiteral("prefill"),
                                                        QStringLiteral("Sparade uppgifter förifyllda"),
                                                        std::nullopt);
    }
    const ORVAccountForms::PhoneParts parts = ORVAccountForms::phonePartsOfNumber(number);
    m_phoneTextField->setText(parts.fieldText);
    m_phoneTextField->setCountryCodeParsingPhoneFieldDelegate(
        self<ORVCountryCodeParsingPhoneFieldDelegate>());
    // The code is kept as decimal text, for example 46 becomes "46".
    setCountryCode(QString::number(parts.countryCode));
}

void ORVCreateUserViewController::setupConstraints() {
    // With a padding of 8, the button insets become 24, the field and legal-button insets 32, and
    // the flag inset 25.
    const qreal padding = ORVAppUtil::cardPaddingForDevice();
    setConstant(m_registerButtonLeftConstraint, padding + 16);
    setConstant(m_registerButtonRightConstraint, padding + 16);
    for (kit::LayoutConstraint* constraint :
         {m_passwordLeftConstraint.data(), m_passwordRightConstraint.data(),
          m_phoneNumberRightConstraint.data(), m_emailLeftConstraint.data(), m_emailRightConstraint.data(),
          m_nameLeftConstraint.data(), m_nameRightConstraint.data(), m_legalButtonLeftConstraint.data(),
          m_legalButtonRightConstraint.data()}) {
        setConstant(constraint, padding + 24);
    }
    setConstant(m_flagLeftConstraint, padding + 17);
}

// Appends exactly three rows in this order. showRegisterButton inserts index paths firstNew to
// firstNew + 2 on this assumption, so changing the count here breaks that insert.
void ORVCreateUserViewController::appendFullRows(ORVTableViewSection& section) const {
    section.rows().addRow(ORVTableViewRow::rowWithKey(PasswordRowKey, m_passwordCell));
    section.rows().addRow(ORVTableViewRow::rowWithKey(NameRowKey, m_nameCell));
    section.rows().addRow(ORVTableViewRow::rowWithKey(PhoneNumberKey, m_phoneCell));
}

std::shared_ptr<ORVTableViewSection> ORVCreateUserViewController::registerButtonSection() const {
    return ORVTableViewSection::sectionWithKey(RegisterButtonSectionKey,
                                               {ORVTableViewRow::rowWithCellInstance(m_registerButtonCell)});
}

// Uses the full shape (form with all four rows, then the button section) when social sign-in is
// disabled or there is no social cell. m_isAlwaysFullRegisterInfo then stops both view-mode
// switches from touching the rows. Otherwise it uses the social section followed by an e-mail-only
// form.
void ORVCreateUserViewController::setupTableModel() {
    ORVTableViewSections& sections = m_tableView->sections();
    auto form = ORVTableViewSection::sectionWithKey(RegisterFormSectionKey,
                                                    {ORVTableViewRow::rowWithKey(EmailRowKey, m_emailCell)});
    form->setSectionHeaderHeight(kFormHeaderHeight);
    if (ORVClientConfigManager::sharedManager().facebookAndGoogleSignInDisabled() ||
        !m_facebookAndGoogleButtonCell) {
        m_isAlwaysFullRegisterInfo = true;
        appendFullRows(*form);
        sections.addSections({form, registerButtonSection()});
    } else {
        sections.addSections(
            {ORVTableViewSection::sectionWithKey(
                 FacebookAndGoogleSectionKey,
                 {ORVTableViewRow::rowWithCellInstance(m_facebookAndGoogleButtonCell,
                                                       m_facebookAndGoogleButtonCell->cellHeight())}),
             form});
    }
}

void ORVCreateUserViewController::setupTableViewStyling() {
    // Runs only once, however often it is called.
    if (m_tableViewHasBeenLayedOut) {
        return;
    }
    m_tableViewHasBeenLayedOut = true;
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    for (kit::TableViewCell* cell : {m_phoneCell.data(), m_passwordCell.data(), m_nameCell.data()}) {
        if (cell) {
            ORVTableViewStyler::addSeparatorWithStandardInsetLeftAndRightToCell(cell);
        }
    }
    if (m_emailCell) {
        // The e-mail cell always gets the first flag, and gets the second only while it is the
        // form's single row. The phone cell, which is last in the full shape, gets only the
        // second.
        ORVTableViewStyler::addRoundedCornersToCell(m_emailCell, width, true, !m_isAlwaysFullRegisterInfo);
    }
    if (m_phoneCell) {
        ORVTableViewStyler::addRoundedCornersToCell(m_phoneCell, width, false, true);
    }
    for (kit::TableViewCell* cell : {m_nameCell.data(), m_passwordCell.data()}) {
        if (cell) {
            ORVTableViewStyler::addRoundedCornersToCell(cell, width, false, false);
        }
    }
    ORVTableViewStyler::addCardBackgroundToTableView(m_tableView);
}

void ORVCreateUserViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // Restores the text stored by setEmailTextFieldText on every appearance. An empty stored text
    // leaves the field alone.
    if (!m_prefilledEmail.isEmpty() && m_emailTextField) {
        m_emailTextField->setText(m_prefilledEmail);
    }
}

// ---- set by the container ----

void ORVCreateUserViewController::setEmailTextFieldText(const QString& text) {
    setEmailTextFieldText(text, false);
}

void ORVCreateUserViewController::setEmailTextFieldText(const QString& text,
                                                        bool focusEmailFieldAfterTransition) {
    // Loads the view first so the outlets are bound before the text is set. The text is also kept
    // in m_prefilledEmail so viewWillAppear can apply it again.
    loadViewIfNeeded();
    m_prefilledEmail = text;
    if (m_emailTextField) {
        m_emailTextField->setText(text);
    }
    if (focusEmailFieldAfterTransition) {
        // Focus waits kFocusEmailFieldSeconds, and the scheduler ties the callback to this object.
        kit::Scheduler::shared().after(kFocusEmailFieldSeconds, this, [this] { focusEmailField(); });
    }
}

void ORVCreateUserViewController::focusEmailField() {
    if (m_emailTextField) {
        m_emailTextField->becomeFirstResponder();
    }
}

// ---- table ----

double ORVCreateUserViewController::tableViewHeightForHeaderInSection(kit::TableView&, int section) {
    const auto found =
        m_tableView ? m_tableView->sections().sectionAtIndex(static_cast<quint64>(section)) : nullptr;
    // Only the form section gets a header. Every other section gets the smallest positive double
    // rather than zero.
    return found && found->key() == RegisterFormSectionKey ? kFormHeaderHeight
                                                           : std::numeric_limits<double>::min();
}

double ORVCreateUserViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    return std::numeric_limits<double>::min();
}

// ---- full and compact ----

void ORVCreateUserViewController::fullViewMode() {
    // Rows change only when beginFullViewMode reports a switch and the page did not start in the
    // full shape.
    if (beginFullViewMode() && !m_isAlwaysFullRegisterInfo) {
        showRegisterButton();
    }
}

// Starting from the compact shape (social at section 0, form at 1 with one row): the social
// section is removed, so formIndex becomes 0. firstNew is 1, so rows 1 to 3 are inserted in
// section 0, and the button section is appended as section 1.
void ORVCreateUserViewController::showRegisterButton() {
    ORVTableViewSections& sections = m_tableView->sections();
    m_tableView->beginUpdates();
    const qint64 social = sections.indexOfSectionWithKey(FacebookAndGoogleSectionKey);
    if (social >= 0) {
        sections.removeSectionAtIndex(static_cast<quint64>(social));
        m_tableView->deleteSections({static_cast<int>(social)}, kit::TableRowAnimation::Fade);
    }
    const qint64 formIndex = sections.indexOfSectionWithKey(RegisterFormSectionKey);
    if (const auto form = sections.sectionWithKey(RegisterFormSectionKey)) {
        const int firstNew = static_cast<int>(form->rows().count());
        appendFullRows(*form);
        const int section = static_cast<int>(formIndex);
        m_tableView->insertRows({kit::IndexPath::forRow(firstNew, section),
                                 kit::IndexPath::forRow(firstNew + 1, section),
                                 kit::IndexPath::forRow(firstNew + 2, section)},
                                kit::TableRowAnimation::Middle);
    }
    sections.addSection(registerButtonSection());
    m_tableView->insertSections({static_cast<int>(sections.count()) - 1}, kit::TableRowAnimation::Middle);
    m_tableView->endUpdates();
    if (m_emailCell) {
        // The e-mail cell is no longer the last row, so its second flag is dropped. The table's
        // own width is used here rather than the screen width.
        ORVTableViewStyler::addRoundedCornersToCell(m_emailCell, m_tableView->width(), true, false);
    }
}

void ORVCreateUserViewController::compactViewMode(Completion completion) {
    // The completion is always called. It runs at once when there is nothing to hide.
    if (!beginCompactViewMode() || m_isAlwaysFullRegisterInfo) {
        if (completion) {
            completion();
        }
        return;
    }
    hideRegisterButtonCompletion(std::move(completion));
}

void ORVCreateUserViewController::hideRegisterButtonCompletion(Completion completion) {
    ORVTableViewSections& sections = m_tableView->sections();
    m_tableView->beginUpdates();
    std::vector<kit::IndexPath> removed;
    // Index paths are collected before removeRowsWithKeys, because the keys cannot be found once
    // those rows are gone.
    for (const QString& key : {PasswordRowKey, NameRowKey, PhoneNumberKey}) {
        if (const auto path = sections.indexPathOfFirstRowWithKey(key)) {
            removed.push_back(*path);
        }
    }
    sections.removeRowsWithKeys({PasswordRowKey, NameRowKey, PhoneNumberKey});
    m_tableView->deleteRows(removed, kit::TableRowAnimation::Top);
    const qint64 button = sections.indexOfSectionWithKey(RegisterButtonSectionKey);
    if (button >= 0) {
        sections.removeSectionAtIndex(static_cast<quint64>(button));
        m_tableView->deleteSections({static_cast<int>(button)}, kit::TableRowAnimation::Fade);
    }
    // The social section goes back in at index 0 only if the page has a social cell. Otherwise the
    // form stays at section 0 with its e-mail row alone.
    if (m_facebookAndGoogleButtonCell) {
        sections.insertSection(
            ORVTableViewSection::sectionWithKey(
                FacebookAndGoogleSectionKey,
                {ORVTableViewRow::rowWithCellInstance(m_facebookAndGoogleButtonCell,
                                                      m_facebookAndGoogleButtonCell->cellHeight())}),
            0);
        m_tableView->insertSections({0}, kit::TableRowAnimation::Top);
    }
    m_tableView->endUpdates();
    if (m_emailCell) {
        // The e-mail cell is the form's only row again, so it gets both flags.
        ORVTableViewStyler::addRoundedCornersToCell(m_emailCell, m_tableView->width(), true, true);
    }
    if (completion) {
        completion();
    }
}

void ORVCreateUserViewController::goToSignInViewControllerWithPrefilledEmail(const QString& email) {
    // Does nothing when the container is gone. The lambda captures it weakly, so the pending
    // completion does not keep it alive.
    if (!m_signInOrRegisterDelegate.lock()) {
        return;
    }
    const std::weak_ptr<ORVSignInOrRegisterDelegate> weak = m_signInOrRegisterDelegate;
    compactViewMode([weak, email] {
        if (const auto container = weak.lock()) {
            container->changeToSignInViewAndPrefillEmail(email);
        }
    });
}

// ---- fields ----

bool ORVCreateUserViewController::textFieldShouldReturn(kit::TextField& textField) {
    // The phone field, which uses Done, has no next field and just returns true.
    if (&textField == m_emailTextField.data()) {
        m_passwordTextField->becomeFirstResponder();
    } else if (&textField == m_passwordTextField.data()) {
        m_nameTextField->becomeFirstResponder();
    } else if (&textField == m_nameTextField.data()) {
        m_phoneTextField->becomeFirstResponder();
    }
    return true;
}

void ORVCreateUserViewController::textFieldDidBeginEditing(kit::TextField& textField) {
    fullViewMode();
    QPointer<kit::TextField> field = &textField;
    // A delay of zero lets the row changes from fullViewMode start before scrolling. The QPointer
    // drops the work if the field was deleted in between.
    kit::Scheduler::shared().after(0, this, [this, field] {
        if (!field || !m_tableView) {
            return;
        }
        // The row that holds the field, also while the rows still glide to their new places.
        for (QWidget* around = field; around && around != m_tableView; around = around->parentWidget()) {
            if (auto* cell = qobject_cast<kit::TableViewCell*>(around)) {
                if (const auto indexPath = m_tableView->indexPathForCell(cell)) {
                    m_tableView->scrollToRow(*indexPath, kit::TableView::ScrollPosition::None, true);
                }
                return;
            }
        }
    });
}

void ORVCreateUserViewController::textFieldDidChange(ORVTextField& textField) {
    // Any edit clears the field's error marker.
    textField.clearError();
}

// ---- registering ----

void ORVCreateUserViewController::didTouchRegisterNewUserButton(QObject*) {
    registerNewUserIfDataFormIsValid();
}

void ORVCreateUserViewController::registerNewUserIfDataFormIsValid() {
    if (m_btnAdd) {
        // Disabled during the check to stop double taps. It is enabled again only when the form is
        // invalid or the request fails, so after success it stays disabled.
        m_btnAdd->setEnabled(false);
    }
    if (!isFormDataValid()) {
        if (m_btnAdd) {
            m_btnAdd->setEnabled(true);
        }
        return;
    }
    registerNewUser();
    kit::FirstResponder::endEditing(view(), false);
}

bool ORVCreateUserViewController::isFormDataValid() {
    // Fails when the form section is absent, for example when the table has no model yet.
    if (!m_tableView || m_tableView->sections().indexOfSectionWithKey(RegisterFormSectionKey) < 0) {
        return false;
    }
    struct Check {
        ORVTextField* field;
        bool empty;
        bool valid;
        const char* messageKey;
        const char* label;
    };
    // A phone number is valid only when it can be written as E.164.
    const Check checks[] = {
        {m_emailTextField, m_emailTextField->text().isEmpty(), m_emailTextField->validate(),
         "email_format_error", "E-post"},
        {m_passwordTextField, m_passwordTextField->text().isEmpty(), m_passwordTextField->validate(),
         "registration_not_valid_password_error", "Lösenord"},
        {m_nameTextField, m_nameTextField->text().isEmpty(), m_nameTextField->validate(),
         "registration_required_name_error", "Förnamn"},
        {m_phoneTextField, ORVAccountForms::phoneFieldIsEmpty(*m_phoneTextField),
         m_phoneTextField->validate() &&
             ORVAccountForms::isWritablePhoneNumber(m_phoneTextField->text(), currentCountryCode()),
         "not_valid_phone_error", "Telefonnummer"},
    };
    // Every validate() call has already run while the array was built. The loop reports only the
    // first failing field, in order: e-mail, password, name, phone. An empty field gets the error
    // marker and focus. A non-empty but invalid field gets an alert and an analytics event with
    // its label.
    for (const Check& check : checks) {
        if (check.empty) {
            check.field->displayErrorAndBecomeFirstResponder();
            return false;
        }
        if (!check.valid) {
            UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(*check.field, text(check.messageKey),
                                                                  QStringLiteral("OK"));
            ORVGoogleAnalyticsHelper::sendEventWithCategory(kAnalyticsCategory,
                                                            QStringLiteral("not_valid_information_popup"),
                                                            QString::fromUtf8(check.label), std::nullopt);
            return false;
        }
    }
    return true;
}

std::shared_ptr<ORVUser> ORVCreateUserViewController::userFromForm() const {
    auto user = std::make_shared<ORVUser>();
    // The e-mail is lowercased to form the username. The phone number is stored in E.164 using the
    // current country code.
    user->setUsername(m_emailTextField->text().toLower());
    user->setPassword(m_passwordTextField->text());
    user->setFirstName(ORVAccountForms::firstName(m_nameTextField->text()));
    user->setLastName(ORVAccountForms::lastName(m_nameTextField->text()));
    user->setMobilePhoneNr(ORVAccountForms::e164Number(m_phoneTextField->text(), currentCountryCode()));
    return user;
}

void ORVCreateUserViewController::registerNewUser() {
    const std::shared_ptr<ORVUser> user = userFromForm();
    if (m_progressHUD) {
        // Any earlier HUD is hidden without animation before the new one is shown.
        m_progressHUD->hide(false);
    }
    m_progressHUD = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    m_progressHUD->setLabelText(text("confirm_booking_save_settings_saving"));
    m_progressHUD->setRemoveFromSuperViewOnHide(true);
    // The callbacks may arrive after this page is gone, so both check the QPointer first.
    const QPointer<ORVCreateUserViewController> page = this;
    ORVUserManager::sharedManager().registerNewUser(
        user, m_customBroadcastIdentifier,
        [page](const std::shared_ptr<ORVUser>&) {
            if (!page) {
                return;
            }
            ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Registrerade med e-post"), false);
            if (page->m_progressHUD) {
                page->m_progressHUD->hide(true);
            }
            if (const auto container = page->m_signInOrRegisterDelegate.lock()) {
                container->registrationWasSuccessful();
            }
        },
        [page, user](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (!page) {
                return;
            }
            if (page->m_btnAdd) {
                page->m_btnAdd->setEnabled(true);
            }
            if (page->m_progressHUD) {
                page->m_progressHUD->hide(true);
            }
            // The failure handler receives the submitted username and number from the user built
            // by userFromForm.
            ORVAccountForms::handleRegistrationFailure(
                page->shared_from_this(), page->self<ORVForgotPasswordDelegate>(),
                page->self<ORVNumberCollisionDelegate>(), user->username(), user->mobilePhoneNr(),
                operation.response(), error);
        });
}

// ---- answers of the dialogs ----

void ORVCreateUserViewController::successfullyRequestedPasswordForEmail(const QString& email) {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // Stores the address as the last known sign-in e-mail and writes it out before switching to
    // sign-in with it prefilled.
    defaults.setString(email, ORVUserManager::SignInLastKnownEmailKey);
    defaults.synchronize();
    goToSignInViewControllerWithPrefilledEmail(email);
}

void ORVCreateUserViewController::forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() {
    // After the number is reset, registration is retried through the same validation path, so the
    // button state and checks apply again.
    registerNewUserIfDataFormIsValid();
}

// ---- actions ----

void ORVCreateUserViewController::presentLoginView(QObject*) {
    // Switches to sign-in with nothing prefilled.
    goToSignInViewControllerWithPrefilledEmail(QString());
}

void ORVCreateUserViewController::presentUserAgreementView(QObject*) {
    presentViewController(ORVLegalViewController::LegalViewControllerWrappedInNavigationController(), true);
}

void ORVCreateUserViewController::facebookButtonTouched(QObject*) {
    // Forwarded only while the container still exists.
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->facebookButtonTouched();
    }
}

void ORVCreateUserViewController::googleButtonTouched(QObject*) {
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->googleButtonTouched();
    }
}
