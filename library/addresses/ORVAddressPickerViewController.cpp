/*
 * Runs the address picker screen. It binds its views from the layout and builds the data
 * controller that fills both the main table and the search results table. It also builds the
 * embedded map picker inside the table header and the ORVAddressPickerMapHeader that opens and
 * closes that map. The picker is its own table, search and map delegate, and every table callback
 * tells the two tables apart by comparing with m_tableView. Picks from stored rows, the map and
 * the nearby list come back through addressPickerDidPickAddress, which forwards them to the outer
 * delegate and closes the map. Search results go to the delegate directly, or to a pushed street
 * number list when a number is still to be chosen. Queued favourite changes are written when the
 * view disappears, or when the application goes to the background or terminates.
 */
#include "addresses/ORVAddressPickerViewController.h"

#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVAddressSelectionTableViewCell.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVMapButton.h"
#include "addresses/ORVNearbyAddressesPickerViewController.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVMapMyPositionButton.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVPinAddress.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocationManager.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/Hex.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/views/ORVTriangle.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QEvent>

namespace {
// Section indices of the main table, in the same order the data controller fills them.
constexpr int kNearbySection = 0;
constexpr int kFavoriteSection = 1;
constexpr int kRecentSection = 2;
constexpr double kSectionHeaderHeight = 42;
constexpr double kNearbyRowHeight = 80;
constexpr double kRowHeight = 60;
constexpr double kSearchRowHeight = 54;
// Extra scrollable space under the last search result.
constexpr double kResultsBottomInset = 167;
constexpr double kCardCornerRadius = 9;
// Search texts shorter than this forget the current search instead of starting one: "ab" forgets,
// "abc" searches.
constexpr int kMinimumSearchLength = 3;
const QString kAddressPick = QStringLiteral("ADDRESSPICK");
const QString kStreetNumberPick = QStringLiteral("STREETNUMBERPICK");
const QString kMethod = QStringLiteral("method");

using ORVTexts::text;

// Title text key for each trip address type. Any other type, favourite included, gets an empty key
// and keeps the default title.
QString titleKey(unsigned addressType) {
    switch (addressType) {
    case ORVAddressTypeHelper::Pickup:
        return QStringLiteral("pick_address_from_title");
    case ORVAddressTypeHelper::Destination:
        return QStringLiteral("pick_address_to_title");
    case ORVAddressTypeHelper::Via:
        return QStringLiteral("pick_address_via_title");
    default:
        return {};
    }
}

// Screen names reported to analytics; any type other than the three trip types falls back to the
// last name.
QString screenViewName(unsigned addressType) {
    switch (addressType) {
    case ORVAddressTypeHelper::Pickup:
        return QStringLiteral("Res från");
    case ORVAddressTypeHelper::Destination:
        return QStringLiteral("Res till");
    case ORVAddressTypeHelper::Via:
        return QStringLiteral("Res via");
    default:
        return QStringLiteral("Välj adress");
    }
}

// Street and city joined by a comma; this is the label of the analytics pick events.
QString streetAndCity(const ORVAddress& address) {
    return QStringLiteral("%1, %2").arg(address.streetName(), address.city());
}

QColor brand(QColor (OrvantaLibraryDelegate::*role)() const) {
    return ORVBrandColor::color(role);
}

using UIImage_OrvantaLibrary::imageOf;
} // namespace

ORVAddressPickerViewController::ORVAddressPickerViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, unsigned addressType, const Completion& completion)
    : m_delegate(std::move(delegate)), m_addressType(addressType) {
    const QString key = titleKey(addressType);
    if (!key.isEmpty()) {
        setTitle(text(key));
    }
    // Only a pickup picker asks the street number list to scroll to the closest number.
    m_shouldDisplayClosestAddress = addressType == ORVAddressTypeHelper::Pickup;
    // The completion runs inside the constructor, before the view loads, so the factories can set
    // the reference or selected address that later calls read.
    if (completion) {
        completion(*this);
    }
}

