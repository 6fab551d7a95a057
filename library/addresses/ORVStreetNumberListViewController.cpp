/*
 * Shows a street's numbers and lets the user pick one from the table or type one, then reports the
 * pick. On each appearance the data source fetches until it has succeeded once. On the first
 * appearance a manual-entry child controller is added and slides up from below the view, and the
 * table's height then shrinks by the panel's room so no rows sit under it. A resize event filter
 * keeps the table and the panel on the bottom edge. Both pick paths write into the shared address
 * and end in reportPick, which logs the pick and calls the weakly held delegate.
 */
#include "addresses/ORVStreetNumberListViewController.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "addresses/ORVStreetNumber.h"
#include "addresses/ORVStreetNumberManualViewController.h"
#include "addresses/ORVStreetNumbersDataSource.h"
#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/ORVTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/services/UsageAnalytics.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/Keyboard.h"

#include <QEvent>

namespace {
const QString kStreetNumberPick = QStringLiteral("STREETNUMBERPICK");
} // namespace

ORVStreetNumberListViewController::ORVStreetNumberListViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, std::shared_ptr<ORVAddress> address,
    unsigned addressType)
    : m_delegate(std::move(delegate)), m_address(std::move(address)), m_addressType(addressType),
      m_dataSource(std::make_shared<ORVStreetNumbersDataSource>()) {}

ORVStreetNumberListViewController::~ORVStreetNumberListViewController() = default;

void ORVStreetNumberListViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) +
                  QStringLiteral("Gatnummer"));
    // Without a layout, or when the table outlet fails to bind, setup stops here and m_tableView
    // stays null; the later code checks it before use.
    kit::LoadedLayout* loaded = layout();
    if (!loaded || !loaded->bindOutlets({{"tableView", m_tableView}})) {
        return;
    }
    // Lets this controller see the view's resize events; see eventFilter.
    view()->installEventFilter(this);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(m_dataSource);
    // Passing itself as delegate through shared_from_this requires a shared_ptr owner by the time
    // the view loads.
    m_tableView->setDelegate(std::static_pointer_cast<ORVStreetNumberListViewController>(shared_from_this()));
    QPointer<ORVStreetNumberListViewController> weakSelf(this);
    // The retry calls updateIfNeeded through a QPointer, so a retry after the controller is gone
    // does nothing, and a retry after a success fetches nothing.
    m_retryRequestHandler = ORVRetryRequestHandler::handlerWithRetryBlock([weakSelf] {
        if (weakSelf) {
            weakSelf->updateIfNeeded();
        }
    });
    localizeView();
    layoutTable();
}

void ORVStreetNumberListViewController::localizeView() {
    setTitle(ORVTexts::text(QStringLiteral("pick_street_number_title")));
}

bool ORVStreetNumberListViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of this controller's own view matter here; every event still goes on to the
    // base filter.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutTable();
        // A list resized later (not the size it was shown at): the panel, sliding or not, goes
        // to the new bottom edge at once.
        if (m_manualNumberViewController && m_manualNumberViewController->isViewLoaded() &&
            view()->size() != m_panelPlacedFor && !kit::Keyboard::sharedKeyboard().isVisible()) {
            // Recorded first, so further resize events at this size skip the block. The check
            // above also skips it while the keyboard shows, because the panel then sits above the
            // keyboard.
            m_panelPlacedFor = view()->size();
            QWidget* panel = m_manualNumberViewController->view();
            // Cancelling first stops a running slide from moving the panel away again after it is
            // placed here.
            kit::Animator::shared().cancelAll(panel);
            panel->setGeometry(0, view()->height() - m_panelHeight, view()->width(), m_panelHeight);
            // Reserves the panel's full height at once, as the end of the slide would have done.
            m_panelRoom = m_panelHeight;
            layoutTable();
        }
    }
    return ORVBaseViewController::eventFilter(watched, event);
}

void ORVStreetNumberListViewController::layoutTable() {
    if (m_tableView) {
        // The table fills the view above the reserved room, never below 0 high; for example, a
        // view 600 high with 120 reserved gives a table 480 high.
        m_tableView->setGeometry(0, 0, view()->width(), std::max(0, view()->height() - m_panelRoom));
    }
}

void ORVStreetNumberListViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // The fetch starts before the panel is added; on later appearances both do nothing once done.
    updateIfNeeded();
    showManualNumberView();
}

void ORVStreetNumberListViewController::updateIfNeeded() {
    // After one success the list never fetches again, neither on later appearances nor on retries.
    if (m_dataSource->didSuccessfullyUpdate()) {
        return;
    }
    QPointer<ORVStreetNumberListViewController> weakSelf(this);
    // The first callback only reloads. The second also scrolls to the closest number. The third
    // reloads and shows the connection alert, with the retry handler.
    m_dataSource->updateWithAddress(
        m_address,
        [weakSelf] {
            if (weakSelf && weakSelf->m_tableView) {
                weakSelf->m_tableView->reloadData();
            }
        },
        [weakSelf] {
            if (!weakSelf || !weakSelf->m_tableView) {
                return;
            }
            weakSelf->m_tableView->reloadData();
            weakSelf->scrollToClosestAddressIfWanted();
        },
        [weakSelf](const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error) {
            if (!weakSelf) {
                return;
            }
            if (weakSelf->m_tableView) {
                weakSelf->m_tableView->reloadData();
            }
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error,
                                                                        weakSelf->m_retryRequestHandler);
        });
}

