/*
 * Builds the sign-in page from its loaded layout and runs it. viewDidLoad binds the outlets, sizes
 * the card's constraints, builds a keyed table of a form section plus either a fixed sign-in
 * button section or a social-button section, and makes the page the table's data source and
 * delegate. Field focus switches the page between full mode, where the button section replaces the
 * social one, and compact mode, which is checked a short delay after editing ends. authenticate
 * checks the e-mail's form, then hands the credentials to a lazily created ORVSignInController,
 * whose callbacks show and hide the progress HUD, report success and raise the wrong-credentials
 * alert.
 */
#include "account/ORVSignInViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVAccountTexts.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVPasswordTextField.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVSignInController.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/modal/ORVAlertViewController.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"

#include <limits>

using ORVAccountTexts::text;

namespace {

const QString kScreenName = QStringLiteral("Logga in");
constexpr int kTallPhoneTitleSpace = 24;
constexpr int kTallPhoneTitleGrowth = 8;

// True only for screen heights of exactly 667 or 736; any other height leaves the default title
// spacing.
bool isTallPhone() {
    const qint64 height = ORVAppUtil::screenHeight();
    return height == 667 || height == 736;
}

// Outlets may be missing from the layout, so a null constraint is skipped rather than
// dereferenced.
void setConstant(kit::LayoutConstraint* constraint, qreal constant) {
    if (constraint) {
        constraint->setConstant(constant);
    }
}

} // namespace

ORVSignInViewController::ORVSignInViewController() {
    setTitle(QString());
}

// Detaches the table's data source and delegate so a table that is still alive holds no pointer
// back to this destroyed page.
ORVSignInViewController::~ORVSignInViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// ---- loading ----

void ORVSignInViewController::viewDidLoad() {
    // The screen name is set before the base class's viewDidLoad runs.
    setScreenName(kScreenName);
    ORVBaseViewController::viewDidLoad();
    // Each outlet is written only if the layout loaded; entries the layout lacks leave their
    // QPointer null, which the rest of the page checks.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"tableView", m_tableView},
                             {"tableViewTopConstraint", m_tableViewTopConstraint},
                             {"signInTitleCell", m_signInTitleCell},
                             {"emailCell", m_emailCell},
                             {"passwordCell", m_passwordCell},
                             {"signInButtonCell", m_signInButtonCell},
                             {"signInButton", m_signInButton},
                             {"emailTextField", m_emailTextField},
                             {"passwordTextField", m_passwordTextField},
                             {"forgotPasswordButton", m_forgotPasswordButton},
                             {"signInTitleLabel", m_signInTitleLabel},
                             {"emailLeftPaddingConstraint", m_emailLeftPaddingConstraint},
                             {"emailRightPaddingConstraint", m_emailRightPaddingConstraint},
                             {"signInTitleLeftConstraint", m_signInTitleLeftConstraint},
                             {"signInTitleRightConstraint", m_signInTitleRightConstraint},
                             {"signInButtonLeftConstraint", m_signInButtonLeftConstraint},
                             {"signInButtonRightConstraint", m_signInButtonRightConstraint},
                             {"passwordLeftConstraint", m_passwordLeftConstraint},
                             {"passwordRightConstraint", m_passwordRightConstraint},
                             {"spaceBetweenTopAndSigninTitle", m_spaceBetweenTopAndSigninTitle}});
    }
    // Without the table or either field the page cannot work, so it stays unconfigured: no bar
    // buttons, no table model, no data source.
    if (!m_tableView || !m_emailTextField || !m_passwordTextField) {
        return;
    }
    // The four layout cells start hidden; setupTableModel below places them into the table as row
    // instances.
    for (kit::TableViewCell* cell :
         {m_signInTitleCell.data(), m_emailCell.data(), m_passwordCell.data(), m_signInButtonCell.data()}) {
        if (cell) {
            cell->hide();
        }
    }
    view()->setAutoFillBackground(false);
    // Return on the e-mail field moves focus to the password field (see textFieldShouldReturn), so
    // its key reads as Next.
    m_emailTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(
        text("close"), kit::BarButtonItem::Style::Bordered, this, [this] { cancelAuthentication(nullptr); }));
    m_signInBarButtonItem = std::make_shared<kit::BarButtonItem>(
        text("sign_in"), kit::BarButtonItem::Style::Done, this, [this] { authenticate(nullptr); });
    // Starts disabled; updateEditingState enables it once both fields hold text.
    m_signInBarButtonItem->setEnabled(false);
    navigationItem().setRightBarButtonItem(m_signInBarButtonItem);

    if (m_forgotPasswordButton) {
        m_forgotPasswordButton->setTitle(text("login_forgotten"), kit::Control::Normal);
        connect(m_forgotPasswordButton, &kit::Control::touchUpInside, this,
                [this] { forgotPassword(nullptr); });
    }
    if (m_signInButton) {
        m_signInButton->setTitle(text("sign_in"), kit::Control::Normal);
        connect(m_signInButton, &kit::Control::touchUpInside, this, [this] { authenticate(nullptr); });
        // The button stays above the keyboard with the field being typed in.
        m_tableView->keyboardAvoidance().setCompanion(m_signInButton);
    }
    if (m_signInTitleLabel) {
        m_signInTitleLabel->setText(text("sign_in_with_your_email"));
    }
    m_emailTextField->setPlaceholder(text("login_email"));
    m_passwordTextField->setPlaceholder(text("login_password"));
    // One delegate serves both fields; textFieldShouldReturn tells them apart by address.
    const auto fieldDelegate = self<ORVTextFieldDelegate>();
    m_emailTextField->setDelegate(fieldDelegate);
    m_passwordTextField->setDelegate(fieldDelegate);
    if (m_signInButtonCell) {
        m_signInButtonCell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    }
    ORVAccountForms::clearCell(m_signInTitleCell);
    ORVAccountForms::clearCell(m_signInButtonCell);
    setupConstraints();
    setupFontsAndColors();

    // Must run before setupTableModel, which adds the social section only when
    // m_facebookAndGoogleButtonCell is set.
    keepSocialButtonsCell(ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithSignInStyle(),
                          view(), this);
    // The model is filled before the table gets its data source and reloads, so the first reload
    // already sees every section.
    setupTableModel();
    ORVAccountForms::clearFormTable(*m_tableView);
    m_tableView->setDataSource(self<kit::TableViewDataSource>());
    m_tableView->setDelegate(self<kit::TableViewDelegate>());
    m_tableView->reloadData();
    // Styling comes after reloadData, and the guard inside makes later calls do nothing.
    styleTableOnce();
}

