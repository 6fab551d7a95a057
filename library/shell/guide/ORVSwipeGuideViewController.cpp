/*
 * Runs a paged guide. A list of page objects is built: an optional card page, location and push
 * pages, pages supplied by the caller, and a closing page. These become views laid side by side in
 * a paging scroll view. Scroll callbacks fade the pages and arrows, move the dots and the parallax
 * background, and on settling log the page and ask for location or push once the user has swiped
 * past those pages. Every way of closing ends in a single report to the weak delegate. The
 * controller must be owned by a shared pointer before viewDidLoad, because it hands itself out as
 * the scroll and tap delegate.
 */
#include "shell/guide/ORVSwipeGuideViewController.h"

#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVSwipeGuideArrow.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/ORVOutsideLinks.h"
#include "core/ORVPushManager.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVLegalViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/guide/ORVLastSwipePage.h"
#include "shell/guide/ORVSwipeView.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"
#include "ui/constraints/ORVDeviceScreen.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/pickers/PageControl.h"
#include "kit/ui/scroll/ScrollView.h"

#include <QLayout>
#include <algorithm>
#include <cmath>

namespace {

// Layout names for the closing page, the card page with a button, and a plain page.
const QString kLastSwipeViewLayout = QStringLiteral("ORVLastSwipeView");
const QString kSwipeViewWithButtonLayout = QStringLiteral("ORVSwipeViewWithButton");
const QString kSwipeViewLayout = QStringLiteral("ORVSwipeView");
const QString kEnglish = QStringLiteral("en");
/// The alerts' one button: a literal, not a text key.
const QString kOkButton = QStringLiteral("OK");
// Analytics category for the guide's start and end events.
const QString kGuideEventCategory = QStringLiteral("Första Swipe-guiden");
/// The guide's start and end events carry the same text as action and label.
const QString kGuideStarted = QStringLiteral("Startad");
const QString kGuideEnded = QStringLiteral("Avslutad");
const QString kAddCardEventCategory = QStringLiteral("Swipeguide");
const QString kAddCardEventAction = QStringLiteral("add_braintree_guide");
// The largest size the arrow images are drawn at.
const QSizeF kArrowSize(9, 15);

using ORVTexts::text;

// Keeps a computed alpha within 0 to 1.
qreal clamped(qreal value) {
    return std::clamp(value, 0.0, 1.0);
}

using UIImage_OrvantaLibrary::imageOf;

// Only kit views have an alpha; any other widget is left as it is.
void setAlpha(QWidget* widget, qreal alpha) {
    if (auto* view = qobject_cast<kit::View*>(widget)) {
        view->setAlpha(alpha);
    }
}

} // namespace

// Builds the page list at once, so the skip flags and the caller's pages must be stored before the
// call.
ORVSwipeGuideViewController::ORVSwipeGuideViewController(
    QList<ORVSwipeObject> objects, bool skipIntroGuide, bool skipCreditCardGuide,
    const std::weak_ptr<ORVSwipeGuideViewControllerDelegate>& delegate)
    : m_customSwipeImages(std::move(objects)), m_delegate(delegate), m_skipIntroGuide(skipIntroGuide),
      m_skipCreditCardGuide(skipCreditCardGuide) {
    // Runs after the initialiser list, so m_customSwipeImages and both skip flags are already set.
    buildSwipeObjectArray();
}

ORVSwipeGuideViewController::ORVSwipeGuideViewController() = default;

// The notification center forgets the guide's observations when it is destroyed.
ORVSwipeGuideViewController::~ORVSwipeGuideViewController() {
    // Detaches from the scroll view, which may outlive this controller, so it does not call back
    // into a destroyed delegate.
    if (m_scrollView) {
        m_scrollView->setDelegate({});
    }
}

std::shared_ptr<ORVSwipeGuideViewController> ORVSwipeGuideViewController::viewController() {
    return kit::makeShared<ORVSwipeGuideViewController>();
}

// ---- the page list ----

