/*
 * Gives every screen common wiring. On load it observes the language-change and dismiss-all
 * notifications and sets a back item without a title. On each appearance it sends a screen view to
 * analytics when a screen name is set. It also builds left bar buttons from drawn icons in the
 * brand colour, and their touches route to `closeButtonTouched`. Observers are registered in
 * `viewDidLoad`, so a screen whose view never loads never reacts to either notification.
 */
#include "ui/base/ORVBaseViewController.h"

#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVNavigationItemDownArrow.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"

namespace {

QColor barActionColor() {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    // With no library delegate set, the bar icons fall back to white.
    return brand ? brand->titleBarActionColor() : QColor(Qt::white);
}

} // namespace

ORVBaseViewController::ORVBaseViewController() = default;

// The notification center forgets this screen's observations when it is destroyed.
ORVBaseViewController::~ORVBaseViewController() = default;

void ORVBaseViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(this, ORVLocalization::LanguageChangeNotification,
                       [this](const kit::Notification&) { localizeView(); });
    center.addObserver(
        this, DismissAllViewControllersNotification,
        [this](const kit::Notification& notification) { dismissViewControllerNotAnimated(notification); });
    // Screens pushed on top of this one show this item as their back button, so the empty title
    // leaves only the arrow.
    navigationItem().setBackBarButtonItem(
        kit::makeShared<kit::BarButtonItem>(QString(""), kit::BarButtonItem::Style::Plain, nullptr, nullptr));
}

void ORVBaseViewController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    // No screen name means no analytics hit.
    if (m_screenName.isEmpty()) {
        return;
    }
    // A tracked screen: the name stays on the tracker for the hits that follow.
    if (const auto tracker = kit::WebAnalytics::sharedInstance().defaultTracker()) {
        tracker->set(kit::AnalyticsFields::ScreenName, m_screenName);
        tracker->send(kit::AnalyticsHitBuilder::createScreenView());
    }
}

void ORVBaseViewController::setLeftNavigationItemToBack() {
    setLeftNavigationButtonItemToImage(ORVNavigationItemBack::imageWithColor(barActionColor()));
}

void ORVBaseViewController::setLeftNavigationItemToDismiss() {
    setLeftNavigationButtonItemToImage(ORVNavigationItemClose::imageWithColor(barActionColor()));
}

void ORVBaseViewController::setLeftNavigationItemToDownArrow() {
    setLeftNavigationButtonItemToImage(ORVNavigationItemDownArrow::imageWithColor(barActionColor()));
}

void ORVBaseViewController::setLeftNavigationButtonItemToImage(const QImage& image) {
    auto item =
        kit::makeShared<kit::BarButtonItem>(image, kit::BarButtonItem::Style::Bordered, this, nullptr);
    // A weak reference to the item avoids a cycle in which the item's own action keeps the item
    // alive; if the item is gone, `closeButtonTouched` receives null.
    item->setAction(this, [this, sender = std::weak_ptr<kit::BarButtonItem>(item)] {
        closeButtonTouched(sender.lock().get());
    });
    navigationItem().setLeftBarButtonItem(item, false);
}

void ORVBaseViewController::closeButtonTouched(QObject*) {
    dismissViewController(true);
}

// The notification's contents are ignored; every such post dismisses without animation.
void ORVBaseViewController::dismissViewControllerNotAnimated(const kit::Notification&) {
    dismissViewController(false);
}
