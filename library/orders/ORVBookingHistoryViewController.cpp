/*
 * Drives the trips screen: once the layout's outlets bind, viewDidLoad wires up the table, the
 * pull-down refresh header and the notification observers. Every appearance reads the current
 * passenger's stored orders into m_sections and then asks the order manager for fresh ones.
 * Results come back through doneLoadingTableViewData, which reads the store again, reloads the
 * table and switches between the list and the empty state. Every data-source and delegate method
 * reads only m_sections, and row heights are cached per kind of cell content for one table width.
 */
#include "orders/ORVBookingHistoryViewController.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVNavigationItemPlus.h"
#include "artwork/icons/ORVNoTripsLogo.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocalization.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVBookingHistoryCell.h"
#include "orders/ORVOrderViewController.h"
#include "orders/ORVRefreshTableHeaderView.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QEvent>
#include <algorithm>

namespace {

const QString kScreenName = QStringLiteral("Mina resor");
const QColor kSeparatorColour(215, 215, 215);
constexpr int kSideMargin = 24;
constexpr int kButtonHeight = 50;
constexpr double kDescriptionLineSpacing = 2;

using ORVTexts::text;

// Takes a pointer to one of the delegate's colour getters, such as headerColor, and lets
// ORVBrandColor pick the colour through it.
QColor brandColour(QColor (OrvantaLibraryDelegate::*role)() const) {
    return ORVBrandColor::color(role);
}

} // namespace

ORVBookingHistoryViewController::ORVBookingHistoryViewController() = default;

// Removing the single observer object detaches every notification block registered in viewDidLoad.
// When buildViews failed, no observer was made, so there is nothing to remove.
ORVBookingHistoryViewController::~ORVBookingHistoryViewController() {
    if (m_observer) {
        kit::NotificationCenter::defaultCenter().removeObserver(m_observer.get());
    }
}

// Builds the screen through the burger-menu base class's factory.
std::shared_ptr<ORVBookingHistoryViewController> ORVBookingHistoryViewController::viewController() {
    return ORVViewControllerWithBurgerMenu::viewController<ORVBookingHistoryViewController>();
}

// ---- building ----

void ORVBookingHistoryViewController::viewDidLoad() {
    ORVViewControllerWithBurgerMenu::viewDidLoad();
    setScreenName(kScreenName);
    // Only a plain kit::View gets its background pattern cleared and its colour set to white; any
    // other root view keeps its look.
    if (auto* plain = qobject_cast<kit::View*>(view())) {
        plain->setBackgroundPattern(kit::Image());
        plain->setBackgroundColor(Qt::white);
    }
    // When the outlets don't bind, the method stops here. The table, header and observers then
    // stay unset, and the later methods guard against that by checking m_tableView or
    // m_refreshHeaderView.
    if (!buildViews()) {
        return;
    }
    // The table and the refresh header take the controller as a shared pointer, so one is made
    // from shared_from_this. This requires that the controller is owned by a shared_ptr.
    const auto self = std::static_pointer_cast<ORVBookingHistoryViewController>(shared_from_this());
    m_tableView->setSeparatorColor(kSeparatorColour);
    m_tableView->registerCell(ORVBookingHistoryCell::cellIdentifier(),
                              ORVBookingHistoryCell::cellIdentifier());
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setDataSource(self);
    m_tableView->setDelegate(self);

    // The header is as tall as the table and sits at minus that height. It stays above the content
    // and only shows when the list is pulled down past its top. layoutViews keeps this frame in
    // step with later resizes.
    const int tableHeight = m_tableView->height();
    m_refreshHeaderView = new ORVRefreshTableHeaderView(QRect(0, -tableHeight, view()->width(), tableHeight),
                                                        QStringLiteral("blackArrow"), Qt::black);
    m_refreshHeaderView->setDelegate(self);
    m_refreshHeaderView->setBackgroundColor(brandColour(&OrvantaLibraryDelegate::headerColor));
    m_tableView->addSubview(m_refreshHeaderView, QRectF(0, -tableHeight, view()->width(), tableHeight));

    m_observer = std::make_unique<QObject>();
    // The observer blocks capture a QPointer, so a notification that arrives after the screen is
    // gone does nothing.
    QPointer<ORVBookingHistoryViewController> screen(this);
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), kit::Application::DidBecomeActiveNotification,
                       [screen](const kit::Notification&) {
                           if (screen) {
                               screen->applicationDidBecomeActive();
                           }
                       });
    // The account is made (the anonymous one stored) or changed.
    for (const QString& name :
         {ORVUserManager::UserWasUpdatedNotification, ORVSignOutController::UserSignedInOrOutNotification}) {
        center.addObserver(m_observer.get(), name, [screen](const kit::Notification&) {
            if (screen) {
                screen->accountMayBeKnown();
            }
        });
    }
    // localizeView runs before the locale is recorded, so the first viewWillAppear sees no change
    // and doesn't translate the texts a second time.
    m_refreshHeaderView->refreshLastUpdatedDate();
    localizeView();
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();

    const QImage logo = ORVNoTripsLogo::image();
    m_noOrdersImageView->setImage(UIImage_OrvantaLibrary::imageOf(logo));
    m_noOrdersImageView->resize(ORVNoTripsLogo::imageSize().toSize());
    // The plus button opens the booking screen, just like the empty state's book button.
    navigationItem().setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(
        ORVNavigationItemPlus::imageWithColor(brandColour(&OrvantaLibraryDelegate::titleBarActionColor)),
        kit::BarButtonItem::Style::Plain, this, [this] { goToBookingView(); }));
    layoutViews();
}