void ORVSwipeGuideViewController::buildSwipeObjectArray() {
    // Page order: card page (unless skipped or card payments are off), then location and push
    // (unless the intro is skipped), then the caller's pages, then the closing page, which is
    // always last.
    m_swipeObjectArray.clear();
    if (!m_skipCreditCardGuide && ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        m_swipeObjectArray << makeCreditCardObject();
    }
    if (!m_skipIntroGuide) {
        m_swipeObjectArray << makeLocationObject() << makePushObject();
    }
    m_swipeObjectArray << m_customSwipeImages;
    m_swipeObjectArray << makeLastObject();
    // Records the locale the texts were built in, so viewWillAppear can rebuild them after a
    // language change.
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();
    // A fresh list needs fresh page views, so the next appearance rebuilds them.
    m_alreadyShown = false;
}

// Building this page also marks the payment guide as seen in user defaults and saves that at once.
ORVSwipeObject ORVSwipeGuideViewController::makeCreditCardObject() const {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
    defaults.synchronize();
    const QString image = ORVClientConfigManager::sharedManager().payPalPaymentsEnabled()
                              ? QStringLiteral("swipe_card")
                              : QStringLiteral("swipe_card_nopp");
    return ORVSwipeObject(text("swipe_guide_card_title"), text("swipe_guide_card"),
                          kit::Image::named(image, kit::Bundle::libraryBundle()),
                          ORVSwipeObject::RegisterCardObject, CardScreenName);
}

ORVSwipeObject ORVSwipeGuideViewController::makeLocationObject() const {
    return ORVSwipeObject(text("swipe_guide_map_title"), text("swipe_guide_map"),
                          languageImageNamed(QStringLiteral("swipe_map")),
                          ORVSwipeObject::RequestLocationObject, LocationScreenName);
}

ORVSwipeObject ORVSwipeGuideViewController::makePushObject() const {
    return ORVSwipeObject(text("swipe_guide_push_title"), text("swipe_guide_push"),
                          languageImageNamed(QStringLiteral("swipe_notis")),
                          ORVSwipeObject::RequestPushObject, PushScreenName);
}

ORVSwipeObject ORVSwipeGuideViewController::makeLastObject() const {
    // The closing page's body depends on whether fixed prices are on; it has no image.
    const bool fixedPrices = ORVClientConfigManager::sharedManager().fixedPriceIsEnabled();
    return ORVSwipeObject(text("swipe_guide_last_title"),
                          fixedPrices ? text("swipe_guide_last") : text("swipe_guide_last_metered"),
                          kit::Image(), LastScreenName);
}

// Tries name_<current locale> and then name_en, each first in the main bundle and then in the
// library bundle. If none is found it falls back to the plain name in the library bundle. For
// swipe_map in English, the first hit among swipe_map_en (main), swipe_map_en (library) and
// swipe_map (library) is returned.
kit::Image ORVSwipeGuideViewController::languageImageNamed(const QString& name) {
    const kit::Bundle& library = kit::Bundle::libraryBundle();
    for (const QString& language : {ORVLocalization::sharedLocalization().currentLocale(), kEnglish}) {
        const QString localized = QStringLiteral("%1_%2").arg(name, language);
        for (const kit::Image& image :
             {kit::Image::named(localized), kit::Image::named(localized, library)}) {
            if (!image.isNull()) {
                return image;
            }
        }
    }
    return kit::Image::named(name, library);
}

// ---- loading and appearing ----

void ORVSwipeGuideViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(ScreenName);
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    // Without a brand delegate, text and icons fall back to white.
    m_textColor = brand ? brand->readableAgainstBackgroundColor() : QColor(Qt::white);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("scrollView"), m_scrollView),
                             kit::Outlet(QStringLiteral("parallaxView"), m_parallaxView),
                             kit::Outlet(QStringLiteral("pageControl"), m_pageControl),
                             kit::Outlet(QStringLiteral("backArrow"), m_backArrow),
                             kit::Outlet(QStringLiteral("forwardArrow"), m_forwardArrow),
                             kit::Outlet(QStringLiteral("closeGuide"), m_closeGuide)});
    }
    // On return to the foreground, location updates are restarted.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::WillEnterForegroundNotification,
        [this](const kit::Notification&) { startLocationUpdates(); });
    // A route to an order closes every presented screen, this one included.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, DismissAllViewControllersNotification, [this](const kit::Notification&) {
            // Deferred with zero delay, so the check sees the presentation state after the current
            // dismissal work has run.
            kit::Scheduler::shared().after(0, this, [this] { checkWhetherDismissed(); });
        });
    // Read once here; on a first launch, requestPushNotifications never shows its alert.
    m_firstTime = kit::UserDefaults::standardUserDefaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey);
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kGuideEventCategory, kGuideStarted, kGuideStarted,
                                                    std::nullopt);

    // The screen is the phone's screen: the pages are as wide as it.
    view()->resize(static_cast<int>(ORVAppUtil::screenWidth()), static_cast<int>(ORVAppUtil::screenHeight()));
    // Sizes the root view to the screen and activates its layout, so the scroll view has its width
    // before the pages are laid out by that width.
    if (QLayout* fill = view()->layout()) {
        fill->activate();
    }
    // The arrows are set up only when both outlets are bound.
    if (m_backArrow && m_forwardArrow) {
        m_backArrow->setImage(imageOf(ORVSwipeGuideArrow::imageWithMaxSize(kArrowSize, false, m_textColor)),
                              kit::Control::Normal);
        m_forwardArrow->setImage(imageOf(ORVSwipeGuideArrow::imageWithMaxSize(kArrowSize, true, m_textColor)),
                                 kit::Control::Normal);
        connect(m_backArrow, &kit::Control::touchUpInside, this, [this] { goToPreviousPage(); });
        connect(m_forwardArrow, &kit::Control::touchUpInside, this, [this] { goToNextPage(); });
    }
    if (m_closeGuide) {
        m_closeGuide->setImage(imageOf(ORVNavigationItemClose::imageWithColor(m_textColor)),
                               kit::Control::Normal);
        m_closeGuide->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::Center);
        connect(m_closeGuide, &kit::Control::touchUpInside, this, [this] { endGuide(); });
    }
    if (m_parallaxView) {
        const kit::Image background = ORVBackgroundImageHelper::backgroundImageForViewController(this);
        m_parallaxView->setBackgroundPattern(background);
        QRect frame = m_parallaxView->geometry();
        // The parallax strip is as wide as the background image, or as the view when there is
        // none. It is always as tall as the view.
        frame.setWidth(background.isNull() ? view()->width() : qRound(background.size().width()));
        frame.setHeight(view()->height());
        m_parallaxView->setGeometry(frame);
    }
    if (m_scrollView) {
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setBackgroundColor(Qt::transparent);
        // Aliasing pointer: it shares ownership with this controller but points at its scroll
        // delegate base. shared_from_this requires a shared owner.
        auto self = std::static_pointer_cast<ORVSwipeGuideViewController>(shared_from_this());
        m_scrollView->setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(self, this));
    }
    if (m_pageControl) {
        QColor dots = m_textColor;
        // Inactive dots use the text colour at 30% opacity; the current dot uses the brand's
        // button colour.
        dots.setAlphaF(0.3f);
        m_pageControl->setPageIndicatorTintColor(dots);
        m_pageControl->setCurrentPageIndicatorTintColor(brand ? brand->primaryButtonColor()
                                                              : QColor(Qt::white));
    }
}

void ORVSwipeGuideViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // After a language change the list is rebuilt, which clears m_alreadyShown and forces the
    // views below to be rebuilt too.
    if (ORVLocalization::sharedLocalization().currentLocale() != m_lastKnownLocale) {
        buildSwipeObjectArray();
    }
    // Coming back from a presented screen keeps the existing pages and scroll position.
    if (m_alreadyShown) {
        return;
    }
    buildSwipeViews();
    if (m_scrollView) {
        // A fresh set of pages starts at the first page; running the scroll effects then sets the
        // arrows, alphas and dots for offset 0.
        m_scrollView->setContentOffset(QPointF(0, 0));
    }
    m_alreadyShown = true;
    runScrollEffects();
}

