/*
 * Builds the e-mail collision screen from a layout. It binds the outlets, fills the texts with the
 * social profile's e-mail and network name, and wraps both explanatory boxes into one fixed-height
 * table cell. Signing in goes through a sign-in controller made on first use; its delegate
 * callbacks show and hide the HUD, bind the account to the social network on success, or offer
 * retry and a forgotten password on wrong credentials. Change e-mail pushes the complete-profile
 * form with this screen as its delegate. The form's answers either store a new e-mail and relabel
 * this screen, or pop it. m_outletsBound gates localizeView, which runs again whenever the e-mail
 * changes.
 */
#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVAccountTexts.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "core/ORVAppUtil.h"
#include "core/ORVSignInController.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/modal/ORVAlertViewController.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include <QLayout>

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"

using ORVAccountTexts::filled;
using ORVAccountTexts::text;

namespace {
const QString kScreenName = QStringLiteral("Social Network: Epostkrock");
// Margin used as the table's top inset and as the side inset of the boxes' cell.
constexpr int kInset = 16;
constexpr int kCornerRadius = 5;
} // namespace

// The profile is shared with the form this screen may push. The manager is held weakly, so this
// screen never keeps it alive.
ORVCompleteSocialNetworkEmailCollisionViewController::ORVCompleteSocialNetworkEmailCollisionViewController(
    const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
    const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager)
    : m_socialNetworkUserInfo(socialNetworkUserInfo), m_socialNetworkManager(socialNetworkManager) {}

// The table's data source and delegate point back at this screen, so they are cleared before it
// goes.
ORVCompleteSocialNetworkEmailCollisionViewController::
    ~ORVCompleteSocialNetworkEmailCollisionViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<ORVCompleteSocialNetworkEmailCollisionViewController>
ORVCompleteSocialNetworkEmailCollisionViewController::
    completeSocialNetworkEmailCollisionViewControllerWithSocialNetworkUserInfo(
        const std::shared_ptr<ORVSocialNetworkUserInfo>& socialNetworkUserInfo,
        const std::weak_ptr<ORVSocialNetworkManager>& socialNetworkManager) {
    return kit::makeShared<ORVCompleteSocialNetworkEmailCollisionViewController>(socialNetworkUserInfo,
                                                                                 socialNetworkManager);
}

QString ORVCompleteSocialNetworkEmailCollisionViewController::layoutName() const {
    return QStringLiteral("ORVCompleteSocialNetworkRegisterView");
}