// Binds the seven named outlets of the loaded layout. It returns false, and wires nothing, when
// there is no layout or the binding fails.
bool ORVBookingHistoryViewController::buildViews() {
    kit::LoadedLayout* loaded = layout();
    if (!loaded ||
        !loaded->bindOutlets({{"tableView", m_tableView},
                              {"noOrdersContainerView", m_noOrdersContainerView},
                              {"noOrdersImageView", m_noOrdersImageView},
                              {"noOrdersTitleLabel", m_noOrdersTitleLabel},
                              {"noOrdersDescriptionLabel", m_noOrdersDescriptionLabel},
                              {"noOrdersBookTripButton", m_noOrdersBookTripButton},
                              {"noOrdersAlreadyGotAnAccountButton", m_noOrdersAlreadyGotAnAccountButton}})) {
        return false;
    }
    // Filtering the root view's events lets eventFilter run layoutViews on every resize.
    view()->installEventFilter(this);
    connect(m_noOrdersBookTripButton, &kit::Control::touchUpInside, this,
            [this] { bookATripButtonTouched(); });
    connect(m_noOrdersAlreadyGotAnAccountButton, &kit::Control::touchUpInside, this,
            [this] { signInButtonTouched(); });
    return true;
}

// The title is set even without outlets; the empty-state texts need the bound labels and buttons.
void ORVBookingHistoryViewController::localizeView() {
    setTitle(text("menu_history"));
    if (!m_noOrdersTitleLabel) {
        return;
    }
    m_noOrdersTitleLabel->setText(text("no_trips_title"));
    m_noOrdersBookTripButton->setTitle(text("book_trip"));
    m_noOrdersAlreadyGotAnAccountButton->setTitle(text("already_have_an_account_earlier_trips"));
    m_noOrdersDescriptionLabel->setText(text("no_trips_description"));
    kit::setLineSpacing(*m_noOrdersDescriptionLabel, kDescriptionLineSpacing);
    m_noOrdersDescriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Sets the header's current state again unchanged, so the header applies that state anew after
    // a language change.
    m_refreshHeaderView->setState(m_refreshHeaderView->state());
    // Cached row heights were measured with texts in the old language, so they are dropped and
    // measured again.
    forgetRowHeights();
    layoutViews();
}