void ORVSwipeGuideViewController::viewDidDisappear(bool animated) {
    // A presented screen leaves this controller with its presenter, so the deferred check reports
    // a dismissal only when it was really closed.
    ORVBaseViewController::viewDidDisappear(animated);
    // Covered by a screen it presents, the guide stays; otherwise it was closed.
    kit::Scheduler::shared().after(0, this, [this] { checkWhetherDismissed(); });
}

// ---- the page views ----

void ORVSwipeGuideViewController::buildSwipeViews() {
    if (!m_scrollView) {
        return;
    }
    // Old pages are hidden at once because deleteLater removes them only later. Without hiding,
    // the stale pages would show under the new ones until then.
    for (QObject* child : m_scrollView->contentView()->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widget->hide();
            widget->deleteLater();
        }
    }
    m_swipeViewArray.clear();
    for (const ORVSwipeObject& object : std::as_const(m_swipeObjectArray)) {
        std::unique_ptr<ORVSwipeView> page = makeSwipeView(object);
        // A page whose layout fails to load is skipped, so the view list can be shorter than the
        // object list.
        if (!page) {
            continue;
        }
        // The scroll view's content now holds the page widget; the array keeps only a raw pointer.
        ORVSwipeView* view = page.release();
        m_scrollView->addSubview(view, QRectF(view->geometry()));
        view->show();
        m_swipeViewArray << view;
    }
    layoutSwipeViews();
    if (m_pageControl) {
        // The dot count follows the object list, not the number of views built.
        m_pageControl->setNumberOfPages(static_cast<int>(m_swipeObjectArray.size()));
        m_pageControl->setCurrentPage(0);
    }
}

std::unique_ptr<ORVSwipeView> ORVSwipeGuideViewController::makeSwipeView(const ORVSwipeObject& object) {
    // Detects the last page by address, so the object must be an element of m_swipeObjectArray
    // itself, not a copy.
    const bool last = &object == &m_swipeObjectArray.last();
    const bool card = object.actionKey() == ORVSwipeObject::RegisterCardObject;
    std::unique_ptr<ORVSwipeView> view;
    if (last) {
        view = ORVSwipeView::loadFromLayout<ORVLastSwipePage>(kLastSwipeViewLayout);
    } else {
        view =
            ORVSwipeView::loadFromLayout<ORVSwipeView>(card ? kSwipeViewWithButtonLayout : kSwipeViewLayout);
    }
    if (!view) {
        return nullptr;
    }
    // Only the card layout has a button; it opens the card editor.
    if (card && view->button()) {
        connect(view->button(), &kit::Control::touchUpInside, this,
                [this] { didTouchAddCreditCardButton(); });
    }
    if (last) {
        setupLastPage(*view);
    }
    setupLabelsForView(*view, object);
    return view;
}

void ORVSwipeGuideViewController::setupLastPage(ORVSwipeView& view) {
    auto* page = qobject_cast<ORVLastSwipePage*>(&view);
    // If the layout lacks any of the four buttons, the page is left unconfigured.
    if (!page || !page->endGuideButton() || !page->userAgreementButton() || !page->mailButton() ||
        !page->callButton()) {
        return;
    }
    const ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    page->endGuideButton()->setTitle(text("swipe_guide_button_title"), kit::Control::Normal);
    page->userAgreementButton()->setTitle(text("user_agreement"));
    page->mailButton()->setTitle(config.contactEmail());
    page->callButton()->setTitle(config.contactPhone());
    for (ORVTextOnBackgroundButton* button :
         {page->userAgreementButton(), page->mailButton(), page->callButton()}) {
        button->setTitleColor(m_textColor, kit::Control::Normal);
    }
    // Only an address that can be written to and a number that can be dialled are offered.
    page->mailButton()->setVisible(hasValidContactEmail());
    // The call button is also hidden when ORVAppUtil::isOrvantaApp() is true.
    page->callButton()->setVisible(hasValidContactPhone() && !ORVAppUtil::isOrvantaApp());
    connect(page->endGuideButton(), &kit::Control::touchUpInside, this, [this] { endGuide(); });
    connect(page->userAgreementButton(), &kit::Control::touchUpInside, this,
            [this] { didPressLegalButton(); });
    connect(page->mailButton(), &kit::Control::touchUpInside, this, [this] { didPressMailButton(); });
    connect(page->callButton(), &kit::Control::touchUpInside, this, [this] { didPressCallButton(); });
}