// Insets the card's contents from the device's card padding: e.g. a padding of 8 gives 32 for the
// title, e-mail and password edges and 24 for the sign-in button.
void ORVSignInViewController::setupConstraints() {
    const qreal padding = ORVAppUtil::cardPaddingForDevice();
    for (kit::LayoutConstraint* constraint :
         {m_emailLeftPaddingConstraint.data(), m_emailRightPaddingConstraint.data(),
          m_signInTitleLeftConstraint.data(), m_signInTitleRightConstraint.data(),
          m_passwordLeftConstraint.data(), m_passwordRightConstraint.data()}) {
        setConstant(constraint, padding + 24);
    }
    setConstant(m_signInButtonLeftConstraint, padding + 16);
    setConstant(m_signInButtonRightConstraint, padding + 16);
    // On the two tall screen heights the title sits 24 below the top and its cell grows by 8
    // points.
    if (isTallPhone()) {
        setConstant(m_spaceBetweenTopAndSigninTitle, kTallPhoneTitleSpace);
        if (m_signInTitleCell) {
            m_signInTitleCell->resize(m_signInTitleCell->width(),
                                      m_signInTitleCell->height() + kTallPhoneTitleGrowth);
        }
    }
}

void ORVSignInViewController::setupFontsAndColors() {
    using Delegate = OrvantaLibraryDelegate;
    if (m_signInTitleLabel) {
        m_signInTitleLabel->setTextColor(ORVBrandColor::color(&Delegate::textColorDark));
        m_signInTitleLabel->setFont(ORVBrandFont::font(
            &Delegate::standardFontWithSize,
            ORVDesignMetrics::pointSize(*m_signInTitleLabel, ORVDesignMetrics::kDefaultLabelPointSize)));
    }
    if (m_forgotPasswordButton) {
        m_forgotPasswordButton->setFont(ORVBrandFont::font(
            &Delegate::standardFontWithSize,
            ORVDesignMetrics::pointSize(*m_forgotPasswordButton, ORVDesignMetrics::kDefaultButtonPointSize)));
    }
}

