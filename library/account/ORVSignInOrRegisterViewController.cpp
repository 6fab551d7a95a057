/*
 * Hosts the sign-in page and the registration page side by side in a paging scroll view under a
 * two-button toggle, with m_startAtRegister choosing which page sits first. The pages report
 * through ORVSignInOrRegisterDelegate: a page entering its full form hides the toggle and locks
 * swiping, and the close button collapses it again before it would close anything. Facebook and
 * Google sign-in go through managers made on first use, which may push screens to finish the
 * account. Every success funnels into accountReached, which either saves the prepared payment
 * token or shows a success card whose timer closes the whole flow. Outlets come from the loaded
 * layout in viewDidLoad, and each later step skips an outlet that is null.
 */
#include "account/ORVSignInOrRegisterViewController.h"

#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVFacebookSignInManager.h"
#include "account/ORVGoogleSignInManager.h"
#include "account/ORVSignInViewController.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVMigratePushSettingsToRemoteHelper.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/FlowDismissal.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/text/FirstResponder.h"

#include "artwork/icons/ORVBrandColor.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/foundation/Error.h"
#include "kit/ui/Screen.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/ScrollView.h"

#include <QEvent>
#include <QLayout>
#include <limits>

namespace {

/// A token of this kind is an online-wallet account; any other kind a card.
constexpr unsigned kWalletTokenKind = 1;
/// The close timer's handle once the flow has closed.
constexpr kit::Scheduler::Handle kClosed = std::numeric_limits<kit::Scheduler::Handle>::max();

using ORVTexts::text;

} // namespace

std::shared_ptr<ORVNavigationViewController>
ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
    bool startAtRegister) {
    // An empty e-mail leaves the sign-in field alone, because viewDidLoad prefills only a
    // non-empty one.
    return viewControllerWrappedInNavigationControllerWithPrefilledEmail(QString(), startAtRegister);
}

std::shared_ptr<ORVNavigationViewController>
ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerWithPrefilledEmail(
    const QString& email, bool startAtRegister) {
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    screen->setPrefilledEmail(email);
    // The screen becomes the navigation controller's root, which
    // showCompleteSocialNetworkRegisterViewController needs in order to push its screens.
    return kit::makeShared<ORVNavigationViewController>(screen);
}

std::shared_ptr<ORVNavigationViewController> ORVSignInOrRegisterViewController::
    signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
        const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
        const QString& customBroadcastIdentifier, bool startAtRegister,
        bool shouldShowAddedPaymentViewController) {
    // initWithPaymentToken takes shouldShowAddedPaymentViewController before startAtRegister, the
    // reverse of this method's parameter order; both are bools, so a swapped pair still compiles.
    const auto screen =
        initWithPaymentToken(paymentToken, paymentMethodShouldBeDefault, delegate, customBroadcastIdentifier,
                             shouldShowAddedPaymentViewController, startAtRegister);
    return kit::makeShared<ORVNavigationViewController>(screen);
}

std::shared_ptr<ORVSignInOrRegisterViewController> ORVSignInOrRegisterViewController::initWithPaymentToken(
    const ORVPaymentToken& paymentToken, bool paymentMethodShouldBeDefault,
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, const QString& customBroadcastIdentifier,
    bool shouldShowAddedPaymentViewController, bool startAtRegister) {
    // Every field is set before the view loads, because viewDidLoad, localizeView and setupPages
    // read m_startAtRegister, m_paymentToken and m_customBroadcastIdentifier.
    const auto screen = ORVBaseViewController::viewController<ORVSignInOrRegisterViewController>();
    screen->setStartAtRegister(startAtRegister);
    screen->m_paymentToken = paymentToken;
    screen->m_paymentMethodShouldBeDefault = paymentMethodShouldBeDefault;
    screen->m_paymentMethodDelegate = delegate;
    screen->m_customBroadcastIdentifier = customBroadcastIdentifier;
    screen->m_shouldShowAddedPaymentViewController = shouldShowAddedPaymentViewController;
    return screen;
}

// The navigation view, when there is one, lets the success card and the sign-in managers cover the
// navigation bar as well; otherwise this screen's own view is used.
QWidget* ORVSignInOrRegisterViewController::hostView() {
    const auto navigation = navigationController();
    return navigation ? navigation->view() : view();
}

void ORVSignInOrRegisterViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    // Outlets must be bound first: every later step reads them and quietly does nothing for one
    // that is still null.
    bindLayout();
    localizeView();
    if (m_scrollViewContainerView) {
        m_scrollViewContainerView->setBackgroundPattern(
            ORVBackgroundImageHelper::backgroundImageForViewController(this));
    }
    setupConstraints();
    setupInformationLabel();
    // Creates both page controllers, which the prefills below need.
    setupPages();
    if (m_signInViewController && !m_prefilledEmail.isEmpty()) {
        m_signInViewController->setUserNameFieldText(m_prefilledEmail);
    }
    // A wallet token's e-mail fills both pages when it has at least three characters and an '@':
    // "a@b" qualifies, "ab" does not. This runs after the prefilled e-mail, so on the sign-in
    // field it wins.
    if (m_paymentToken && m_paymentToken->type() == kWalletTokenKind) {
        const QString email = m_paymentToken->email();
        if (email.size() >= 3 && email.contains(QLatin1Char('@'))) {
            m_registerViewController->setEmailTextFieldText(email);
            m_signInViewController->setUserNameFieldText(email);
        }
    }
    setLeftNavigationItemToDismiss();
    setupSuccessView();
    if (m_signInOrRegisterInformationLabel) {
        m_signInOrRegisterInformationLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    }
    if (m_successLabel) {
        // The layout gives its sizes in points, which the kit keeps as the font's pixel size.
        const QFont& layoutFont = m_successLabel->font();
        // QFont::pixelSize() is -1 for a font sized in points, so such a font falls back to
        // pointSizeF(); a layout size of 17 arrives as pixel size 17 and is used directly.
        m_successLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
                                                   layoutFont.pixelSize() > 0 ? layoutFont.pixelSize()
                                                                              : layoutFont.pointSizeF()));
    }
    // Places the pages once now; later size changes reach layoutPages through eventFilter.
    layoutPages();
}

void ORVSignInOrRegisterViewController::bindLayout() {
    if (kit::LoadedLayout* loaded = layout()) {
        // Pairs each layout name with the member outlet that all later setup reads.
        loaded->bindOutlets({{"segmentedControlView", m_segmentedControlView},
                             {"switchToFirstViewButton", m_switchToFirstViewButton},
                             {"switchToSecondViewButton", m_switchToSecondViewButton},
                             {"scrollView", m_scrollView},
                             {"scrollViewContainerView", m_scrollViewContainerView},
                             {"firstContainerView", m_firstContainerView},
                             {"secondContainerView", m_secondContainerView},
                             {"informationView", m_informationView},
                             {"buttonsTopView", m_buttonsTopView},
                             {"signInOrRegisterInformationLabel", m_signInOrRegisterInformationLabel},
                             {"signInButtonLeftConstraint", m_signInButtonLeftConstraint},
                             {"registerButtonRightConstraint", m_registerButtonRightConstraint},
                             {"infoLabelLeftConstraint", m_infoLabelLeftConstraint},
                             {"infoLabelRightConstraint", m_infoLabelRightConstraint},
                             {"spaceBetweenSignInAndTopConstraint", m_spaceBetweenSignInAndTopConstraint},
                             {"spaceBetweenTitleLabelAndSignInButtonConstraint",
                              m_spaceBetweenTitleLabelAndSignInButtonConstraint},
                             {"spaceBetweenTitleAndTopConstraint", m_spaceBetweenTitleAndTopConstraint},
                             {"successContainerView", m_successContainerView},
                             {"successModalView", m_successModalView},
                             {"successImageView", m_successImageView},
                             {"successLabel", m_successLabel}});
    }
    // The lambdas read the button member when touched; a missing button simply gets no connection.
    if (m_switchToFirstViewButton) {
        connect(m_switchToFirstViewButton, &kit::Control::touchUpInside, this,
                [this] { switchToFirstLayoutTouched(m_switchToFirstViewButton); });
    }
    if (m_switchToSecondViewButton) {
        connect(m_switchToSecondViewButton, &kit::Control::touchUpInside, this,
                [this] { switchToSecondLayoutTouched(m_switchToSecondViewButton); });
    }
    if (m_segmentedControlView) {
        // Keeps the toggle bar drawn above the scroll view that is filled with the pages below.
        m_segmentedControlView->raise();
    }
    if (m_scrollView) {
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setBounces(false);
        m_scrollView->setBackgroundColor(Qt::transparent);
        // An aliasing pointer that shares the screen's own ownership instead of starting a second
        // control block; shared_from_this requires the screen to be held by a shared_ptr already,
        // as the viewController factory returns it.
        const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
        m_scrollView->setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(self, this));
        // Both page slots move into the scroll view at their layout geometry; layoutPages then
        // puts them side by side.
        for (kit::View* slot : {m_firstContainerView.data(), m_secondContainerView.data()}) {
            if (slot) {
                slot->setBackgroundColor(Qt::transparent);
                m_scrollView->addSubview(slot, QRectF(slot->geometry()));
            }
        }
        // Lets eventFilter see the scroll view's resizes.
        m_scrollView->installEventFilter(this);
    }
}