// Only resizes of the root view after it has loaded trigger a relayout; every event is still
// passed on to the base class.
bool ORVBookingHistoryViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutViews();
    }
    return ORVViewControllerWithBurgerMenu::eventFilter(watched, event);
}

// Stacks the empty state from the top. For example, with a 375×600 view and a 100-pixel logo: text
// width = 375 − 48 = 327, logo top = max(24, 100) = 100, title top = 224, description top = 260,
// and with a 60-pixel description the book button sits at 348 and the sign-in button at 410.
void ORVBookingHistoryViewController::layoutViews() {
    if (!m_tableView || !m_refreshHeaderView) {
        return;
    }
    const QRect bounds = view()->rect();
    m_tableView->setGeometry(bounds);
    m_tableView->setSubviewFrame(m_refreshHeaderView,
                                 QRectF(0, -bounds.height(), bounds.width(), bounds.height()));
    m_noOrdersContainerView->setGeometry(bounds);
    const int width = bounds.width() - 2 * kSideMargin;
    // The logo starts a sixth of the way down the view, but never closer than 24 pixels to the top
    // on short views.
    const int imageTop = std::max(24, bounds.height() / 6);
    m_noOrdersImageView->move((bounds.width() - m_noOrdersImageView->width()) / 2, imageTop);
    const int titleTop = imageTop + m_noOrdersImageView->height() + 24;
    m_noOrdersTitleLabel->setGeometry(kSideMargin, titleTop, width, 26);
    const int descriptionTop = titleTop + 26 + 10;
    // The description height comes from wrapping its text at the column width, with at least 20
    // pixels.
    const int descriptionHeight = std::max(20, m_noOrdersDescriptionLabel->heightForWidth(width));
    m_noOrdersDescriptionLabel->setGeometry(kSideMargin, descriptionTop, width, descriptionHeight);
    const int bookTop = descriptionTop + descriptionHeight + 28;
    m_noOrdersBookTripButton->setGeometry(kSideMargin, bookTop, width, kButtonHeight);
    m_noOrdersAlreadyGotAnAccountButton->setGeometry(kSideMargin, bookTop + kButtonHeight + 12, width,
                                                     kButtonHeight);
}

// ---- appearing ----

void ORVBookingHistoryViewController::viewWillAppear(bool animated) {
    ORVViewControllerWithBurgerMenu::viewWillAppear(animated);
    if (!m_tableView) {
        return;
    }
    // The texts are translated again only when the locale has changed since the last viewDidLoad
    // or appearance.
    const QString language = ORVLocalization::sharedLocalization().currentLocale();
    if (language != m_lastKnownLocale) {
        localizeView();
        m_lastKnownLocale = language;
    }
    if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->deselectRow(*selected, animated);
    }
    // The stored orders are read before the refresh starts. This shows them at once, and
    // reloadTableViewDataSource shows its progress display only while this read found no trips.
    setupOrdersFRC();
    m_tableView->reloadData();
    reloadTableViewDataSource();
    updateEmptyState();
}

// Called when the app becomes active. It starts the refresh again only if one was still marked as
// running when the app left.
void ORVBookingHistoryViewController::applicationDidBecomeActive() {
    if (isViewLoaded() && m_isReloading) {
        reloadTableViewDataSource();
    }
}

// Acts on a user-updated or signed-in-or-out notification, but only if the last refresh ended in
// NoPassengerError and a user exists now.
void ORVBookingHistoryViewController::accountMayBeKnown() {
    // A list out of sight refreshes when it is shown again.
    if (m_refreshWaitsForAccount && isViewLoaded() && view()->isVisible() &&
        ORVUserManager::sharedManager().currentUser()) {
        reloadTableViewDataSource();
    }
}

// ---- the orders ----