void ORVSwipeGuideViewController::setupLabelsForView(ORVSwipeView& view, const ORVSwipeObject& object) {
    view.textAboveImage()->setText(object.header());
    view.textAboveImage()->setTextColor(m_textColor);
    view.textBelowImage()->setText(object.body());
    view.textBelowImage()->setTextColor(m_textColor);
    view.imageView()->setImage(object.image());
    // The image view is sized to the image's own size through its width and height constraints.
    view.imageHeightConstraint()->setConstant(object.image().size().height());
    view.imageWidthConstraint()->setConstant(object.image().size().width());
    // Only pages with an image get a tap that moves to the next page; the recognizer delegate
    // keeps taps on controls away from it.
    if (!object.image().isNull()) {
        auto* tap = new kit::TapGestureRecognizer(
            this, [this](kit::GestureRecognizer& recognizer) { checkIfImageTapped(recognizer); });
        auto self = std::static_pointer_cast<ORVSwipeGuideViewController>(shared_from_this());
        tap->setDelegate(std::shared_ptr<kit::GestureRecognizerDelegate>(self, this));
        kit::GestureRecognizer::addGestureRecognizer(view.imageView(), tap);
    }
    if (object.actionKey() == ORVSwipeObject::RegisterCardObject && view.button()) {
        view.button()->setTitle(ORVClientConfigManager::sharedManager().payPalPaymentsEnabled()
                                    ? text("add_card_or_paypal")
                                    : text(ORVCrudCreditCardViewController::CardSubmitTitleKey),
                                kit::Control::Normal);
    }
    // Push pages use kPushImageSpacing above and below the image.
    if (object.actionKey() == ORVSwipeObject::RequestPushObject) {
        view.spaceBetweenTopTextAndImageConstraint()->setConstant(kPushImageSpacing);
        view.spaceBetweenBottomTextAndImageConstraint()->setConstant(kPushImageSpacing);
    }
}

qreal ORVSwipeGuideViewController::pageHeight() const {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    // Short phones get kShortPhoneExtraHeight added to the page height beyond the scroll view's
    // height.
    const bool shortPhone =
        ORVDeviceScreen::isPhone(profile) && ORVDeviceScreen::height(profile) < kShortPhoneHeight;
    return m_scrollView->height() + (shortPhone ? kShortPhoneExtraHeight : 0);
}

void ORVSwipeGuideViewController::layoutSwipeViews() {
    const qreal width = m_scrollView->width();
    const qreal height = pageHeight();
    for (int i = 0; i < m_swipeViewArray.size(); ++i) {
        ORVSwipeView* view = m_swipeViewArray.at(i);
        if (!view) {
            continue;
        }
        // Page i starts at i times the width; with a width of 375, page 2 sits at x 750 and keeps
        // its own y.
        m_scrollView->setSubviewFrame(view, QRectF(i * width, view->y(), width, height));
    }
    // Content width is one page width per object; its height is the scroll view's, even where
    // pages are taller.
    m_scrollView->setContentSize(QSizeF(width * m_swipeObjectArray.size(), m_scrollView->height()));
}

// ---- scrolling ----

int ORVSwipeGuideViewController::currentPage() const {
    // The page control is the one record of the current page, which runScrollEffects sets; without
    // it every page reads as 0.
    return m_pageControl ? m_pageControl->currentPage() : 0;
}

void ORVSwipeGuideViewController::scrollViewDidScroll(kit::ScrollView&) {
    runScrollEffects();
}

// Both an ended swipe and an ended animated scroll, as from the arrows or an image tap, settle on
// the page.
void ORVSwipeGuideViewController::scrollViewDidEndDecelerating(kit::ScrollView&) {
    settleOnPage();
}