void ORVSignInOrRegisterViewController::localizeView() {
    const QString signIn = text("sign_in").toUpper();
    const QString signUp = text("sign_up").toUpper();
    if (m_switchToFirstViewButton) {
        // The first button names whichever page sits first: the registration page when
        // m_startAtRegister is set.
        m_switchToFirstViewButton->setTitle(m_startAtRegister ? signUp : signIn);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setTitle(m_startAtRegister ? signIn : signUp);
    }
    if (m_signInOrRegisterInformationLabel && shouldShowInformationLabel()) {
        // A wallet token picks the create_account_description_paypal text; any other kind picks
        // the card text.
        m_signInOrRegisterInformationLabel->setText(text(m_paymentToken->type() == kWalletTokenKind
                                                             ? "create_account_description_paypal"
                                                             : "create_account_description_card"));
    }
}

void ORVSignInOrRegisterViewController::setupConstraints() {
    const int padding = ORVAppUtil::cardPaddingForDevice();
    for (kit::LayoutConstraint* constraint :
         {m_signInButtonLeftConstraint.data(), m_registerButtonRightConstraint.data(),
          m_infoLabelLeftConstraint.data(), m_infoLabelRightConstraint.data()}) {
        if (constraint) {
            constraint->setConstant(padding);
        }
    }
    const bool phone = kit::Screen::mainScreen().isPhone();
    const qint64 height = ORVAppUtil::screenHeight();
    if (m_spaceBetweenSignInAndTopConstraint) {
        // Phones shorter than 568 get 16; every other case gets 72. A phone with height 480 gets
        // 16, one with 568 gets 72.
        m_spaceBetweenSignInAndTopConstraint->setConstant(phone && height < 568 ? 16 : 72);
    }
    std::optional<int> titleSpace;
    // Only phones of exactly 568 (32) or of 667 or 736 (48) change the title spacing; every other
    // height keeps the layout's values.
    if (phone && height == 568) {
        titleSpace = 32;
    } else if (phone && (height == 667 || height == 736)) {
        titleSpace = 48;
    }
    if (titleSpace) {
        for (kit::LayoutConstraint* constraint : {m_spaceBetweenTitleLabelAndSignInButtonConstraint.data(),
                                                  m_spaceBetweenTitleAndTopConstraint.data()}) {
            if (constraint) {
                constraint->setConstant(*titleSpace);
            }
        }
    }
}