void ORVBookingHistoryViewController::setupOrdersFRC() {
    // Clears the sections first, so that without a current user the screen shows its empty state.
    m_sections.clear();
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    if (!user) {
        return;
    }
    // Fetches the user's orders by owner email, latest pickup first. A failed fetch counts as no
    // orders.
    kit::FetchRequest request(DbOrder::entityName());
    request.setPredicate(kit::Predicate::equals(DbOrder::Key::ownerEmail, user->username()));
    request.setSortDescriptors({kit::SortDescriptor(DbOrder::Key::pickupTime, false)});
    const auto fetched = NSManagedObjectContext_OrvantaLibrary::sharedContext().executeFetchRequest(request);
    Section active;
    Section finished{true, {}};
    for (const kit::ManagedObjectPtr& object : fetched.value_or(QList<kit::ManagedObjectPtr>())) {
        // An order with no completion value counts as active.
        const auto order = std::static_pointer_cast<DbOrder>(object);
        (order->isCompleted().value_or(false) ? finished : active).orders << order;
    }
    // Active trips show the soonest pickup first: the section's rows run backwards.
    std::reverse(active.orders.begin(), active.orders.end());
    // Only sections that have orders are added. With no active trips, section 0 is therefore the
    // finished one, which is why isCompletedSection reads the flag instead of the index.
    for (Section* section : {&active, &finished}) {
        if (!section->orders.isEmpty()) {
            m_sections.push_back(std::move(*section));
        }
    }
}

std::shared_ptr<DbOrder>
ORVBookingHistoryViewController::orderAtIndexPath(const kit::IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(m_sections.size())) {
        return nullptr;
    }
    // QList::value gives a null pointer for a row outside the section, so callers get null instead
    // of a crash.
    return m_sections[static_cast<size_t>(indexPath.section)].orders.value(indexPath.row);
}

bool ORVBookingHistoryViewController::isCompletedSection(int section) const {
    return section >= 0 && section < static_cast<int>(m_sections.size()) &&
           m_sections[static_cast<size_t>(section)].completed;
}

void ORVBookingHistoryViewController::updateEmptyState() {
    if (!m_tableView) {
        return;
    }
    // Either the table or the empty state is visible, never both. The empty state is raised above
    // the table when it shows.
    const bool empty = m_sections.empty();
    m_tableView->setVisible(!empty);
    m_noOrdersContainerView->setVisible(empty);
    if (empty) {
        m_noOrdersContainerView->raise();
    }
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    // The sign-in offer is shown only to an anonymous user; it stays hidden when there is no user
    // at all.
    m_noOrdersAlreadyGotAnAccountButton->setVisible(user && user->isAnonymous());
}

// ---- refreshing ----

void ORVBookingHistoryViewController::reloadTableViewDataSource() {
    // Starting a refresh clears any wait for an account. Only a new NoPassengerError sets that
    // wait again.
    m_isReloading = true;
    m_refreshWaitsForAccount = false;
    if (m_refreshHeaderView) {
        m_refreshHeaderView->setState(ORVRefreshTableHeaderView::Loading);
        m_refreshHeaderView->setNeedsLayout();
    }
    // The progress display covers the screen only while there are no rows to look at. It is made
    // once and kept after hiding so that later refreshes can reuse it.
    if (m_sections.empty() && isViewLoaded()) {
        if (!m_noOrdersProgressHud) {
            m_noOrdersProgressHud = new kit::ProgressHUD(view());
            m_noOrdersProgressHud->setRemoveFromSuperViewOnHide(false);
        }
        m_noOrdersProgressHud->show(true);
    }
    QPointer<ORVBookingHistoryViewController> weakSelf(this);
    // Both callbacks hold a QPointer and return if the screen is gone by the time the request
    // finishes.
    ORVOrderManager::sharedManager().refreshOrdersSinceLastOrderOnly(
        false,
        [weakSelf] {
            if (!weakSelf) {
                return;
            }
            weakSelf->doneLoadingTableViewData(true);
            if (weakSelf->m_noOrdersProgressHud) {
                weakSelf->m_noOrdersProgressHud->hide(true);
            }
        },
        [weakSelf](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (!weakSelf) {
                return;
            }
            // The refresh is marked finished before the error is examined, so the header stops
            // loading in every failure case.
            weakSelf->doneLoadingTableViewData(false);
            if (error && error->domain == ORVOrderManager::ErrorDomain &&
                error->code == ORVOrderManager::NoPassengerError) {
                // Nothing failed: the list waits quietly for the account and refreshes then.
                weakSelf->m_refreshWaitsForAccount = true;
                if (weakSelf->m_noOrdersProgressHud) {
                    weakSelf->m_noOrdersProgressHud->hide(false);
                }
                return;
            }
            // The retry handler is made once and reused for every later alert. Its retry block
            // runs the whole refresh again.
            if (!weakSelf->m_retryRequestHandler) {
                weakSelf->m_retryRequestHandler = ORVRetryRequestHandler::handlerWithRetryBlock([weakSelf] {
                    if (weakSelf) {
                        weakSelf->reloadTableViewDataSource();
                    }
                });
            }
            if (weakSelf->m_noOrdersProgressHud) {
                weakSelf->m_noOrdersProgressHud->hide(true);
            }
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error,
                                                                        weakSelf->m_retryRequestHandler);
        });
}