ORVAddressPickerViewController::~ORVAddressPickerViewController() {
    // Unregisters only when viewDidLoad registered.
    if (m_observesLocation) {
        ORVLocationManager::sharedManager().unregisterForNotifications(this);
    }
}

std::shared_ptr<ORVAddressPickerViewController> ORVAddressPickerViewController::pickerWithOrderInformation(
    const std::weak_ptr<ORVAddressPickerDelegate>& delegate, unsigned addressType,
    const std::shared_ptr<ORVOrderInformation>& orderInformation) {
    return kit::makeShared<ORVAddressPickerViewController>(
        delegate, addressType, [orderInformation](ORVAddressPickerViewController& picker) {
            // The reference address for searches is the trip's other end. A pickup search is made
            // near the destination, a destination search near the pickup, and a via search near
            // the pickup or, failing that, the destination. Without an order or a trip, or for
            // other types, no reference is set.
            const auto trip = orderInformation ? orderInformation->travelInformation() : nullptr;
            if (!trip) {
                return;
            }
            switch (picker.addressType()) {
            case ORVAddressTypeHelper::Pickup:
                picker.setReferenceAddress(trip->travelTo());
                break;
            case ORVAddressTypeHelper::Destination:
                picker.setReferenceAddress(trip->travelFrom());
                break;
            case ORVAddressTypeHelper::Via:
                picker.setReferenceAddress(trip->travelFrom() ? trip->travelFrom() : trip->travelTo());
                break;
            default:
                break;
            }
        });
}

std::shared_ptr<ORVAddressPickerViewController>
ORVAddressPickerViewController::pickerWithAddress(const std::weak_ptr<ORVAddressPickerDelegate>& delegate,
                                                  unsigned addressType,
                                                  const std::shared_ptr<ORVAddress>& address) {
    return kit::makeShared<ORVAddressPickerViewController>(
        delegate, addressType,
        [address](ORVAddressPickerViewController& picker) { picker.setSelectedAddress(address); });
}

std::weak_ptr<ORVAddressPickerDelegate> ORVAddressPickerViewController::weakPickDelegate() {
    // The picker itself acts as the delegate of the pickers it opens, so their picks pass through
    // addressPickerDidPickAddress here.
    return std::static_pointer_cast<ORVAddressPickerViewController>(shared_from_this());
}

// Analytics prefix for the address type, put in front of screen and event names.
QString ORVAddressPickerViewController::prefix() const {
    return ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType);
}

// ---- loading ----

void ORVAddressPickerViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    // When the outlets cannot be bound, nothing else is built: there is no map header and no data
    // controller, and the methods that check for them do nothing.
    if (!bindViews()) {
        return;
    }
    // styleViews must run first, because it creates the search display controller and the search
    // bar backdrop that the map header and the data controller receive next.
    styleViews();
    m_mapHeader = new ORVAddressPickerMapHeader(
        *this,
        {m_tableView, m_tableHeaderView, m_searchBar, m_searchBarBackdrop, m_mapViewContainerView,
         m_selectStreetOnMapIndicatorButton, m_mapTopContainerView, m_closeButton,
         m_mapTopContainerViewTitleLabel, m_mapBottomContainerView, m_mapBottomContainerViewTopTriangle,
         m_addressLoadingActivityIndiactorView, m_mapAddressIconImageView, m_addressLabel,
         m_confirmButtonContainerView, m_confirmButton, m_myPositionButton});

    // A favourite picker starts with the favourites section empty.
    m_tableController =
        std::make_shared<ORVAddressPickerDataController>(m_addressType == ORVAddressTypeHelper::Favorite);
    m_tableController->setSearchDisplayController(m_searchDisplayController);
    m_tableView->registerCellClass<ORVAddressSelectionTableViewCell>(
        ORVAddressSelectionTableViewCell::cellIdentifier());
    m_tableView->registerCellClass<ORVFavoriteAddressTableViewCell>(
        ORVFavoriteAddressTableViewCell::cellIdentifier());
    m_tableController->setTableView(m_tableView);
    // The data controller supplies the main table's rows; this picker answers its heights, headers
    // and selections.
    m_tableView->setDataSource(m_tableController);
    m_tableView->setDelegate(std::static_pointer_cast<ORVAddressPickerViewController>(shared_from_this()));
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setTableFooterView(new QWidget);
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    for (const QString& name :
         {kit::Application::DidEnterBackgroundNotification, kit::Application::WillTerminateNotification}) {
        // Queued favourite edits are saved even when the application goes to the background or
        // quits without the view disappearing.
        center.addObserver(this, name, [this](const kit::Notification&) { storeFavoriteChanges(); });
    }

    // Location updates are observed only when the service is on and not denied. The flag tells the
    // destructor to unregister, and the data controller is told that location services can be
    // used.
    if (ORVLocationManager::isServiceEnabled() && !ORVLocationManager::sharedManager().locationDenied()) {
        ORVLocationManager::sharedManager().registerForUpdateNotifications(
            this,
            [this](const kit::Notification& notification) { locationManagerNotification(notification); });
        m_observesLocation = true;
        m_tableController->setLocationServicesEnabled(true);
    }

    localizeView();
    updateTableHeaderView();
    // Places everything in the closed state without animation, so the card, triangle and position
    // button start hidden below the screen.
    setMapViewOpen(false, false);
}