void ORVSignInOrRegisterViewController::setupInformationLabel() {
    // With a prepared payment method the label says why an account is needed, and the toggle
    // stands below it; without one the toggle keeps its own distance from the top.
    if (shouldShowInformationLabel()) {
        if (m_signInOrRegisterInformationLabel) {
            m_signInOrRegisterInformationLabel->setTextColor(
                ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
        }
        if (m_buttonsTopView) {
            m_buttonsTopView->hide();
        }
    } else {
        if (m_signInOrRegisterInformationLabel) {
            m_signInOrRegisterInformationLabel->hide();
        }
        if (m_informationView) {
            m_informationView->hide();
        }
    }
}

void ORVSignInOrRegisterViewController::setupPages() {
    const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
    // The pages take this as a weak_ptr, so they never keep the screen alive.
    const std::shared_ptr<ORVSignInOrRegisterDelegate> container(self, this);
    m_signInViewController = ORVBaseViewController::viewController<ORVSignInViewController>();
    m_registerViewController = ORVBaseViewController::viewController<ORVCreateUserViewController>();
    m_signInViewController->setSignInOrRegisterDelegate(container);
    m_signInViewController->setCustomBroadcastIdentifier(m_customBroadcastIdentifier);
    m_registerViewController->setSignInOrRegisterDelegate(container);
    m_registerViewController->setCustomBroadcastIdentifier(m_customBroadcastIdentifier);
    addChildViewController(m_signInViewController);
    addChildViewController(m_registerViewController);
    // The first slot gets the registration page when m_startAtRegister is set, and the sign-in
    // page otherwise; the second slot gets the other one.
    const std::shared_ptr<kit::ViewController> first =
        m_startAtRegister ? std::shared_ptr<kit::ViewController>(m_registerViewController)
                          : std::shared_ptr<kit::ViewController>(m_signInViewController);
    const std::shared_ptr<kit::ViewController> second =
        m_startAtRegister ? std::shared_ptr<kit::ViewController>(m_signInViewController)
                          : std::shared_ptr<kit::ViewController>(m_registerViewController);
    // A slot without a layout leaves its page's view unplaced.
    if (m_firstContainerView && m_firstContainerView->layout()) {
        m_firstContainerView->layout()->addWidget(first->view());
    }
    if (m_secondContainerView && m_secondContainerView->layout()) {
        m_secondContainerView->layout()->addWidget(second->view());
    }
    // Selects the first button and scrolls to offset 0; when that button is already selected,
    // nothing happens.
    changeToFirstLayout();
}

// Measures the bar's layout at the current view width, using height-for-width when the layout
// supports it and its size hint otherwise; it returns 0 when there is no bar or no layout.
int ORVSignInOrRegisterViewController::toggleBarHeight() {
    if (!m_segmentedControlView || !m_segmentedControlView->layout()) {
        return 0;
    }
    QLayout* bar = m_segmentedControlView->layout();
    const int width = view()->width();
    return bar->hasHeightForWidth() ? bar->totalHeightForWidth(width) : bar->totalSizeHint().height();
}

void ORVSignInOrRegisterViewController::layoutPages() {
    if (!m_scrollView) {
        return;
    }
    // The first page sits at x 0 and the second at x width; a 375-wide scroll view gets a 750-wide
    // content area.
    const qreal width = m_scrollView->width();
    const qreal height = m_scrollView->height();
    if (m_firstContainerView) {
        m_scrollView->setSubviewFrame(m_firstContainerView, QRectF(0, 0, width, height));
    }
    if (m_secondContainerView) {
        m_scrollView->setSubviewFrame(m_secondContainerView, QRectF(width, 0, width, height));
    }
    m_scrollView->setContentSize(QSizeF(2 * width, height));
    // Keeps the visible page across a resize: the offset is one width when the second button is
    // selected.
    const bool second = m_switchToSecondViewButton && m_switchToSecondViewButton->isSelected();
    m_scrollView->setContentOffset(QPointF(second ? width : 0, 0));
    const int bar = toggleBarHeight();
    if (m_segmentedControlView) {
        m_segmentedControlView->setGeometry(0, 0, view()->width(), bar);
        m_segmentedControlView->raise();
    }
    // While a page shows its full form, the tables keep the card padding set by hideToggleView.
    if (!m_isHidingToggleView) {
        for (kit::LayoutConstraint* top :
             {m_signInViewController ? m_signInViewController->tableViewTopConstraint() : nullptr,
              m_registerViewController ? m_registerViewController->tableViewTopConstraint() : nullptr}) {
            if (top) {
                // bar + 16 matches the value showToggleView animates to.
                top->setConstant(bar + 16);
            }
        }
    }
}

bool ORVSignInOrRegisterViewController::eventFilter(QObject* watched, QEvent* event) {
    // Every event still goes on to the base filter; only the scroll view's resizes also re-lay the
    // pages.
    if (event->type() == QEvent::Resize && watched == m_scrollView) {
        layoutPages();
    }
    return ORVBaseViewController::eventFilter(watched, event);
}

// ---- the toggle ----

ORVButtonWithUnderline* ORVSignInOrRegisterViewController::switchToFirstViewButton() const {
    return m_switchToFirstViewButton;
}

ORVButtonWithUnderline* ORVSignInOrRegisterViewController::switchToSecondViewButton() const {
    return m_switchToSecondViewButton;
}

kit::ScrollView* ORVSignInOrRegisterViewController::scrollView() const {
    return m_scrollView;
}

kit::View* ORVSignInOrRegisterViewController::firstContainerView() const {
    return m_firstContainerView;
}

kit::View* ORVSignInOrRegisterViewController::secondContainerView() const {
    return m_secondContainerView;
}

kit::View* ORVSignInOrRegisterViewController::segmentedControlView() const {
    return m_segmentedControlView;
}

kit::Label* ORVSignInOrRegisterViewController::signInOrRegisterInformationLabel() const {
    return m_signInOrRegisterInformationLabel;
}

void ORVSignInOrRegisterViewController::switchToFirstLayoutTouched(QObject*) {
    changeToFirstLayout();
}

void ORVSignInOrRegisterViewController::switchToSecondLayoutTouched(QObject*) {
    changeToSecondLayout();
}

// The sign-in page is in the second slot when the registration page sits first.
void ORVSignInOrRegisterViewController::changeToSignInLayout() {
    if (m_startAtRegister) {
        changeToSecondLayout();
    } else {
        changeToFirstLayout();
    }
}

// The registration page is in the first slot when m_startAtRegister is set.
void ORVSignInOrRegisterViewController::changeToRegisterLayout() {
    if (m_startAtRegister) {
        changeToFirstLayout();
    } else {
        changeToSecondLayout();
    }
}

void ORVSignInOrRegisterViewController::changeToFirstLayout() {
    // Returning early when the page already shows makes a repeated touch do nothing.
    if (m_switchToFirstViewButton && m_switchToFirstViewButton->isSelected()) {
        return;
    }
    setFirstButtonSelected();
    if (m_scrollView) {
        m_scrollView->setContentOffset(QPointF(0, 0), true);
    }
}

void ORVSignInOrRegisterViewController::changeToSecondLayout() {
    if (m_switchToSecondViewButton && m_switchToSecondViewButton->isSelected()) {
        return;
    }
    setSecondButtonSelected();
    if (m_scrollView) {
        // The second page begins one scroll-view width to the right, as layoutPages placed it.
        m_scrollView->setContentOffset(QPointF(m_scrollView->width(), 0), true);
    }
}

void ORVSignInOrRegisterViewController::setFirstButtonSelected() {
    if (m_switchToFirstViewButton) {
        m_switchToFirstViewButton->setSelected(true);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setSelected(false);
    }
}

void ORVSignInOrRegisterViewController::setSecondButtonSelected() {
    if (m_switchToFirstViewButton) {
        m_switchToFirstViewButton->setSelected(false);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setSelected(true);
    }
}

void ORVSignInOrRegisterViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    // Only this screen's own scroll view matters. After a swipe settles, an offset under one page
    // width means the first page: with width 375, an offset of 374 selects the first button and
    // 375 selects the second.
    if (&scrollView != m_scrollView) {
        return;
    }
    if (scrollView.contentOffset().x() < scrollView.width()) {
        setFirstButtonSelected();
    } else {
        setSecondButtonSelected();
    }
}