// The form section (title, e-mail, password) always comes first; what follows depends on the
// client configuration.
void ORVSignInViewController::setupTableModel() {
    ORVTableViewSections& sections = m_tableView->sections();
    sections.addSection(ORVTableViewSection::sectionWithKey(
        SignInFormSectionKey, {ORVTableViewRow::rowWithCellInstance(m_signInTitleCell),
                               ORVTableViewRow::rowWithCellInstance(m_emailCell),
                               ORVTableViewRow::rowWithCellInstance(m_passwordCell)}));
    // With social sign-in disabled the button section is fixed and the page is marked always full,
    // so fullViewMode and compactViewMode never swap sections; with it enabled but no social cell,
    // only the form section exists.
    if (ORVClientConfigManager::sharedManager().facebookAndGoogleSignInDisabled()) {
        m_isAlwaysFullSignInInfo = true;
        sections.addSection(ORVTableViewSection::sectionWithKey(
            SignInButtonSectionKey,
            {ORVTableViewRow::rowWithKey(SignInButtonSectionKey, m_signInButtonCell)}));
    } else if (m_facebookAndGoogleButtonCell) {
        sections.addSection(ORVTableViewSection::sectionWithKey(
            FacebookAndGoogleSectionKey,
            {ORVTableViewRow::rowWithCellInstance(m_facebookAndGoogleButtonCell,
                                                  m_facebookAndGoogleButtonCell->cellHeight())}));
    }
}

// Runs its body once per page; rounding and separators would otherwise be added again on every
// call.
void ORVSignInViewController::styleTableOnce() {
    if (m_tableViewHasBeenLayedOut) {
        return;
    }
    m_tableViewHasBeenLayedOut = true;
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    // The e-mail and password cells get opposite corner flags so the two read as one card, with a
    // separator on the password cell.
    if (m_passwordCell) {
        ORVTableViewStyler::addSeparatorWithStandardInsetLeftAndRightToCell(m_passwordCell);
        ORVTableViewStyler::addRoundedCornersToCell(m_passwordCell, width, false, true);
    }
    if (m_emailCell) {
        ORVTableViewStyler::addRoundedCornersToCell(m_emailCell, width, true, false);
    }
    ORVTableViewStyler::addCardBackgroundToTableView(m_tableView);
}

// Fills the e-mail field on every appearance: the prefilled e-mail first, then the last e-mail
// kept in user defaults, but only if the field is still empty.
void ORVSignInViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    if (!m_emailTextField) {
        return;
    }
    if (!m_prefilledEmail.isEmpty()) {
        m_emailTextField->setText(m_prefilledEmail);
    }
    const QString lastEmail =
        kit::UserDefaults::standardUserDefaults().stringForKey(ORVUserManager::SignInLastKnownEmailKey);
    // The stored e-mail never overwrites a prefilled or typed one; e.g. with no prefill and an
    // empty field it fills in, with text already typed it is ignored.
    if (!lastEmail.isEmpty() && m_emailTextField->text().isEmpty()) {
        m_emailTextField->setText(lastEmail);
    }
    // Refreshes the bar button and the forgotten-password button for whatever the fields now hold.
    updateEditingState();
}

// Stores the e-mail as the prefilled one too, so the next viewWillAppear writes it back into the
// field.
void ORVSignInViewController::setUserNameFieldText(const QString& text) {
    // Loads the view first so the outlets exist; the call works even before the page is shown.
    loadViewIfNeeded();
    m_prefilledEmail = text;
    if (m_emailTextField) {
        m_emailTextField->setText(text);
        updateEditingState();
    }
}

// ---- table ----

double ORVSignInViewController::tableViewHeightForHeaderInSection(kit::TableView&, int) {
    // Returns the smallest positive double, not zero, for every section's header; the footer below
    // does the same.
    return std::numeric_limits<double>::min();
}

double ORVSignInViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    return std::numeric_limits<double>::min();
}

// ---- full and compact ----

void ORVSignInViewController::fullViewMode() {
    // The button section is swapped in only when beginFullViewMode returns true and the page is
    // not always full.
    if (beginFullViewMode() && !m_isAlwaysFullSignInInfo) {
        showSignInButton();
    }
}

void ORVSignInViewController::compactViewMode() {
    if (beginCompactViewMode() && !m_isAlwaysFullSignInInfo) {
        hideSignInButton();
    }
}