bool ORVAddressPickerViewController::bindViews() {
    kit::LoadedLayout* loaded = layout();
    // Each outlet name must match a view in the loaded layout; without a layout the binding fails.
    return loaded && loaded->bindOutlets(
                         {{"tableView", m_tableView},
                          {"tableHeaderView", m_tableHeaderView},
                          {"searchBar", m_searchBar},
                          {"mapViewContainerView", m_mapViewContainerView},
                          {"selectStreetOnMapIndicatorButton", m_selectStreetOnMapIndicatorButton},
                          {"mapTopContainerView", m_mapTopContainerView},
                          {"closeButton", m_closeButton},
                          {"mapTopContainerViewTitleLabel", m_mapTopContainerViewTitleLabel},
                          {"mapBottomContainerView", m_mapBottomContainerView},
                          {"mapBottomContainerViewTopTriangle", m_mapBottomContainerViewTopTriangle},
                          {"addressLoadingActivityIndiactorView", m_addressLoadingActivityIndiactorView},
                          {"mapAddressIconImageView", m_mapAddressIconImageView},
                          {"addressLabel", m_addressLabel},
                          {"confirmButtonContainerView", m_confirmButtonContainerView},
                          {"confirmButton", m_confirmButton},
                          {"myPositionButton", m_myPositionButton}});
}