void ORVBookingHistoryViewController::doneLoadingTableViewData(bool success) {
    m_isReloading = false;
    if (success) {
        // Only a successful refresh stores the current time. The header later reads it back
        // through refreshTableHeaderDataSourceLastUpdated.
        kit::UserDefaults::standardUserDefaults().setDate(kit::Clock::now(), OrderHistoryUpdatedDateKey);
        setupOrdersFRC();
        if (m_tableView) {
            m_tableView->reloadData();
        }
    }
    // Runs even after a failure, so the empty state and sign-in button match the current user.
    updateEmptyState();
    if (m_refreshHeaderView && m_tableView) {
        m_refreshHeaderView->refreshScrollViewDataSourceDidFinishedLoading(*m_tableView);
    }
}

void ORVBookingHistoryViewController::goToBookingView() {
    // Without a shared app delegate, the button does nothing.
    if (ORVAppDelegate* appDelegate = ORVAppDelegate::sharedAppDelegate()) {
        appDelegate->goToBookingViewControllerAndPrefillFromAddress(nullptr, nullptr, nullptr, true);
    }
}

void ORVBookingHistoryViewController::bookATripButtonTouched() {
    goToBookingView();
}

void ORVBookingHistoryViewController::signInButtonTouched() {
    presentViewController(
        ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(false),
        true);
}

// ---- the table ----

int ORVBookingHistoryViewController::numberOfSectionsInTableView(kit::TableView&) {
    // One section per non-empty group, so there are zero, one or two sections.
    return static_cast<int>(m_sections.size());
}

int ORVBookingHistoryViewController::tableViewNumberOfRowsInSection(kit::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(m_sections.size())) {
        return 0;
    }
    return static_cast<int>(m_sections[static_cast<size_t>(section)].orders.size());
}

kit::TableViewCell*
ORVBookingHistoryViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell =
        tableView.dequeueReusableCell(ORVBookingHistoryCell::cellIdentifier(), indexPath);
    auto* historyCell = qobject_cast<ORVBookingHistoryCell*>(cell);
    const auto order = orderAtIndexPath(indexPath);
    // A cell with no order behind it is returned as dequeued, showing nothing new.
    if (historyCell && order) {
        // The cell takes the table's width before it is filled, so truncation and fade are decided
        // at the width it will show.
        historyCell->resize(tableView.width(), historyCell->height());
        historyCell->updateInformationWithOrder(*order);
    }
    return cell;
}

double ORVBookingHistoryViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
    const auto order = orderAtIndexPath(indexPath);
    if (!order) {
        return ORVBookingHistoryCell::cellHeight();
    }
    // Rows of one kind of content are equally tall: each kind is measured once, on the first row
    // of that kind, and the kind is read from the row's trip as it is now.
    if (tableView.width() != m_rowHeightsWidth) {
        forgetRowHeights();
        m_rowHeightsWidth = tableView.width();
    }
    // contentKind combines DateLine (1) and StatusCaption (2) into 0 to 3, which indexes the four
    // slots. For example, an order with a date line but no caption uses slot 1.
    int& height = m_rowHeights[static_cast<size_t>(ORVBookingHistoryCell::contentKind(*order))];
    if (height == 0) {
        height = measureRowHeight(tableView, *order);
    }
    return height;
}