void ORVSignInOrRegisterViewController::animateToggle(qreal alpha, qreal tableTop) {
    std::vector<kit::AnimatedChange> changes;
    // A hidden label is left out. Both buttons and both tables' top constraints change together in
    // one animation lasting ToggleAnimationSeconds.
    if (m_signInOrRegisterInformationLabel && !m_signInOrRegisterInformationLabel->isHidden()) {
        changes.push_back(kit::AnimatedChange::alpha(m_signInOrRegisterInformationLabel, alpha));
    }
    for (QWidget* button : {static_cast<QWidget*>(m_switchToFirstViewButton.data()),
                            static_cast<QWidget*>(m_switchToSecondViewButton.data())}) {
        if (button) {
            changes.push_back(kit::AnimatedChange::alpha(button, alpha));
        }
    }
    for (kit::LayoutConstraint* top :
         {m_signInViewController ? m_signInViewController->tableViewTopConstraint() : nullptr,
          m_registerViewController ? m_registerViewController->tableViewTopConstraint() : nullptr}) {
        if (top) {
            changes.push_back(kit::AnimatedChange::constant(top, tableTop));
        }
    }
    kit::AnimationOptions options;
    options.duration = ToggleAnimationSeconds;
    kit::Animator::shared().animate(options, std::move(changes));
}

void ORVSignInOrRegisterViewController::closeButtonTouched(QObject* sender) {
    // While a page shows its full form, close collapses both pages and restores the toggle instead
    // of closing the screen.
    if (m_isHidingToggleView) {
        if (m_signInViewController) {
            m_signInViewController->compactViewMode();
        }
        if (m_registerViewController) {
            m_registerViewController->compactViewMode({});
        }
        showToggleView();
        kit::FirstResponder::endEditing(view(), false);
        return;
    }
    ORVBaseViewController::closeButtonTouched(sender);
}

