/*
 * Runs the side menu: a header with the logo and either a sign-in/sign-up button or a button
 * naming the signed-in user, above the menu table. viewDidLoad binds the layout's outlets, sets up
 * the table, header and logo, then fills texts and state. updateInterface refreshes the buttons
 * and reloads the table, and runs again on sign-in or sign-out, on a language change, on an
 * active-booking change and on each appearance. Presses on rows and header buttons go to the
 * weakly held delegate and are dropped once it is gone.
 */
#include "shell/ORVMenuViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVLocalization.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVMenuCell.h"
#include "shell/ORVMenuDataSource.h"
#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVSubMenuCell.h"
#include "ui/buttons/ORVBlackTransparentButton.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"

#include <limits>

namespace {

constexpr qreal kSignInBorderAlpha = 0.5;

bool isLightApp() {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand && brand->isLightApp();
}

} // namespace

ORVMenuViewController::ORVMenuViewController(const std::weak_ptr<ORVMenuViewControllerDelegate>& delegate)
    : m_delegate(delegate) {}

ORVMenuViewController::~ORVMenuViewController() {
    // Drops the notification observers registered in viewDidLoad, whose callbacks capture this.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- building ----

void ORVMenuViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    // Each of the three notifications only refreshes the interface; none of them passes data
    // along.
    for (const QString& name :
         {ORVSignOutController::UserSignedInOrOutNotification, ORVLocalization::LanguageChangeNotification,
          UserHasActiveBookingsChangedNotification}) {
        kit::NotificationCenter::defaultCenter().addObserver(
            this, name, [this](const kit::Notification&) { updateInterface(); });
    }
    bindOutlets();
    setupTable();
    setupHeader();
    setupLogo();
    localizeView();
    updateInterface();
    // In a light app the sign-in button's border becomes the title bar's text colour at half
    // opacity, with the text in that colour at full opacity.
    if (isLightApp() && m_signInOrRegisterButton) {
        const QColor text = ORVBrandColor::color(&OrvantaLibraryDelegate::titleBarTextColor);
        QColor border = text;
        border.setAlphaF(kSignInBorderAlpha);
        m_signInOrRegisterButton->setBorderColor(border, text);
    }
}

void ORVMenuViewController::bindOutlets() {
    kit::LoadedLayout* loaded = layout();
    // Without a loaded layout every outlet stays null, and each later step checks its outlet
    // before use.
    if (!loaded) {
        return;
    }
    loaded->bindOutlets({{QStringLiteral("tableView"), m_tableView},
                         {QStringLiteral("headerView"), m_headerView},
                         {QStringLiteral("logoImageView"), m_logoImageView},
                         {QStringLiteral("signInOrRegisterButton"), m_signInOrRegisterButton},
                         {QStringLiteral("signedInAsUserButton"), m_signedInAsUserButton},
                         {QStringLiteral("logoImageWidthConstraint"), m_logoImageWidthConstraint},
                         {QStringLiteral("logoImageHeightConstraint"), m_logoImageHeightConstraint}});
    if (m_signInOrRegisterButton) {
        // The sign-in button passes on where it was touched, which decides between sign-in and
        // sign-up.
        connect(m_signInOrRegisterButton, &kit::Control::touchUpInside, this, [this](QPointF location) {
            didTouchSignInOrSignUpButton(*m_signInOrRegisterButton, location);
        });
    }
    if (m_signedInAsUserButton) {
        connect(m_signedInAsUserButton, &kit::Control::touchUpInside, this,
                [this] { didTouchSignedInAsUserButton(*m_signedInAsUserButton); });
    }
}

void ORVMenuViewController::setupTable() {
    // The data source is made before the table check and kept here, both as the table's data
    // source and for mapping selected rows to items.
    m_dataSource = std::make_shared<ORVMenuDataSource>();
    if (!m_tableView) {
        return;
    }
    m_tableView->setDataSource(m_dataSource);
    // The delegate pointer shares ownership with this controller's own shared_ptr, so the
    // controller must already be owned by one when the view loads.
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(shared_from_this(), this));
    m_tableView->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::headerColor));
    // Main entries draw their own lines; small entries have none.
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    m_tableView->registerCell(ORVMenuDataSource::MenuCellIdentifier,
                              QString::fromLatin1(ORVMenuCell::staticMetaObject.className()));
    m_tableView->registerCell(ORVMenuDataSource::SubMenuCellIdentifier,
                              QString::fromLatin1(ORVSubMenuCell::staticMetaObject.className()));
    // An empty footer adds kFooterHeight of blank space under the last row.
    auto* footer = new kit::View;
    footer->resize(m_tableView->width(), int(kFooterHeight));
    m_tableView->setTableFooterView(footer);
}