void ORVSwipeGuideViewController::scrollViewDidEndScrollingAnimation(kit::ScrollView&) {
    settleOnPage();
}

void ORVSwipeGuideViewController::runScrollEffects() {
    // A zero width would divide by zero in the ratios below.
    if (!m_scrollView || m_scrollView->width() <= 0) {
        return;
    }
    const qreal width = m_scrollView->width();
    const qreal offset = m_scrollView->contentOffset().x();
    const int pages = static_cast<int>(m_swipeObjectArray.size());
    updateArrows(offset, width, pages);
    for (ORVSwipeView* view : std::as_const(m_swipeViewArray)) {
        if (view) {
            const qreal x = m_scrollView->subviewFrame(view).x();
            // A page fades with its distance from the offset. With width 320 and offset 160, the
            // pages at 0 and 320 are each half a page away, so both get 1 − 1.5 × 0.5 = 0.25.
            view->setAlpha(clamped(1 - 1.5 * std::abs((x - offset) / width)));
        }
    }
    if (m_pageControl) {
        // The dot changes halfway between pages. With width 320, offset 159 gives floor(−0.003) +
        // 1 = 0, and offset 160 gives floor(0) + 1 = 1.
        m_pageControl->setCurrentPage(static_cast<int>(std::floor((offset - width / 2) / width)) + 1);
    }
    if (m_parallaxView) {
        // When scrolling forward, u is positive and v is 0, so the strip sits at −0.04 × offset −
        // 40. Offset 640 gives −65.6, rounded to −66. On a bounce to offset −100, v is −0.8, so
        // the min picks 0.8, giving −39.2. The max stops the strip's right edge from entering the
        // view.
        const qreal u = 0.2 * offset;
        const qreal v = u > 0 ? 0 : std::trunc(u) * 0.04;
        const qreal candidate = std::min(-v, -0.04 * offset) - 40;
        QRect frame = m_parallaxView->geometry();
        frame.moveLeft(qRound(std::max(candidate, width - frame.width())));
        m_parallaxView->setGeometry(frame);
    }
}

void ORVSwipeGuideViewController::updateArrows(qreal offset, qreal width, int pages) {
    // The page is clamped to 0 … pages−1, and the fraction is how far the offset has moved into
    // the next page.
    const int page = std::clamp(static_cast<int>(std::floor(offset / width)), 0, std::max(pages - 1, 0));
    const qreal fraction = (offset - page * width) / width;
    qreal back = 1;
    qreal forward = 1;
    // On the first page the back arrow fades in as the user swipes forward.
    if (page == 0) {
        back = clamped(fraction);
    } else if (page == pages - 2) {
        forward = clamped(1 - fraction);
    } else if (page >= pages - 1) {
        forward = 0;
    }
    setAlpha(m_backArrow, back);
    setAlpha(m_forwardArrow, forward);
}

void ORVSwipeGuideViewController::settleOnPage() {
    const int page = currentPage();
    // Settling on the same page again sends nothing and repeats no request.
    if (page == m_lastPage) {
        return;
    }
    m_lastPage = page;
    const int count = static_cast<int>(m_swipeObjectArray.size());
    // An empty list has no page to log.
    if (count == 0) {
        return;
    }
    ORVGoogleAnalyticsHelper::sendScreenName(
        m_swipeObjectArray.at(std::min(page, count - 1)).analyticsScreenName(), false);
    // Uses the page just left, at index page−1 clamped to 0, so the request comes once the user
    // has swiped past the location or push page. On page 0 it is the first page's own action.
    const QString left = m_swipeObjectArray.at(std::clamp(page - 1, 0, count - 1)).actionKey();
    if (left == ORVSwipeObject::RequestLocationObject) {
        requestLocationServices();
    } else if (left == ORVSwipeObject::RequestPushObject) {
        requestPushNotifications();
    }
}

// ---- the two requests ----

void ORVSwipeGuideViewController::requestLocationServices() {
    // Marked as asked, so endGuide does not ask again.
    m_locationServicesShown = true;
    if (ORVLocationManager::isServiceEnabled() && !ORVLocationManager::sharedManager().locationDenied()) {
        startLocationUpdates();
    } else {
        showLocationServicesAlert();
    }
}