void ORVStreetNumberListViewController::showManualNumberView() {
    // The panel is created once for the controller's life, so later appearances keep the existing
    // one.
    if (m_manualNumberViewController) {
        return;
    }
    m_manualNumberViewController = kit::makeShared<ORVStreetNumberManualViewController>(
        std::static_pointer_cast<ORVStreetNumberListViewController>(shared_from_this()));
    addChildViewController(m_manualNumberViewController);
    QWidget* panel = m_manualNumberViewController->view();
    // Takes the larger of the current height and the size hint, so a panel not yet laid out still
    // gets room.
    const int height = std::max(panel->height(), panel->sizeHint().height());
    m_panelHeight = height;
    // Records the size the panel is placed for, so the event filter moves the panel only after a
    // later resize.
    m_panelPlacedFor = view()->size();
    panel->setParent(view());
    // The panel starts just below the view's bottom edge and slides up into place.
    panel->setGeometry(0, view()->height(), view()->width(), height);
    panel->show();
    m_manualNumberViewController->beginAppearanceTransition(true, false);
    m_manualNumberViewController->endAppearanceTransition();
    kit::AnimationOptions options;
    options.duration = kPanelSlideDuration;
    QPointer<ORVStreetNumberListViewController> weakSelf(this);
    kit::Animator::shared().animate(
        options,
        {kit::AnimatedChange::frame(panel, QRect(0, view()->height() - height, view()->width(), height))},
        [weakSelf, height](bool) {
            if (weakSelf) {
                // The table shrinks only after the slide ends, so during the slide the panel
                // covers the bottom rows.
                weakSelf->m_panelRoom = height;
                weakSelf->layoutTable();
                // Numbers that came while the panel rose were placed in the taller list.
                weakSelf->scrollToClosestAddressIfWanted();
            }
        });
}

void ORVStreetNumberListViewController::scrollToClosestAddressIfWanted() {
    const auto closest = m_dataSource->closestAddressIndexPath();
    // Scrolls only when setScrollToClosestAddress asked for it, the table exists, and the data
    // source has a closest row. It can run twice: after loading and after the slide.
    if (m_tableView && m_scrollToClosestAddress && closest) {
        m_tableView->scrollToRow(*closest, kit::TableView::ScrollPosition::Middle, true);
    }
}

std::optional<kit::IndexPath>
ORVStreetNumberListViewController::tableViewWillSelectRowAtIndexPath(kit::TableView&,
                                                                     const kit::IndexPath& indexPath) {
    // While the keyboard shows, a tap on the list only hides it.
    if (kit::Keyboard::sharedKeyboard().isVisible()) {
        return std::nullopt;
    }
    return indexPath;
}

void ORVStreetNumberListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                         const kit::IndexPath& indexPath) {
    const auto number = m_dataSource->streetNumberWithIndexPath(indexPath);
    // When the row has no number, or there is no address, the tap is dropped without any report.
    if (!number || !m_address) {
        return;
    }
    // m_address is shared with whoever created this list, so the write changes that object too.
    m_address->setStreetNumber(number->number());
    m_address->setStreetLetter(number->letter());
    reportPick(QStringLiteral("Gatnummer tabell"), QStringLiteral("TABLE"));
}

void ORVStreetNumberListViewController::pickManualStreetNumber(const QString& text) {
    if (!ORVStreetNumberManualViewController::isStreetNumber(text) || !m_address) {
        return;
    }
    // Both parts are reset first, so nothing from an earlier pick stays unless the typed text sets
    // it.
    m_address->setStreetLetter(QString());
    m_address->setStreetNumber(0);
    m_address->setStreetNumberAndLetter(text);
    reportPick(QStringLiteral("Gatnummer manuellt"), QStringLiteral("MANUAL"));
}

// The shared end of both pick paths; m_address is non-null here because both callers check it. The
// event label is the address shown with its street number.
void ORVStreetNumberListViewController::reportPick(const QString& action, const QString& method) {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) +
            QStringLiteral("Välj gatnummer"),
        action, m_address->displayStringWithStreetNumber(true), std::nullopt);
    kit::UsageAnalytics::sharedInstance().logEvent(kStreetNumberPick, {{QStringLiteral("method"), method}});
    if (const auto pickDelegate = delegate()) {
        pickDelegate->addressPickerDidPickAddress(this, m_address, m_addressType);
    }
}

// The view's frame in its window's coordinates, empty before the view loads; the manual panel sets
// it against the keyboard's end frame.
QRect ORVStreetNumberListViewController::globalViewFrame() {
    if (!isViewLoaded()) {
        return {};
    }
    QWidget* root = view()->window();
    return QRect(view()->mapTo(root, QPoint(0, 0)), view()->size());
}

// Null before the view loads; the panel then skips its keyboard handling.
QWidget* ORVStreetNumberListViewController::delegateView() {
    return isViewLoaded() ? view() : nullptr;
}