void ORVMenuViewController::setupHeader() {
    if (!m_headerView) {
        return;
    }
    // A light app gets a flat title-bar colour; otherwise the image bg_menu is used as the
    // background pattern.
    if (isLightApp()) {
        m_headerView->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::titleBarColor));
    } else {
        m_headerView->setBackgroundPattern(kit::Image::named(QStringLiteral("bg_menu")));
    }
}

void ORVMenuViewController::setupLogo() {
    const kit::Image logo = kit::Image::named(QStringLiteral("logo"));
    if (m_logoImageView) {
        m_logoImageView->setImage(logo);
    }
    if (m_logoImageWidthConstraint) {
        // The constraints take the logo's own size, so the image shows unscaled.
        m_logoImageWidthConstraint->setConstant(logo.size().width());
    }
    if (m_logoImageHeightConstraint) {
        m_logoImageHeightConstraint->setConstant(logo.size().height());
    }
}

// ---- texts and state ----

void ORVMenuViewController::localizeView() {
    if (!m_signInOrRegisterButton) {
        return;
    }
    // One title carries both actions, as sign-in text, slash, sign-up text; the touch handler
    // splits the button at its middle to tell them apart.
    m_signInOrRegisterButton->setTitle(QStringLiteral("%1 / %2").arg(ORVTexts::text(ORVTextKeys::SignIn),
                                                                     ORVTexts::text(ORVTextKeys::SignUp)),
                                       kit::Control::Normal);
}

void ORVMenuViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    updateInterface();
}

void ORVMenuViewController::updateInterface() {
    if (!isViewLoaded()) {
        return;
    }
    ORVUserManager& users = ORVUserManager::sharedManager();
    const bool loggedIn = users.isLoggedIn();
    if (m_signInOrRegisterButton) {
        m_signInOrRegisterButton->setHidden(loggedIn);
    }
    if (m_signedInAsUserButton) {
        m_signedInAsUserButton->setHidden(!loggedIn);
        // The user button is restyled and retitled only while signed in; when signed out it is
        // just hidden and keeps its last title.
        if (loggedIn) {
            m_signedInAsUserButton->setColor(
                ORVBrandColor::color(&OrvantaLibraryDelegate::menuLoggedInBackgroundColor),
                ORVBrandColor::color(&OrvantaLibraryDelegate::menuLoggedInTextColor));
            m_signedInAsUserButton->setFont(
                ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kSignedInPointSize));
            m_signedInAsUserButton->setTitleEdgeInsets(
                QMarginsF(kSignedInTitleInset, 0, kSignedInTitleInset, 0));
            const std::shared_ptr<ORVUser> user = users.currentUser();
            // Without a current user the title is empty.
            m_signedInAsUserButton->setNonCapsTitle(user ? user->name() : QString());
        }
    }
    if (m_tableView) {
        // Reloading refreshes the localized titles and the history row's badge.
        m_tableView->reloadData();
    }
}

// ---- the table ----

double ORVMenuViewController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                               const kit::IndexPath& indexPath) {
    return indexPath.section == 0 ? kMenuRowHeight : kSubMenuRowHeight;
}

double ORVMenuViewController::tableViewHeightForHeaderInSection(kit::TableView&, int section) {
    // No height would mean the table's default: the first section's header is as thin as can be.
    return section == 1 ? kSubMenuHeaderHeight : std::numeric_limits<double>::min();
}

// An empty view for each header, so no header shows a title; the header heights come from the
// method above.
QWidget* ORVMenuViewController::tableViewViewForHeaderInSection(kit::TableView&, int) {
    return new kit::View;
}

void ORVMenuViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                             const kit::IndexPath& indexPath) {
    const auto delegate = m_delegate.lock();
    if (!delegate || !m_dataSource) {
        return;
    }
    // The data source maps the row to an item number: a main row gives its own row, a sub-menu row
    // gives 0 for the first and 1 for any other.
    if (m_dataSource->isIndexPathMenuItem(indexPath)) {
        delegate->menuViewControllerDidPressMenuItem(*this, m_dataSource->menuItemForIndexPath(indexPath));
    } else {
        delegate->menuViewControllerDidPressSubMenuItem(*this,
                                                        m_dataSource->subMenuItemForIndexPath(indexPath));
    }
}

// ---- the header's buttons ----

void ORVMenuViewController::didTouchSignInOrSignUpButton(kit::Control& button, QPointF touchLocation) {
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    // The right half means sign-up, and the left half and the exact middle mean sign-in; on a
    // 200-point button a touch at x 120 signs up, and one at 100 signs in.
    if (touchLocation.x() > button.width() / 2.0) {
        delegate->menuViewControllerDidPressSignUp(*this);
    } else {
        delegate->menuViewControllerDidPressSignIn(*this);
    }
}

void ORVMenuViewController::didTouchSignedInAsUserButton(kit::Control&) {
    // Reports the press only while the delegate still exists.
    if (const auto delegate = m_delegate.lock()) {
        delegate->menuViewControllerDidPressUserInfo(*this);
    }
}