void ORVSwipeGuideViewController::startLocationUpdates() {
    ORVLocationManager& manager = ORVLocationManager::sharedManager();
    // Registers for updates only once, however often this runs; starting updates is repeated on
    // each call.
    if (!m_observingLocation) {
        manager.registerForUpdateNotifications(this, [this](const kit::Notification& notification) {
            locationManagerNotification(notification);
        });
        m_observingLocation = true;
    }
    manager.startUpdates();
}

void ORVSwipeGuideViewController::locationManagerNotification(const kit::Notification& notification) {
    // Ignores notifications that carry an object, and any while location is not denied.
    if (notification.object.isValid() || !ORVLocationManager::sharedManager().locationDenied()) {
        return;
    }
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // Shows the alert at most once per kLocationAlertInterval seconds, counted from the stored
    // time of the last alert.
    if (defaults.contains(LocationServicesDisallowedKey) &&
        defaults.dateForKey(LocationServicesDisallowedKey).secsTo(kit::Clock::now()) <=
            kLocationAlertInterval) {
        return;
    }
    // Stores the time before showing, so a burst of notifications raises just one alert.
    defaults.setDate(kit::Clock::now(), LocationServicesDisallowedKey);
    defaults.synchronize();
    showLocationServicesAlert();
}

void ORVSwipeGuideViewController::showLocationServicesAlert() {
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(text("allow_positioning"),
                                                         text("allow_positioning_message"), kOkButton);
}

void ORVSwipeGuideViewController::requestPushNotifications() {
    // Marked as asked, so endGuide does not ask again and the delegate hears that push was
    // requested.
    m_pushNotificationsShown = true;
    ORVPushManager::sharedManager().registerApplicationForRemoteNotifications(
        kit::Application::sharedApplication());
    // Registration always runs. The alert is skipped when push is already on, on a first launch,
    // or when the guide is not exiting and another alert is visible.
    if (ORVPushManager::isPushEnabled() || !(m_isExiting || !kit::AlertView::anyVisible()) || m_firstTime) {
        return;
    }
    const QString appName = kit::Bundle::mainBundle().localizedString(QStringLiteral("AppName"));
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        text("enable_push_alert_header"),
        NSString_OrvantaLibrary::stringByFillingPlaceholder(text("enable_push_alert_body"), appName),
        kOkButton);
}

// ---- the card page ----

void ORVSwipeGuideViewController::addCreditCardGuide() {
    // Adds the card page only if it was skipped when the list was built and card payments are on.
    if (!m_skipCreditCardGuide || !ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        return;
    }
    // On the last page the card page is not added, and only the analytics event is sent.
    if (currentPage() >= m_swipeObjectArray.size() - 1) {
        ORVGoogleAnalyticsHelper::sendEventWithCategory(kAddCardEventCategory, kAddCardEventAction,
                                                        QStringLiteral("stod på sista sidan"), std::nullopt);
        return;
    }
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kAddCardEventCategory, kAddCardEventAction,
                                                    QStringLiteral("la till braintree guide"), std::nullopt);
    // Building the card page also marks the payment guide as seen.
    const ORVSwipeObject card = makeCreditCardObject();
    // Clearing the skip flag means a second call does nothing and later rebuilds include the card
    // page.
    m_skipCreditCardGuide = false;
    // Inserted just before the closing page, so that page stays last.
    m_swipeObjectArray.insert(m_swipeObjectArray.size() - 1, card);
    if (!m_alreadyShown || !m_scrollView) {
        return; // the page views are built when the guide appears
    }
    // Keeps the scroll position across the rebuild, since building views resets nothing but the
    // dots.
    const QPointF offset = m_scrollView->contentOffset();
    buildSwipeViews();
    m_scrollView->setContentOffset(offset);
    runScrollEffects();
}

// ---- actions ----