int ORVBookingHistoryViewController::measureRowHeight(kit::TableView& tableView, const DbOrder& order) {
    // The prototype is freed at once. It shows the trip, since a label without text takes no
    // height in the row's layout.
    const std::unique_ptr<kit::TableViewCell> prototype(
        tableView.dequeueReusableCell(ORVBookingHistoryCell::cellIdentifier()));
    auto* historyCell = qobject_cast<ORVBookingHistoryCell*>(prototype.get());
    int height = 0;
    if (historyCell) {
        historyCell->resize(tableView.width(), historyCell->height());
        historyCell->updateInformationWithOrder(order);
        height = static_cast<int>(ORVTableViewStyler::calculateHeightForCell(historyCell, true));
    }
    // A measured height of 0 or 1, or a cell of another type, falls back to the fixed height of
    // 88.
    return height > 1 ? height : static_cast<int>(ORVBookingHistoryCell::cellHeight());
}

void ORVBookingHistoryViewController::forgetRowHeights() {
    // Zero marks a slot as not measured yet, so the next row of that kind is measured again.
    m_rowHeights.fill(0);
}

double ORVBookingHistoryViewController::tableViewHeightForHeaderInSection(kit::TableView&, int) {
    return kSectionHeaderHeight;
}

QWidget* ORVBookingHistoryViewController::tableViewViewForHeaderInSection(kit::TableView&, int section) {
    // The header's text follows the section's completed flag, not its position.
    return ORVTableViewStyler::newTableViewHeaderWithText(isCompletedSection(section)
                                                              ? text("booking_history_inactive_bookings")
                                                              : text("booking_history_active_bookings"));
}

void ORVBookingHistoryViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                               const kit::IndexPath&) {
    // Runs for every cell just before it shows.
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVBookingHistoryViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                       const kit::IndexPath& indexPath) {
    const auto order = orderAtIndexPath(indexPath);
    const auto navigation = navigationController();
    // Does nothing for a row without an order or when the screen isn't inside a navigation
    // controller.
    if (!order || !navigation) {
        return;
    }
    navigation->pushViewController(
        kit::makeShared<ORVOrderViewController>(order, false, false, ORVOrderViewController::ClosingStylePop),
        true);
}

// Scrolls and drag ends are passed to the header, which runs the pull-to-refresh gesture from
// them.
void ORVBookingHistoryViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (m_refreshHeaderView) {
        m_refreshHeaderView->refreshScrollViewDidScroll(scrollView);
    }
}

void ORVBookingHistoryViewController::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool) {
    if (m_refreshHeaderView) {
        m_refreshHeaderView->refreshScrollViewDidEndDragging(scrollView);
    }
}

// ---- the header's questions ----

void ORVBookingHistoryViewController::refreshTableHeaderDidTriggerRefresh(ORVRefreshTableHeaderView&) {
    // The header asks for a refresh after the list has been pulled down far enough and released.
    reloadTableViewDataSource();
}

// Lets the header avoid starting a second refresh while one is still running.
bool ORVBookingHistoryViewController::refreshTableHeaderDataSourceIsLoading(ORVRefreshTableHeaderView&) {
    return m_isReloading;
}

std::optional<QDateTime>
ORVBookingHistoryViewController::refreshTableHeaderDataSourceLastUpdated(ORVRefreshTableHeaderView&) {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // No stored date and an invalid stored date both give no date, which leaves the header without
    // a last-updated time.
    if (!defaults.contains(OrderHistoryUpdatedDateKey)) {
        return std::nullopt;
    }
    const QDateTime date = defaults.dateForKey(OrderHistoryUpdatedDateKey);
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}