void ORVAddressPickerViewController::styleViews() {
    QWidget* root = view();
    // Resizes of the root view reach eventFilter, which lays the overlays out again.
    root->installEventFilter(this);
    const QColor dark = brand(&OrvantaLibraryDelegate::textColorDark);

    // The pill opens the map by the same path as a tap on the map. The map picker pointer is read
    // at tap time, because it is only created later, in updateTableHeaderView.
    connect(m_selectStreetOnMapIndicatorButton, &kit::Control::touchUpInside, this, [this] {
        didTapMapViewForMapAddressPickerViewController(m_mapAddressPickerViewController.get());
    });

    // Search bar (step 1 of loading).
    m_searchBar->setBarTintColor(Hex::colorWithHexString(QStringLiteral("#b3b3b3")));
    if (OrvantaLibrary::delegate()) {
        m_searchBar->setTintColor(QColor(128, 128, 128)); // the platform's grey, half white
    }
    // Created with the picker as its contents controller and parented to the picker, so it lives
    // as long as the picker.
    m_searchDisplayController = new kit::SearchDisplayController(m_searchBar, shared_from_this());
    m_searchDisplayController->setParent(this);
    const auto self = std::static_pointer_cast<ORVAddressPickerViewController>(shared_from_this());
    m_searchDisplayController->setDelegate(self);

    // The band over the top edge that shows when the table is pulled down.
    m_searchBarBackdrop = new kit::View(root);
    // The map header places this backdrop; here it only gets its colour.
    static_cast<kit::View*>(m_searchBarBackdrop.data())->setBackgroundColor(QColor(201, 201, 206));

    // Bar over the open map.
    m_closeButton->setImage(imageOf(ORVNavigationItemClose::imageWithColor(dark)), kit::Control::Normal);
    connect(m_closeButton, &kit::Control::touchUpInside, this, [this] { closeButtonTapped(); });
    m_mapTopContainerViewTitleLabel->setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 17));
    m_mapTopContainerViewTitleLabel->setTextColor(dark);

    // My-position button (step 6).
    m_myPositionButton->setCornerRadius(8);
    m_myPositionButton->setBorderWidth(1);
    m_myPositionButton->setBorderColor(QColor(0, 0, 0, int(0.2 * 255)));
    m_myPositionButton->setBackgroundColor(Qt::white);
    m_myPositionButton->setImage(
        imageOf(ORVMapMyPositionButton::imageWithColor(brand(&OrvantaLibraryDelegate::textColorLight))),
        kit::Control::Normal);
    connect(m_myPositionButton, &kit::Control::touchUpInside, this, [this] { centerAtUserLocation(); });

    // Card under the open map (step 7).
    m_mapBottomContainerView->setCornerRadius(kCardCornerRadius);
    m_mapBottomContainerView->setClipsToBounds(true); // the confirm button takes the card's lower corners
    m_mapBottomContainerView->setBorderWidth(0.5);
    m_mapBottomContainerView->setBorderColor(QColor(0, 0, 0, int(0.15 * 255)));
    // The triangle takes the card's fill so the two read as one shape pointing up at the pin.
    m_mapBottomContainerViewTopTriangle->setTriangleColor(m_mapBottomContainerView->backgroundColor(),
                                                          Qt::transparent);
    const QImage pin = ORVPinAddress::image();
    m_mapAddressIconImageView->setImage(imageOf(pin));
    // Dividing by the device pixel ratio gives the view the image's logical size: a 2x image of
    // 48×60 pixels makes a 24×30 view.
    m_mapAddressIconImageView->resize(pin.size() / pin.devicePixelRatio());
    m_addressLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    m_addressLabel->setTextColor(dark);
    m_confirmButton->setBackgroundColor(brand(&OrvantaLibraryDelegate::primaryButtonColor));
    m_confirmButton->setTitleColor(brand(&OrvantaLibraryDelegate::primaryButtonTextColor),
                                   kit::Control::Normal);
    m_confirmButton->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, 15));
    // Confirm stays off until the map picker reports a found address.
    m_confirmButton->setEnabled(false);
    connect(m_confirmButton, &kit::Control::touchUpInside, this, [this] { selectAddress(); });
}

void ORVAddressPickerViewController::localizeView() {
    const QString key = titleKey(m_addressType);
    if (!key.isEmpty()) {
        setTitle(text(key));
    }
    m_searchBar->setPlaceholder(text("pick_address_hint_search"));
    // Types without a title, such as favourite, title the map bar with the pick-from-map text.
    m_mapTopContainerViewTitleLabel->setText(key.isEmpty() ? text("pick_address_pick_from_map") : text(key));
    m_confirmButton->setTitle(text("map_picker_select").toUpper());
    m_selectStreetOnMapIndicatorButton->setTitle(text("pick_address_pick_from_map").toUpper());
    // The pill is resized to its new text, and the layout then centres it again.
    m_selectStreetOnMapIndicatorButton->adjustSize();
    layoutOverlays();
}