void ORVSwipeGuideViewController::goToNextPage() {
    const int page = currentPage();
    // Stops on the last page; the animated scroll ends in scrollViewDidEndScrollingAnimation,
    // which settles the page.
    if (!m_scrollView || page >= m_swipeObjectArray.size() - 1) {
        return;
    }
    const qreal width = m_scrollView->width();
    m_scrollView->scrollRectToVisible(QRectF(width * (page + 1), 0, width, m_scrollView->height()), true);
}

void ORVSwipeGuideViewController::goToPreviousPage() {
    const int page = currentPage();
    if (!m_scrollView || page <= 0) {
        return;
    }
    const qreal width = m_scrollView->width();
    m_scrollView->scrollRectToVisible(QRectF(width * (page - 1), 0, width, m_scrollView->height()), true);
}

void ORVSwipeGuideViewController::endGuide() {
    // Guards against repeated taps of the close controls.
    if (m_isExiting) {
        return;
    }
    m_isExiting = true;
    // Asks for any intro permission the user never swiped past.
    if (!m_skipIntroGuide) {
        if (!m_locationServicesShown) {
            requestLocationServices();
        }
        if (!m_pushNotificationsShown) {
            requestPushNotifications();
        }
    }
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kGuideEventCategory, kGuideEnded, kGuideEnded,
                                                    std::nullopt);
    // The delegate hears of it as the slide away begins.
    dismissViewController(true);
    // Reports right after starting the dismissal; the flag in reportDismissal keeps the later
    // check after disappearing from reporting again.
    reportDismissal();
}

void ORVSwipeGuideViewController::checkWhetherDismissed() {
    // A guide covered by a screen it presents still has a presenter, so only a closed guide is
    // reported.
    if (!presentingViewController() && appearanceState() == AppearanceState::Disappeared) {
        reportDismissal();
    }
}

void ORVSwipeGuideViewController::reportDismissal() {
    // The delegate hears of the dismissal once, whichever path comes first.
    if (m_dismissalReported) {
        return;
    }
    m_dismissalReported = true;
    if (const auto delegate = m_delegate.lock()) {
        delegate->swipeGuideDidDismiss(m_pushNotificationsShown);
    }
}

void ORVSwipeGuideViewController::didPressLegalButton() {
    presentViewController(ORVLegalViewController::LegalViewControllerWrappedInNavigationController(), true);
}

// A contact counts as valid when ORVOutsideLinks can build a link from it; the same link is opened
// when the button is pressed.
bool ORVSwipeGuideViewController::hasValidContactEmail() {
    return ORVOutsideLinks::mailURL(ORVClientConfigManager::sharedManager().contactEmail()).has_value();
}

bool ORVSwipeGuideViewController::hasValidContactPhone() {
    return ORVOutsideLinks::telephonePromptURL(ORVClientConfigManager::sharedManager().contactPhone())
        .has_value();
}

void ORVSwipeGuideViewController::didPressMailButton() {
    if (const auto mail = ORVOutsideLinks::mailURL(ORVClientConfigManager::sharedManager().contactEmail())) {
        kit::Application::sharedApplication().openURL(*mail);
    }
}

void ORVSwipeGuideViewController::didPressCallButton() {
    if (const auto call =
            ORVOutsideLinks::telephonePromptURL(ORVClientConfigManager::sharedManager().contactPhone())) {
        kit::Application::sharedApplication().openURL(*call);
    }
}

void ORVSwipeGuideViewController::didTouchAddCreditCardButton() {
    presentViewController(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                QString(), QString(), {}, ORVClientConfigManager::sharedManager().payPalPaymentsEnabled(),
                true, std::nullopt, std::nullopt),
        true);
}

// Goes forward only when the tap has ended.
void ORVSwipeGuideViewController::checkIfImageTapped(kit::GestureRecognizer& recognizer) {
    if (recognizer.state() == kit::GestureRecognizer::State::Ended) {
        goToNextPage();
    }
}

bool ORVSwipeGuideViewController::gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer&,
                                                                      const kit::Touch& touch) {
    // Walks from the touched widget up through its parents; a touch on or inside any control is
    // refused, so buttons over the image keep their taps.
    for (QWidget* widget = touch.view(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<kit::Control*>(widget)) {
            return false;
        }
    }
    return true;
}