// ---- the pages ----

void ORVSignInOrRegisterViewController::changeToSignInViewAndPrefillEmail(const QString& email) {
    // The sending page has already collapsed, so the toggle comes back before the other page is
    // brought into view.
    showToggleView();
    if (m_signInViewController) {
        m_signInViewController->setUserNameFieldText(email);
    }
    changeToSignInLayout();
}

void ORVSignInOrRegisterViewController::changeToRegisterViewAndPrefillEmail(const QString& email) {
    showToggleView();
    if (m_registerViewController) {
        m_registerViewController->setEmailTextFieldText(email, true);
    }
    changeToRegisterLayout();
}

// Re-enables swiping, lets the bar take clicks, restores the dismiss item, and fades the toggle in
// while the tables move down to the bar's height plus 16.
void ORVSignInOrRegisterViewController::showToggleView() {
    if (m_scrollView) {
        m_scrollView->setScrollEnabled(true);
    }
    m_isHidingToggleView = false;
    setToggleBarTakesClicks(true);
    setLeftNavigationItemToDismiss();
    animateToggle(1, toggleBarHeight() + 16);
}

// Locks the pages in place, lets clicks pass through the bar, switches to the back item, and fades
// the toggle out while the tables move up to the card padding.
void ORVSignInOrRegisterViewController::hideToggleView() {
    if (m_scrollView) {
        m_scrollView->setScrollEnabled(false);
    }
    m_isHidingToggleView = true;
    setToggleBarTakesClicks(false);
    setLeftNavigationItemToBack();
    animateToggle(0, ORVAppUtil::cardPaddingForDevice());
}

void ORVSignInOrRegisterViewController::setToggleBarTakesClicks(bool takesClicks) {
    // The hidden bar still lies over the top of the pages: a click there belongs to the page.
    if (m_segmentedControlView) {
        m_segmentedControlView->setAttribute(Qt::WA_TransparentForMouseEvents, !takesClicks);
    }
}

void ORVSignInOrRegisterViewController::facebookButtonTouched() {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Clicked Facebook Button"), QString(),
                                                    QString(), std::nullopt);
    // The manager is made on first touch and reused afterwards; it reports to this screen through
    // an aliasing pointer and uses hostView() for what it shows.
    if (!m_facebookSignInManager) {
        const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
        m_facebookSignInManager = ORVFacebookSignInManager::facebookSignInManagerWithDelegate(
            std::shared_ptr<ORVSocialSignInManagerDelegate>(self, this), hostView());
    }
    m_facebookSignInManager->signInWithSocialNetwork();
}

void ORVSignInOrRegisterViewController::googleButtonTouched() {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Clicked Google Button"), QString(),
                                                    QString(), std::nullopt);
    // Made once and reused, as for Facebook.
    if (!m_googleSignInManager) {
        const auto self = std::static_pointer_cast<ORVSignInOrRegisterViewController>(shared_from_this());
        m_googleSignInManager = ORVGoogleSignInManager::googleSignInManagerWithDelegate(
            std::shared_ptr<ORVSocialSignInManagerDelegate>(self, this), hostView());
    }
    m_googleSignInManager->signInWithSocialNetwork();
}

void ORVSignInOrRegisterViewController::registrationWasSuccessful() {
    // Unlike signInWasSuccessful, this does not migrate push settings.
    accountReached();
}

void ORVSignInOrRegisterViewController::signInWasSuccessful() {
    // Push settings migrate even when accountReached ignores a repeated success.
    m_didSignIn = true;
    accountReached();
    ORVMigratePushSettingsToRemoteHelper::sendSettingsForCurrentUserToRemoteIfExists();
}

void ORVSignInOrRegisterViewController::accountReached() {
    // Runs once per screen: a second success, such as a social sign-in reported after a form
    // sign-in, is ignored.
    if (m_finished) {
        return;
    }
    m_finished = true;
    // The payment delegate hears of the user change before the token is saved; the success card
    // shows only when there is no token to save.
    if (const auto watcher = paymentMethodDelegate()) {
        watcher->didChangeUser();
    }
    if (m_paymentToken) {
        registerPaymentMethod();
    } else {
        showSuccessView();
    }
}