// Replaces the social section with the button section inside one batch update, so the model and
// the table change together.
void ORVSignInViewController::showSignInButton() {
    if (!m_tableView) {
        return;
    }
    ORVTableViewSections& sections = m_tableView->sections();
    m_tableView->beginUpdates();
    // A key lookup returns -1 when absent; e.g. sections [form, social] remove index 1, then the
    // button section is appended as [form, button] and inserted at index 1.
    const qint64 social = sections.indexOfSectionWithKey(FacebookAndGoogleSectionKey);
    if (social >= 0) {
        sections.removeSectionAtIndex(static_cast<quint64>(social));
        m_tableView->deleteSections({static_cast<int>(social)}, kit::TableRowAnimation::Fade);
    }
    sections.addSection(ORVTableViewSection::sectionWithKey(
        SignInButtonSectionKey, {ORVTableViewRow::rowWithKey(SignInButtonSectionKey, m_signInButtonCell)}));
    // The new section is always the last one, at index count - 1.
    m_tableView->insertSections({static_cast<int>(sections.count()) - 1}, kit::TableRowAnimation::Middle);
    m_tableView->endUpdates();
}

// The reverse of showSignInButton: drops the button section if present and appends the social
// section only when a social cell exists.
void ORVSignInViewController::hideSignInButton() {
    if (!m_tableView) {
        return;
    }
    ORVTableViewSections& sections = m_tableView->sections();
    m_tableView->beginUpdates();
    const qint64 button = sections.indexOfSectionWithKey(SignInButtonSectionKey);
    if (button >= 0) {
        sections.removeSectionAtIndex(static_cast<quint64>(button));
        m_tableView->deleteSections({static_cast<int>(button)}, kit::TableRowAnimation::Top);
    }
    if (m_facebookAndGoogleButtonCell) {
        sections.addSection(ORVTableViewSection::sectionWithKey(
            FacebookAndGoogleSectionKey,
            {ORVTableViewRow::rowWithCellInstance(m_facebookAndGoogleButtonCell,
                                                  m_facebookAndGoogleButtonCell->cellHeight())}));
        m_tableView->insertSections({static_cast<int>(sections.count()) - 1}, kit::TableRowAnimation::Fade);
    }
    m_tableView->endUpdates();
}

void ORVSignInViewController::hideSignInButtonIfNoFirstResponder() {
    if (!m_emailTextField || !m_passwordTextField) {
        return;
    }
    // The page collapses only when neither field has focus and not both fields are filled; with
    // both filled it stays full so the button stays in reach.
    const bool focused = m_emailTextField->isFirstResponder() || m_passwordTextField->isFirstResponder();
    const bool bothFilled = !m_emailTextField->isEmpty() && !m_passwordTextField->isEmpty();
    if (!focused && !bothFilled) {
        compactViewMode();
    }
}

// ---- fields ----

bool ORVSignInViewController::textFieldShouldReturn(kit::TextField& textField) {
    // Return on the e-mail field moves to the password field; return on any other field ends
    // editing and starts sign-in.
    if (&textField == m_emailTextField.data()) {
        if (m_passwordTextField) {
            m_passwordTextField->becomeFirstResponder();
        }
    } else {
        textField.resignFirstResponder();
        authenticate(nullptr);
    }
    // Returns true in both cases.
    return true;
}

void ORVSignInViewController::textFieldDidBeginEditing(kit::TextField&) {
    fullViewMode();
}

// The check waits kHideSignInButtonCheckSeconds so that, when focus moves from one field to the
// other, the new field already holds focus and the page does not collapse.
void ORVSignInViewController::textFieldDidEndEditing(kit::TextField&) {
    kit::Scheduler::shared().after(kHideSignInButtonCheckSeconds, this,
                                   [this] { hideSignInButtonIfNoFirstResponder(); });
}

void ORVSignInViewController::textFieldDidChange(ORVTextField&) {
    updateEditingState();
}

// The bar button needs both fields filled; the forgotten-password button shows only while the
// password field is empty.
void ORVSignInViewController::updateEditingState() {
    if (!m_emailTextField || !m_passwordTextField) {
        return;
    }
    if (m_signInBarButtonItem) {
        m_signInBarButtonItem->setEnabled(!m_emailTextField->isEmpty() && !m_passwordTextField->isEmpty());
    }
    if (m_forgotPasswordButton) {
        m_forgotPasswordButton->setHidden(!m_passwordTextField->isEmpty());
    }
}

// ---- signing in ----

