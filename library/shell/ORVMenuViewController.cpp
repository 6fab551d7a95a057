#include "shell/ORVMenuViewController.h"

#include "core/ORVLocalization.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVMenuDataSource.h"
#include "shell/ORVMenuGhostButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"

#include <QWidget>

namespace {
constexpr int kButtonHeight = 36;
constexpr int kSideMargin = 20;
constexpr int kIconSide = 30;
constexpr int kBadgeSide = 22;

const OrvantaLibraryDelegate& brand() {
    return *OrvantaLibrary::delegate();
}
} // namespace

ORVMenuViewController::ORVMenuViewController(const std::weak_ptr<ORVMenuViewControllerDelegate>& delegate)
    : m_delegate(delegate) {}

ORVMenuViewController::~ORVMenuViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void ORVMenuViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    for (const QString& name :
         {ORVSignOutController::UserSignedInOrOutNotification, ORVLocalization::LanguageChangeNotification,
          UserHasActiveBookingsChangedNotification}) {
        kit::NotificationCenter::defaultCenter().addObserver(
            this, name, [this](const kit::Notification&) { updateInterface(); });
    }
    buildHeader();
    m_tableView = new kit::View(view());
    m_tableView->setBackgroundColor(brand().headerColor());
    localizeView();
    updateInterface();
}

void ORVMenuViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    updateInterface();
}

void ORVMenuViewController::buildHeader() {
    m_headerView = new kit::View(view());
    if (brand().isLightApp()) {
        m_headerView->setBackgroundColor(brand().titleBarColor());
    } else {
        m_headerView->setBackgroundPattern(kit::Image::named(QStringLiteral("bg_menu")));
    }
    const kit::Image logo = kit::Image::named(QStringLiteral("logo"));
    m_logoImageView = new kit::ImageView(logo, m_headerView);
    m_logoImageView->resize(logo.size().toSize());

    m_signInOrRegisterButton = new ORVMenuGhostButton(m_headerView);
    m_signInOrRegisterButton->initWithFrame(QRect(0, 0, 200, kButtonHeight));
    if (brand().isLightApp()) {
        QColor border = brand().titleBarTextColor();
        border.setAlphaF(0.5);
        m_signInOrRegisterButton->setBorderColor(border, brand().titleBarTextColor());
    }
    connect(m_signInOrRegisterButton, &kit::Control::touchUpInside, this,
            [this](QPointF position) { didTouchSignInOrSignUpButton(position.x()); });

    m_signedInAsUserButton = new ORVBlackTransparentButton(m_headerView);
    m_signedInAsUserButton->initWithFrame(QRect(0, 0, 200, kButtonHeight));
    connect(m_signedInAsUserButton, &kit::Control::touchUpInside, this,
            [this] { didTouchSignedInAsUserButton(); });
}

void ORVMenuViewController::layoutHeaderButtons() {
    const int width = view()->width();
    m_headerView->setGeometry(0, 0, width, kHeaderHeight);
    m_logoImageView->move((width - m_logoImageView->width()) / 2, 40);
    const QRect buttonFrame(kSideMargin, kHeaderHeight - kButtonHeight - 24, width - 2 * kSideMargin,
                            kButtonHeight);
    m_signInOrRegisterButton->setGeometry(buttonFrame);
    m_signedInAsUserButton->setGeometry(buttonFrame);
}

void ORVMenuViewController::localizeView() {
    if (!m_signInOrRegisterButton) {
        return;
    }
    const ORVLocalization& texts = ORVLocalization::sharedLocalization();
    m_signInOrRegisterButton->setTitle(
        QStringLiteral("%1 / %2").arg(texts.getStringForKey(QStringLiteral("sign_in")),
                                      texts.getStringForKey(QStringLiteral("sign_up"))),
        kit::Control::Normal);
}

void ORVMenuViewController::updateInterface() {
    if (!isViewLoaded() || !m_headerView) {
        return;
    }
    ORVUserManager& users = ORVUserManager::sharedManager();
    const bool loggedIn = users.isLoggedIn();
    m_signInOrRegisterButton->setVisible(!loggedIn);
    m_signedInAsUserButton->setVisible(loggedIn);
    if (loggedIn) {
        m_signedInAsUserButton->setColor(brand().menuLoggedInBackgroundColor(),
                                         brand().menuLoggedInTextColor());
        m_signedInAsUserButton->setFont(brand().standardFontWithSize(15));
        const std::shared_ptr<ORVUser> user = users.currentUser();
        m_signedInAsUserButton->setNonCapsTitle(user ? user->name() : QString());
    }
    layoutHeaderButtons();
    buildRows();
}