void ORVCompleteSocialNetworkEmailCollisionViewController::viewDidLoad() {
    // The screen name is set before the base viewDidLoad runs.
    setScreenName(kScreenName);
    ORVBackgroundViewController::viewDidLoad();
    // A layout that does not bind has reported why; the screen then stays as it is.
    kit::LoadedLayout* loaded = layout();
    if (!loaded ||
        !loaded->bindOutlets({{"tableView", m_tableView},
                              {"userAlreadyExistsAndChangeEmailView", m_userAlreadyExistsAndChangeEmailView},
                              {"userAlreadyExistsView", m_userAlreadyExistsView},
                              {"changeEmailView", m_changeEmailView},
                              {"signInButton", m_signInButton},
                              {"changeEmailButton", m_changeEmailButton},
                              {"forgotPasswordButton", m_forgotPasswordButton},
                              {"userExistsHeaderLabel", m_userExistsHeaderLabel},
                              {"userExistsDescriptionLabel", m_userExistsDescriptionLabel},
                              {"changeEmailDescriptionLabel", m_changeEmailDescriptionLabel},
                              {"passwordTextField", m_passwordTextField}})) {
        return;
    }
    // From here on every outlet counts as bound; localizeView checks this flag instead of each
    // pointer.
    m_outletsBound = true;
    localizeView();
    // A top inset with the matching negative offset starts the content at its top below a gap.
    // With kInset 16: inset 16, offset -16.
    m_tableView->setContentInset(QMarginsF(0, kInset, 0, 0));
    m_tableView->setContentOffset(QPointF(0, -kInset));
    ORVAccountForms::clearFormTable(*m_tableView);
    m_forgotPasswordButton->setFont(ORVBrandFont::font(
        &OrvantaLibraryDelegate::standardFontWithSize,
        ORVDesignMetrics::pointSize(*m_forgotPasswordButton, ORVDesignMetrics::kDefaultButtonPointSize)));
    setLeftNavigationItemToDismiss();
    // As the password's delegate, this screen hides the forgot-password link while a password is
    // typed and signs in on Return.
    m_passwordTextField->setDelegate(self<ORVTextFieldDelegate>());
    connect(m_signInButton, &kit::Control::touchUpInside, this, [this] { signInButtonTouched(nullptr); });
    // SIGN IN stays above the keyboard with the password being typed.
    m_tableView->keyboardAvoidance().setCompanion(m_signInButton);
    connect(m_changeEmailButton, &kit::Control::touchUpInside, this,
            [this] { changeEmailButtonTouched(nullptr); });
    connect(m_forgotPasswordButton, &kit::Control::touchUpInside, this,
            [this] { forgotPasswordButtonTouched(nullptr); });

    // Only the boxes present in the layout get rounded corners.
    for (kit::View* box : {m_userAlreadyExistsView.data(), m_changeEmailView.data()}) {
        if (box) {
            box->setCornerRadius(kCornerRadius);
        }
    }
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    // The cell is parented to the screen's view; its row below is built from this instance.
    auto* cell = new kit::TableViewCell(view());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    ORVAccountForms::clearCell(cell);
    // The container gets the screen width less both side insets, and its layout is activated, so
    // the change-e-mail box has its final geometry before the height is read from it.
    m_userAlreadyExistsAndChangeEmailView->resize(width - 2 * kInset,
                                                  m_userAlreadyExistsAndChangeEmailView->height());
    if (QLayout* boxes = m_userAlreadyExistsAndChangeEmailView->layout()) {
        boxes->activate();
    }
    // QRect::bottom() is one less than top plus height, hence the +1. Example: a box at y 200 with
    // height 100 has bottom 299, so height = 299 + 1 + 16 = 316.
    const int height = m_changeEmailView->geometry().bottom() + 1 + kInset;
    // Reparenting hides a widget in Qt, so show() is needed after placing the container at the
    // side inset inside the cell.
    m_userAlreadyExistsAndChangeEmailView->setParent(cell->contentView());
    m_userAlreadyExistsAndChangeEmailView->setGeometry(kInset, 0, width - 2 * kInset, height);
    m_userAlreadyExistsAndChangeEmailView->show();
    cell->resize(width, height);
    cell->hide();
    m_tableView->sections().addSection(
        ORVTableViewSection::sectionWithRows({ORVTableViewRow::rowWithCellInstance(cell, height)}));
    // Data source and delegate are set only after the section exists; reloadData then reads it.
    m_tableView->setDataSource(self<kit::TableViewDataSource>());
    m_tableView->setDelegate(self<kit::TableViewDelegate>());
    m_tableView->reloadData();
}

void ORVCompleteSocialNetworkEmailCollisionViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    if (m_tableView) {
        // Each appearance sets the top inset again and adds a negative bottom inset of kInset.
        m_tableView->setContentInset(QMarginsF(0, kInset, 0, -kInset));
    }
}

void ORVCompleteSocialNetworkEmailCollisionViewController::localizeView() {
    // Called from viewDidLoad and again after a new e-mail arrives. Before the outlets are bound
    // it does nothing, since it uses them unchecked.
    if (!m_outletsBound) {
        return;
    }
    // Without profile info, empty strings fill the placeholders.
    const QString email = m_socialNetworkUserInfo ? m_socialNetworkUserInfo->email() : QString();
    const QString network =
        m_socialNetworkUserInfo ? m_socialNetworkUserInfo->socialNetworkName() : QString();
    m_passwordTextField->setPlaceholder(text("login_password"));
    m_signInButton->setTitle(text("sign_in"), kit::Control::Normal);
    m_changeEmailButton->setTitle(text("change_email"), kit::Control::Normal);
    m_forgotPasswordButton->setTitle(text("login_forgotten"), kit::Control::Normal);
    m_userExistsHeaderLabel->setText(filled(text("user_exists_with_email_title"), {email}));
    m_userExistsDescriptionLabel->setText(filled(text("user_exists_with_email_description"),
                                                 {ORVAccountTexts::applicationText("AppName"), network}));
    m_changeEmailDescriptionLabel->setText(filled(text("change_email_description"), {email}));
}

// ---- table ----

// ---- fields ----

void ORVCompleteSocialNetworkEmailCollisionViewController::textFieldDidChange(ORVTextField& textField) {
    // Only the password field matters here. The forgot-password link shows while it is empty and
    // hides once anything is typed.
    if (&textField == static_cast<ORVTextField*>(m_passwordTextField.data()) && m_forgotPasswordButton) {
        m_forgotPasswordButton->setHidden(!textField.text().isEmpty());
    }
}

bool ORVCompleteSocialNetworkEmailCollisionViewController::textFieldShouldReturn(kit::TextField& textField) {
    // The password's Done signs in, as SIGN IN does (and as the sign-in form's password does).
    textField.resignFirstResponder();
    signIn();
    return true;
}

// ---- signing in and binding ----