void ORVAddressPickerViewController::updateTableHeaderView() {
    // Before the table has been sized, the view's width stands in for the table's.
    const int width = m_tableView->width() > 0 ? m_tableView->width() : view()->width();
    // The search bar goes back to the top of the header, above the map strip that starts 44 below.
    m_searchBar->setParent(m_tableHeaderView);
    m_searchBar->setGeometry(0, 0, width, int(kSearchBarHeight));
    m_searchBar->show();
    // The embedded map picker is built only once. It reports picks to this picker and map events
    // to its map delegate, and starts with its map disabled until the map opens. Its view goes
    // inside the strip, with the pill raised over it.
    if (!m_mapAddressPickerViewController) {
        m_mapAddressPickerViewController = ORVMapAddressPickerViewController::mapAddressPickerWithDelegate(
            weakPickDelegate(), m_addressType);
        m_mapAddressPickerViewController->setMapAddressPickerDelegate(
            std::static_pointer_cast<ORVAddressPickerViewController>(shared_from_this()));
        m_mapAddressPickerViewController->setMapViewEnabled(false);
        addChildViewController(m_mapAddressPickerViewController);
        QWidget* mapView = m_mapAddressPickerViewController->view();
        mapView->setParent(m_mapViewContainerView);
        mapView->show();
        m_selectStreetOnMapIndicatorButton->raise();
        m_mapHeader->setMapPicker(m_mapAddressPickerViewController);
    }
    m_tableHeaderView->setGeometry(0, 0, width, int(kHeaderHeight));
    m_tableView->setTableHeaderView(m_tableHeaderView);
    layoutOverlays();
}

bool ORVAddressPickerViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the loaded root view trigger a new layout; every event still goes on to the
    // base filter.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutOverlays();
    }
    return ORVBaseViewController::eventFilter(watched, event);
}

void ORVAddressPickerViewController::layoutOverlays() {
    if (m_mapHeader) {
        m_mapHeader->layoutViews();
    }
}

// ---- appearance ----

void ORVAddressPickerViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    ORVGoogleAnalyticsHelper::sendScreenName(screenViewName(m_addressType), false);
    // Clears the row left selected when returning from a pushed screen.
    if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->deselectRow(*selected, animated);
    }
}

void ORVAddressPickerViewController::viewWillDisappear(bool animated) {
    ORVBaseViewController::viewWillDisappear(animated);
    // The open map hid the bar; whatever shows next gets it back.
    if (const auto navigation = navigationController();
        navigation && navigation->isNavigationBarHidden() && isMapViewOpen()) {
        navigation->setNavigationBarHidden(false);
    }
    storeFavoriteChanges();
}

void ORVAddressPickerViewController::storeFavoriteChanges() {
    // Skipped for a favourite picker, and when viewDidLoad stopped before creating the data
    // controller.
    if (m_addressType != ORVAddressTypeHelper::Favorite && m_tableController) {
        m_tableController->updateUserFavorites();
    }
}

void ORVAddressPickerViewController::didReceiveMemoryWarning() {
    if (m_tableController) {
        // Only the search results are dropped; the stored lists stay.
        m_tableController->clearSearchResults();
    }
}

// ---- the map ----

void ORVAddressPickerViewController::setMapViewOpen(bool open, bool animated) {
    // Loading the view first makes sure the map header exists, so a call made before the picker is
    // shown still takes effect.
    loadViewIfNeeded();
    if (m_mapHeader) {
        m_mapHeader->setOpen(open, animated);
    }
}

void ORVAddressPickerViewController::closeButtonTapped() {
    setMapViewOpen(false, true);
}

void ORVAddressPickerViewController::centerAtUserLocation() {
    m_mapAddressPickerViewController->centerUserLocation();
}

void ORVAddressPickerViewController::selectAddress() {
    m_mapAddressPickerViewController->selectCurrentAddress();
}

void ORVAddressPickerViewController::didTapMapViewForMapAddressPickerViewController(
    ORVMapAddressPickerViewController* controller) {
    // Taps from another map picker, or taps while the map is already open, are ignored.
    if (controller == m_mapAddressPickerViewController.get() && !isMapViewOpen()) {
        setMapViewOpen(true, true);
    }
}