void ORVMenuViewController::buildRows() {
    for (const QPointer<QWidget>& row : m_rows) {
        if (row) {
            row->deleteLater();
            row->hide();
        }
    }
    m_rows.clear();
    const int width = view()->width();
    m_tableView->setGeometry(0, kHeaderHeight, width, view()->height() - kHeaderHeight);
    int y = 0;
    for (int section = 0; section < ORVMenuDataSource::numberOfSections(); ++section) {
        if (section == 1) {
            y += kSubMenuHeaderHeight;
        }
        for (int row = 0; row < ORVMenuDataSource::numberOfRowsInSection(section); ++row) {
            const kit::IndexPath indexPath = kit::IndexPath::forRow(row, section);
            const bool main = section == 0;
            auto* cell = new kit::View(m_tableView);
            cell->setGeometry(0, y, width, main ? kMenuRowHeight : kSubMenuRowHeight);
            y += cell->height();
            auto* label = new kit::Label(cell);
            label->setText(ORVMenuDataSource::titleForIndexPath(indexPath));
            label->setTextColor(brand().textColorDark());
            const int textX = main ? kSideMargin + kIconSide + 16 : kSideMargin;
            label->setGeometry(textX, 0, width - textX - kSideMargin - kBadgeSide, cell->height());
            if (main) {
                label->setFont(row == 0 ? brand().standardFontWithSize(17)
                                        : brand().standardLightFontWithSize(17));
                const QImage icon = ORVMenuDataSource::imageForIndexPath(indexPath, row == 0);
                auto* iconView = new kit::ImageView(kit::Image(icon, icon.devicePixelRatio()), cell);
                iconView->setGeometry(kSideMargin, (kMenuRowHeight - kIconSide) / 2, kIconSide, kIconSide);
                if (row != 2) {
                    auto* separator = new kit::View(cell);
                    separator->setBackgroundColor(QColor(0, 0, 0, 40));
                    separator->setGeometry(kSideMargin, kMenuRowHeight - 1, width - kSideMargin, 1);
                }
                const int badge = ORVMenuDataSource::badgeCountForIndexPath(indexPath);
                if (row == 1) {
                    m_badgeLabel = new kit::Label(cell);
                    m_badgeLabel->setGeometry(width - kSideMargin - kBadgeSide,
                                              (kMenuRowHeight - kBadgeSide) / 2, kBadgeSide, kBadgeSide);
                    m_badgeLabel->setBackgroundColor(brand().badgeColor());
                    m_badgeLabel->setCornerRadius(kBadgeSide / 2.0);
                    m_badgeLabel->setClipsToBounds(true);
                    m_badgeLabel->setFont(brand().standardFontWithSize(13));
                    m_badgeLabel->setTextColor(Qt::white);
                    m_badgeLabel->setAlignment(Qt::AlignCenter);
                    m_badgeLabel->setText(QString::number(badge));
                    m_badgeLabel->setVisible(badge != 0);
                }
            } else {
                label->setFont(brand().standardFontWithSize(13));
            }
            auto* tap = new kit::TapGestureRecognizer(this, [this, section, row](kit::GestureRecognizer& r) {
                if (r.state() == kit::GestureRecognizer::Recognized) {
                    didSelectRow(section, row);
                }
            });
            tap->setParent(cell);
            kit::GestureRecognizer::addGestureRecognizer(cell, tap);
            cell->show();
            m_rows.push_back(cell);
        }
    }
}

void ORVMenuViewController::didSelectRow(int section, int row) {
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    const kit::IndexPath indexPath = kit::IndexPath::forRow(row, section);
    if (ORVMenuDataSource::isIndexPathMenuItem(indexPath)) {
        delegate->menuViewControllerDidPressMenuItem(*this,
                                                     ORVMenuDataSource::menuItemForIndexPath(indexPath));
    } else {
        delegate->menuViewControllerDidPressSubMenuItem(
            *this, ORVMenuDataSource::subMenuItemForIndexPath(indexPath));
    }
}

void ORVMenuViewController::didTouchSignInOrSignUpButton(double touchX) {
    const auto delegate = m_delegate.lock();
    if (!delegate) {
        return;
    }
    if (touchX > m_signInOrRegisterButton->width() / 2.0) {
        delegate->menuViewControllerDidPressSignUp(*this);
    } else {
        delegate->menuViewControllerDidPressSignIn(*this);
    }
}

void ORVMenuViewController::didTouchSignedInAsUserButton() {
    if (const auto delegate = m_delegate.lock()) {
        delegate->menuViewControllerDidPressUserInfo(*this);
    }
}