void ORVCompleteSocialNetworkEmailCollisionViewController::signInButtonTouched(QObject*) {
    signIn();
}

void ORVCompleteSocialNetworkEmailCollisionViewController::signIn() {
    // The sign-in controller is made on the first attempt, with this screen as its delegate, and
    // reused for later ones.
    if (!m_signInController) {
        m_signInController = std::make_shared<ORVSignInController>(self<ORVSignInControllerDelegate>());
    }
    // The profile's e-mail serves as the username, with the typed password.
    m_signInController->signInWithUsername(
        m_socialNetworkUserInfo ? m_socialNetworkUserInfo->email() : QString(),
        m_passwordTextField ? m_passwordTextField->text() : QString(), QString());
}

void ORVCompleteSocialNetworkEmailCollisionViewController::signInControllerShowProgressHud() {
    // The HUD is added to hostView() and removes itself once hidden; the hide callback finds it
    // through the same view.
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(hostView(), true);
    hud->setRemoveFromSuperViewOnHide(true);
}

void ORVCompleteSocialNetworkEmailCollisionViewController::signInControllerHideProgressHud() {
    kit::ProgressHUD::hideHUDForView(hostView(), true);
}

void ORVCompleteSocialNetworkEmailCollisionViewController::signInControllerSignInSuccessful() {
    // With the manager gone, a successful sign-in binds nothing. A bind that succeeds does nothing
    // more here; a failure shows the connection alert for its response.
    if (const auto manager = m_socialNetworkManager.lock()) {
        manager->bindCurrentUserToSocialNetworkSuccess(
            [] {},
            [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            });
    }
}

void ORVCompleteSocialNetworkEmailCollisionViewController::signInControllerSignInWrongCredentials() {
    // The alert's actions hold a QPointer, so a screen destroyed while the alert is up is left
    // untouched.
    const QPointer<ORVCompleteSocialNetworkEmailCollisionViewController> screen = this;
    const auto alert = kit::makeShared<ORVAlertViewController>(
        text("login_login_failed_title"), text("login_login_failed_message"), text("retry"),
        text("login_forgotten_password"), QString(),
        [screen] {
            // Retry empties the password, shows the forgot-password link again and puts focus back
            // on the field.
            if (screen && screen->m_passwordTextField) {
                screen->m_passwordTextField->setText(QString());
                if (screen->m_forgotPasswordButton) {
                    screen->m_forgotPasswordButton->setHidden(false);
                }
                screen->m_passwordTextField->becomeFirstResponder();
            }
        },
        [screen] {
            if (screen) {
                screen->forgotPassword();
            }
        },
        ORVAlertViewController::Action());
    // Presented from the navigation controller when there is one, otherwise from this screen.
    if (const auto navigation = navigationController()) {
        navigation->presentViewController(alert, true);
    } else {
        presentViewController(alert, true);
    }
}

void ORVCompleteSocialNetworkEmailCollisionViewController::forgotPasswordButtonTouched(QObject*) {
    forgotPassword();
}

void ORVCompleteSocialNetworkEmailCollisionViewController::forgotPassword() {
    // Opens the forgot-password modal with no delegate, prefilled with the profile's e-mail, or
    // empty without a profile.
    presentViewController(
        ORVForgotPasswordAndNumberCollisionViewController::
            newForgotPasswordModalViewControllerWithForgotPasswordDelegate(
                {}, m_socialNetworkUserInfo ? m_socialNetworkUserInfo->email() : QString(), false, false),
        true);
}

void ORVCompleteSocialNetworkEmailCollisionViewController::changeEmailButtonTouched(QObject*) {
    // Pushes the form with this screen as its delegate, sharing the same profile and manager.
    // Without a navigation controller nothing happens.
    if (const auto navigation = navigationController()) {
        navigation->pushViewController(
            ORVCompleteSocialNetworkFormViewController::completeSocialNetworkFormViewControllerWithDelegate(
                self<ORVCompleteSocialNetworkFormDelegate>(), m_socialNetworkUserInfo,
                m_socialNetworkManager),
            true);
    }
}

// ---- the form's answers ----

void ORVCompleteSocialNetworkEmailCollisionViewController::completeSocialFormDidCollideWithNewEmail(
    const QString& email) {
    // The e-mail is stored in the shared profile, so the form and this screen see the same value.
    // The texts are then rebuilt around it.
    if (m_socialNetworkUserInfo) {
        m_socialNetworkUserInfo->setEmail(email);
    }
    localizeView();
}

void ORVCompleteSocialNetworkEmailCollisionViewController::completeSocialFormAbortSocialSignIn() {
    // The form has already left the stack when this is called, so this pop removes this screen as
    // well.
    if (const auto navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}