void ORVAddressPickerViewController::didStartSearchingForAddressWithMapAddressPickerViewController(
    ORVMapAddressPickerViewController*) {
    // While the map picker looks up the address under the pin, confirm is off and the spinner
    // replaces the pin icon.
    m_confirmButton->setEnabled(false);
    m_addressLabel->setText(text("map_picker_status_loading"));
    m_addressLoadingActivityIndiactorView->startAnimating();
    m_mapAddressIconImageView->hide();
}

void ORVAddressPickerViewController::mapAddressPickerViewControllerDidFoundAddress(
    ORVMapAddressPickerViewController*, const std::shared_ptr<ORVAddress>& address) {
    m_addressLoadingActivityIndiactorView->stopAnimating();
    m_mapAddressIconImageView->show();
    // A null address leaves confirm off and shows the not-found text instead.
    m_confirmButton->setEnabled(address != nullptr);
    m_addressLabel->setText(address ? address->displayStringWithStreetNumber(true)
                                    : text("map_picker_status_address_not_found_by_orvanta_api"));
    layoutOverlays();
}

void ORVAddressPickerViewController::addressPickerDidPickAddress(kit::ViewController*,
                                                                 const std::shared_ptr<ORVAddress>& address,
                                                                 unsigned addressType) {
    // The selection is recorded even when it is null, but only a real address reaches the
    // delegate. Any pick closes an open map at once, without animation.
    m_selectedAddress = address;
    if (address) {
        if (const auto pickDelegate = delegate()) {
            pickDelegate->addressPickerDidPickAddress(this, address, addressType);
        }
    }
    if (isMapViewOpen()) {
        setMapViewOpen(false, false);
    }
}

// ---- location ----

void ORVAddressPickerViewController::locationManagerNotification(const kit::Notification& notification) {
    // Notifications without an object carry no location, and the nearby row is reloaded only when
    // it exists.
    if (!notification.object.isValid() || !m_tableView) {
        return;
    }
    if (m_tableController->tableViewNumberOfRowsInSection(*m_tableView, kNearbySection) > 0) {
        m_tableView->reloadRows({kit::IndexPath::forRow(0, kNearbySection)}, kit::TableRowAnimation::None);
    }
}

QGeoCoordinate ORVAddressPickerViewController::searchCoordinate() const {
    // The data controller uses a coordinate only when it is valid, so both disabled services and a
    // missing fix give an invalid one.
    if (!m_tableController || !m_tableController->isLocationServicesEnabled()) {
        return {};
    }
    // No position yet: send none rather than a made-up one.
    const auto location = ORVLocationManager::sharedManager().mostRecentLocation();
    return location ? location->coordinate() : QGeoCoordinate();
}

// ---- search ----

void ORVAddressPickerViewController::performSearchWithQuery(const QString& query) {
    // The retry handler is built once and reruns the search with the bar's current text, not the
    // query of the failed attempt. The weak pointer stops it from calling a picker that is gone.
    if (!m_retryRequestHandler) {
        QPointer<ORVAddressPickerViewController> weakSelf(this);
        m_retryRequestHandler = ORVRetryRequestHandler::handlerWithRetryBlock([weakSelf] {
            if (weakSelf) {
                weakSelf->performSearchWithSearchFieldTextAsQuery();
            }
        });
    }
    // The number typed with the street is passed on, so results that have street numbers take it.
    const QString number = NSString_OrvantaLibrary::streetNumberAndLetterFromString(query);
    m_tableController->performSearchWithQuery(query, m_referenceAddress, searchCoordinate(),
                                              m_retryRequestHandler, number);
    // The results table is reloaded at once, so it shows the state the new search left before any
    // answer arrives.
    if (m_searchDisplayController->isSearchResultsTableViewLoaded()) {
        m_searchDisplayController->searchResultsTableView()->reloadData();
    }
}

void ORVAddressPickerViewController::performSearchWithSearchFieldTextAsQuery() {
    performSearchWithQuery(m_searchBar->text());
}