void ORVSignInViewController::authenticate(QObject*) {
    if (!m_emailTextField || !m_passwordTextField) {
        return;
    }
    // A malformed e-mail shows an alert on the field and returns before any sign-in controller is
    // created.
    if (!NSString_OrvantaLibrary::isValidEmail(m_emailTextField->text())) {
        UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(*m_emailTextField, text("email_format_error"),
                                                              ORVAccountTexts::applicationText("OK"));
        return;
    }
    // The controller is created on the first valid attempt and reused for every later one.
    if (!m_signInController) {
        m_signInController = std::make_shared<ORVSignInController>(self<ORVSignInControllerDelegate>());
    }
    // The page's custom broadcast identifier travels with the credentials.
    m_signInController->signInWithUsername(m_emailTextField->text(), m_passwordTextField->text(),
                                           m_customBroadcastIdentifier);
}

void ORVSignInViewController::signInControllerShowProgressHud() {
    // The HUD removes itself from its superview once hidden.
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    hud->setRemoveFromSuperViewOnHide(true);
}

void ORVSignInViewController::signInControllerHideProgressHud() {
    QWidget* host = hostView();
    // Repeats until hideHUDForView returns false, so every HUD on the host goes, not just one.
    while (kit::ProgressHUD::hideHUDForView(host, true)) {
    }
}

void ORVSignInViewController::signInControllerSignInSuccessful() {
    // Inside the sign-in-or-register container the container finishes the flow; shown alone, the
    // page dismisses itself.
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->signInWasSuccessful();
    } else {
        dismissViewController(true);
    }
}

void ORVSignInViewController::signInControllerSignInWrongCredentials() {
    // The alert's actions hold a guarded pointer and do nothing if the page is gone by the time
    // one is chosen.
    const QPointer<ORVSignInViewController> page = this;
    const auto alert = kit::makeShared<ORVAlertViewController>(
        text("login_login_failed_title"), text("login_login_failed_message"), text("retry"),
        text("login_forgotten_password"), QString(),
        [page] {
            // Retry clears the password, refreshes the buttons (sign-in disabled,
            // forgotten-password shown) and puts focus back on the password field.
            if (page && page->m_passwordTextField) {
                page->m_passwordTextField->setText(QString());
                page->updateEditingState();
                page->m_passwordTextField->becomeFirstResponder();
            }
        },
        [page] {
            if (page) {
                page->showForgotPasswordAlertView();
            }
        },
        ORVAlertViewController::Action());
    // Presented from the navigation controller when there is one, else from this page.
    if (const auto navigation = navigationController()) {
        navigation->presentViewController(alert, true);
    } else {
        presentViewController(alert, true);
    }
}

// ---- forgotten password ----

void ORVSignInViewController::forgotPassword(QObject*) {
    showForgotPasswordAlertView();
}

void ORVSignInViewController::showForgotPasswordAlertView() {
    // The dialog starts with the current e-mail, or an empty string if the field is gone.
    const auto dialog = ORVForgotPasswordAndNumberCollisionViewController::
        newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
            self<ORVForgotPasswordDelegate>(), m_emailTextField ? m_emailTextField->text() : QString(), true,
            false);
    presentViewController(dialog, true);
}

// Puts the e-mail the reset was requested for into the field and refreshes the buttons.
void ORVSignInViewController::successfullyRequestedPasswordForEmail(const QString& email) {
    if (m_emailTextField) {
        m_emailTextField->setText(email);
        updateEditingState();
    }
}

void ORVSignInViewController::userWantsToRegisterEmail(const QString& email) {
    goToCreateUserViewControllerWithPrefilledEmail(email);
}

// ---- registration and the social buttons ----

void ORVSignInViewController::registerNewUser(QObject*) {
    goToCreateUserViewControllerWithPrefilledEmail(QString());
}

void ORVSignInViewController::goToCreateUserViewControllerWithPrefilledEmail(const QString& email) {
    // Only with a container: the page collapses first, then the container switches to registration
    // with the e-mail; shown alone, nothing happens.
    if (m_signInOrRegisterDelegate.lock()) {
        compactViewMode();
        if (const auto container = m_signInOrRegisterDelegate.lock()) {
            container->changeToRegisterViewAndPrefillEmail(email);
        }
    }
}

// Closes the page; the bar's close button calls it.
void ORVSignInViewController::cancelAuthentication(QObject*) {
    dismissViewController(true);
}

void ORVSignInViewController::facebookButtonTouched(QObject*) {
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->facebookButtonTouched();
    }
}

void ORVSignInViewController::googleButtonTouched(QObject*) {
    if (const auto container = m_signInOrRegisterDelegate.lock()) {
        container->googleButtonTouched();
    }
}