// ---- the prepared payment method ----

void ORVSignInOrRegisterViewController::registerPaymentMethod() {
    if (!m_paymentToken) {
        return;
    }
    // The save step is built once and reused, so a later call runs save() again on the same step.
    // It gets this screen in two roles, plus the token, the default flag, the delegate, the
    // broadcast identifier and the added-screen flag.
    if (!m_paymentMethodSaveStep) {
        m_paymentMethodSaveStep = new ORVPaymentMethodSaveStep(
            *this, *this,
            {*m_paymentToken, m_paymentMethodShouldBeDefault, m_paymentMethodDelegate,
             m_customBroadcastIdentifier, m_shouldShowAddedPaymentViewController});
    }
    m_paymentMethodSaveStep->save();
}

// ---- the success card ----

void ORVSignInOrRegisterViewController::setupSuccessView() {
    // Prepares the card; its callback closes the flow through closeView.
    ORVSuccessOverlay::setup(m_successContainerView, m_successModalView, m_successImageView, this,
                             [this] { closeView(); });
    if (m_successLabel) {
        m_successLabel->setText(text("signed_in"));
    }
}

void ORVSignInOrRegisterViewController::showSuccessView() {
    // Announces the sign-in, ends editing, and presents the card. When the presentation's callback
    // runs, it starts the close timer.
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVSignOutController::UserSignedInOrOutNotification);
    kit::FirstResponder::endEditing(view(), true);
    // Over the navigation view, so that it covers the bar and any screen pushed over the pages.
    ORVSuccessOverlay::present(m_successContainerView, m_successModalView, hostView(), this, [this] {
        // After the flow has closed, no timer is started, so none can fire after dismissal.
        if (m_dismissViewTimer == kClosed) {
            return;
        }
        m_dismissViewTimer =
            kit::Scheduler::shared().after(SuccessCloseSeconds, this, [this] { closeView(); });
    });
}

void ORVSignInOrRegisterViewController::closeView() {
    // kClosed marks the flow as closed, so the timer and the card's callback together can dismiss
    // only once. Any pending timer is cancelled before the dismissal.
    if (m_dismissViewTimer == kClosed) {
        return;
    }
    kit::Scheduler::shared().cancel(m_dismissViewTimer);
    m_dismissViewTimer = kClosed;
    dismissSelfAndPresentingViewController();
}

void ORVSignInOrRegisterViewController::dismissSelfAndPresentingViewController() {
    // Dismisses the whole presented flow with animation, not just this screen.
    kit::dismissWholeFlow(*this, true);
}

// ---- social sign-in ----

void ORVSignInOrRegisterViewController::showCompleteSocialNetworkRegisterViewController(
    const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo,
    const std::shared_ptr<ORVSocialNetworkManager>& socialNetworkManager) {
    const auto navigation = navigationController();
    // Without a navigation controller or user info, nothing is shown.
    if (!navigation || !userInfo) {
        return;
    }
    // An e-mail collision gets the collision screen; otherwise the form screen finishes the
    // registration, with an empty delegate.
    if (userInfo->emailCollision()) {
        navigation->pushViewController(
            ORVCompleteSocialNetworkEmailCollisionViewController::
                completeSocialNetworkEmailCollisionViewControllerWithSocialNetworkUserInfo(
                    userInfo, socialNetworkManager),
            true);
    } else {
        navigation->pushViewController(
            ORVCompleteSocialNetworkFormViewController::completeSocialNetworkFormViewControllerWithDelegate(
                {}, userInfo, socialNetworkManager),
            true);
    }
}

void ORVSignInOrRegisterViewController::socialSignInWasSuccessful() {
    // A social sign-in ends like a form sign-in, including the push settings migration.
    signInWasSuccessful();
}

void ORVSignInOrRegisterViewController::socialSignInPresentViewController(
    const std::shared_ptr<kit::ViewController>& viewController, bool animated,
    std::function<void()> completion) {
    // Presents from this screen on the manager's behalf, passing the completion on.
    presentViewController(viewController, animated, std::move(completion));
}

void ORVSignInOrRegisterViewController::socialSignInDismissViewController(bool animated,
                                                                          std::function<void()> completion) {
    // When nothing is presented, the completion is never called.
    if (presentedViewController()) {
        dismissViewController(animated, std::move(completion));
    }
}