bool ORVAddressPickerViewController::searchDisplayControllerShouldReloadTableForSearchString(
    kit::SearchDisplayController&, const QString& searchString) {
    // For example, "ab" forgets the search while "abc" starts one; the results found earlier stay
    // in both cases.
    if (searchString.size() >= kMinimumSearchLength) {
        performSearchWithQuery(searchString);
    } else {
        m_tableController->forgetSearch();
    }
    // Returning true lets the search display controller reload the results table, which
    // forgetSearch leaves to its caller.
    return true;
}

void ORVAddressPickerViewController::searchDisplayControllerDidBeginSearch(kit::SearchDisplayController&) {
    ORVGoogleAnalyticsHelper::sendScreenName(prefix() + QStringLiteral("Sök gatuadress"), false);
}

void ORVAddressPickerViewController::searchDisplayControllerDidEndSearch(kit::SearchDisplayController&) {
    // When the search ends, the bar goes back to the top of the header at the table's width.
    m_searchBar->setParent(m_tableHeaderView);
    m_searchBar->setGeometry(0, 0, m_tableView->width(), int(kSearchBarHeight));
    m_searchBar->show();
}

void ORVAddressPickerViewController::searchDisplayControllerDidLoadSearchResultsTableView(
    kit::SearchDisplayController&, kit::TableView& tableView) {
    // The results table shares the data controller and this delegate; each table callback tells it
    // from the main table by its address.
    tableView.setDataSource(m_tableController);
    tableView.setDelegate(std::static_pointer_cast<ORVAddressPickerViewController>(shared_from_this()));
    tableView.setContentInset(QMarginsF(0, 0, 0, kResultsBottomInset));
    tableView.setTableFooterView(new QWidget); // no separators below the last result
}

// ---- tables ----

double ORVAddressPickerViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
    if (&tableView != m_tableView) {
        // All result rows, message row included, share one height.
        return kSearchRowHeight;
    }
    return indexPath.section == kNearbySection ? kNearbyRowHeight : kRowHeight;
}

double ORVAddressPickerViewController::tableViewHeightForHeaderInSection(kit::TableView& tableView,
                                                                         int section) {
    // The nearby section and the results table get the near-zero height, which shows no header.
    if (&tableView != m_tableView || section == kNearbySection) {
        return ORVAddressPickerDataController::kNoHeaderHeight;
    }
    // The favourites height comes from the data controller and is floored at the near-zero height,
    // so it never reaches zero.
    if (section == kFavoriteSection) {
        return std::max(m_tableController->favoriteSectionHeaderHeight(),
                        ORVAddressPickerDataController::kNoHeaderHeight);
    }
    // The recent section shows a header only when it has recent addresses.
    return m_tableController->latestTrips().isEmpty() ? ORVAddressPickerDataController::kNoHeaderHeight
                                                      : kSectionHeaderHeight;
}

QWidget* ORVAddressPickerViewController::tableViewViewForHeaderInSection(kit::TableView& tableView,
                                                                         int section) {
    // There is no header view for the results table, the nearby section or an empty section.
    if (&tableView != m_tableView || section == kNearbySection ||
        m_tableController->tableViewNumberOfRowsInSection(tableView, section) == 0) {
        return nullptr;
    }
    const char* key =
        section == kFavoriteSection ? "pick_address_favorite_addresses" : "pick_address_latest_addresses";
    // A plain container sized to the table width by 42 holds the styled header, which fills it.
    // The text gets a leading space and is upper-cased.
    auto* header = new QWidget;
    header->resize(tableView.width(), int(kSectionHeaderHeight));
    QWidget* styled =
        ORVTableViewStyler::newTableViewHeaderWithText((QStringLiteral(" ") + text(key)).toUpper());
    styled->setParent(header);
    styled->setGeometry(header->rect());
    return header;
}

void ORVAddressPickerViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                              const kit::IndexPath&) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVAddressPickerViewController::scrollViewWillBeginDragging(kit::ScrollView& scrollView) {
    // Only drags of the main table reach the data controller; result table drags are ignored.
    if (&scrollView == m_tableView) {
        m_tableController->handleTableViewWillBeginDragging();
    }
}

void ORVAddressPickerViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) {
    if (&tableView != m_tableView) {
        // The message row picks nothing, so its selection is simply undone.
        if (m_tableController->showsMessageRow()) {
            tableView.deselectRow(indexPath, true);
            return;
        }
        pickSearchResult(indexPath.row);
        return;
    }
    if (indexPath.section == kNearbySection) {
        // With no position yet, the nearby list gets 0,0. Its picks come back to this picker
        // through weakPickDelegate.
        const auto location = ORVLocationManager::sharedManager().mostRecentLocation();
        const QGeoCoordinate coordinate = location ? location->coordinate() : QGeoCoordinate(0, 0);
        const auto nearby = kit::makeShared<ORVNearbyAddressesPickerViewController>(
            weakPickDelegate(), coordinate, m_addressType);
        if (const auto navigation = navigationController()) {
            navigation->pushViewController(nearby, true);
        }
        return;
    }
    pickStoredRow(indexPath);
}

void ORVAddressPickerViewController::pickStoredRow(const kit::IndexPath& indexPath) {
    // When the row has no stored address, nothing is picked or logged, but the row is still
    // deselected.
    const auto address = m_tableController->toAddressForRowAtIndexPath(indexPath);
    const bool favorite = indexPath.section == kFavoriteSection;
    if (address) {
        // Goes through this picker's own delegate method, which records the selection, forwards it
        // and closes an open map.
        addressPickerDidPickAddress(this, address, m_addressType);
        ORVGoogleAnalyticsHelper::sendEventWithCategory(prefix() + QStringLiteral("Välj adress"),
                                                        favorite ? QStringLiteral("Favorit")
                                                                 : QStringLiteral("Senaste"),
                                                        streetAndCity(*address), std::nullopt);
        kit::UsageAnalytics::sharedInstance().logEvent(
            kAddressPick, {{kMethod, favorite ? QStringLiteral("FAVORITE") : QStringLiteral("HISTORY")}});
    }
    if (m_tableView) {
        m_tableView->deselectRow(indexPath, true);
    }
}

void ORVAddressPickerViewController::pickSearchResult(int row) {
    // value() gives null for a row past the list's end, so an outdated row index picks nothing.
    const auto result = m_tableController->searchResults().value(row);
    if (!result) {
        return;
    }
    ORVGoogleAnalyticsHelper::sendEventWithCategory(prefix() + QStringLiteral("Välj adress"),
                                                    QStringLiteral("Fritext"), streetAndCity(*result),
                                                    std::nullopt);
    kit::UsageAnalytics::sharedInstance().logEvent(kAddressPick, {{kMethod, QStringLiteral("FREETEXT")}});
    // A street that has numbers but no chosen one yet opens the street number list, which reports
    // to the outer delegate directly rather than to this picker.
    if (result->hasStreetNumbers() && result->streetNumberAndLetter().isEmpty()) {
        const auto list =
            kit::makeShared<ORVStreetNumberListViewController>(m_delegate, result, m_addressType);
        if (m_shouldDisplayClosestAddress) {
            list->setScrollToClosestAddress(true);
        }
        if (const auto navigation = navigationController()) {
            navigation->pushViewController(list, true);
        }
        return;
    }
    // A street without numbers is picked with street number 0 and logged as such.
    if (!result->hasStreetNumbers()) {
        result->setStreetNumber(0);
        ORVGoogleAnalyticsHelper::sendEventWithCategory(prefix() + QStringLiteral("Välj gatnummer"),
                                                        QStringLiteral("Inget gatnummer"),
                                                        streetAndCity(*result), std::nullopt);
        kit::UsageAnalytics::sharedInstance().logEvent(kStreetNumberPick,
                                                       {{kMethod, QStringLiteral("NONUMBER")}});
    }
    // A result that already carries its number, or has no numbers at all, is recorded and
    // forwarded here.
    m_selectedAddress = result;
    if (const auto pickDelegate = delegate()) {
        pickDelegate->addressPickerDidPickAddress(this, result, m_addressType);
    }
}
