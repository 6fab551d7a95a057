/*
 * Declares the address picker screen, which is also the delegate of the pickers and search it
 * hosts: it receives picks from nested address pickers, address results from the map picker, and
 * callbacks from its table view and search display controller. Its owner, which gets the final
 * pick, is held only weakly. The nested map picker, data controller and retry handler are held by
 * shared pointer. Views and the map header are held by QPointer, so each goes null once its widget
 * is destroyed. The factory functions return a shared pointer already set up with either the order
 * information or a selected address.
 */
#pragma once

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressPickerMapHeader.h"
#include "addresses/ORVMapAddressPickerViewControllerDelegate.h"
#include "addresses/ORVMapButton.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/table/TableView.h"
#include "ui/base/ORVBaseViewController.h"

#include "kit/ui/search/SearchDisplayDelegate.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// Forward declarations are enough because these types appear here only behind pointers or shared
// pointers.
class ORVAddress;
class ORVAddressPickerDataController;
class ORVMapAddressPickerViewController;
class ORVOrderInformation;
class ORVRetryRequestHandler;
class ORVTriangle;

namespace kit {
struct Notification;
}

/// The screen on which the passenger chooses one address: the pickup (type 1), destination (2)
/// or via address (3) of the trip being booked, or the address of a favourite (4). One table
/// (the nearby row, the favourites, the recent addresses) under a header with the search bar
/// and a strip of map that opens to the full screen (`ORVAddressPickerMapHeader`, which the screen
/// owns). The pick goes to the delegate, which decides what happens next; the screen never pops
/// itself.
class ORVAddressPickerViewController : public ORVBaseViewController,
                                       public ORVAddressPickerDelegate,
                                       public ORVMapAddressPickerViewControllerDelegate,
                                       public kit::TableViewDelegate,
                                       public kit::SearchDisplayDelegate {
    Q_OBJECT
public:
    // These mirror the map header's constants, so the picker and its header work from the same
    // sizes and animation time.
    static constexpr double kHeaderHeight = ORVAddressPickerMapHeader::kHeaderHeight;
    static constexpr double kSearchBarHeight = ORVAddressPickerMapHeader::kSearchBarHeight;
    static constexpr double kMapAnimationDuration = ORVAddressPickerMapHeader::kMapAnimationDuration;

    using Completion = std::function<void(ORVAddressPickerViewController& picker)>;

    // The delegate is taken as a weak pointer, so constructing a picker never extends the
    // delegate's lifetime.
    ORVAddressPickerViewController(std::weak_ptr<ORVAddressPickerDelegate> delegate, unsigned addressType,
                                   const Completion& completion = {});
    ~ORVAddressPickerViewController() override;

    /// A picker whose searches prefer results near the trip's other end.
    static std::shared_ptr<ORVAddressPickerViewController>
    pickerWithOrderInformation(const std::weak_ptr<ORVAddressPickerDelegate>& delegate, unsigned addressType,
                               const std::shared_ptr<ORVOrderInformation>& orderInformation);
    /// A picker that starts with `address` selected.
    static std::shared_ptr<ORVAddressPickerViewController>
    pickerWithAddress(const std::weak_ptr<ORVAddressPickerDelegate>& delegate, unsigned addressType,
                      const std::shared_ptr<ORVAddress>& address);

    // This locks the weak pointer, so it returns null once every owner of the delegate has
    // released it. Callers must check the result before use.
    std::shared_ptr<ORVAddressPickerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVAddressPickerDelegate>& delegate) { m_delegate = delegate; }
    unsigned addressType() const { return m_addressType; }
    std::shared_ptr<ORVAddress> referenceAddress() const { return m_referenceAddress; }
    void setReferenceAddress(const std::shared_ptr<ORVAddress>& address) { m_referenceAddress = address; }
    std::shared_ptr<ORVAddress> selectedAddress() const { return m_selectedAddress; }
    void setSelectedAddress(const std::shared_ptr<ORVAddress>& address) { m_selectedAddress = address; }
    bool shouldDisplayClosestAddress() const { return m_shouldDisplayClosestAddress; }
    std::shared_ptr<ORVAddressPickerDataController> tableController() const { return m_tableController; }
    std::shared_ptr<ORVRetryRequestHandler> retryRequestHandler() const { return m_retryRequestHandler; }
    std::shared_ptr<ORVMapAddressPickerViewController> mapAddressPickerViewController() const {
        return m_mapAddressPickerViewController;
    }

    // Views (loaded with the view).
    kit::TableView* tableView() const { return m_tableView; }
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    kit::SearchBar* searchBar() const { return m_searchBar; }
    kit::SearchDisplayController* searchDisplayController() const { return m_searchDisplayController; }
    QWidget* mapViewContainerView() const { return m_mapViewContainerView; }
    ORVMapButton* selectStreetOnMapIndicatorButton() const { return m_selectStreetOnMapIndicatorButton; }
    kit::View* mapTopContainerView() const { return m_mapTopContainerView; }
    kit::Button* closeButton() const { return m_closeButton; }
    kit::Label* mapTopContainerViewTitleLabel() const { return m_mapTopContainerViewTitleLabel; }
    kit::View* mapBottomContainerView() const { return m_mapBottomContainerView; }
    kit::Label* addressLabel() const { return m_addressLabel; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* myPositionButton() const { return m_myPositionButton; }
    // This is false both while the header does not exist yet and after Qt has destroyed it,
    // because the QPointer reads as null in either case.
    bool isMapViewOpen() const { return m_mapHeader && m_mapHeader->isOpen(); }

    void setMapViewOpen(bool open, bool animated);
    void closeButtonTapped();
    void centerAtUserLocation();
    void selectAddress();
    /// Searches for `query` near the reference address (else the passenger's position).
    void performSearchWithQuery(const QString& query);
    void performSearchWithSearchFieldTextAsQuery();

    void localizeView() override;

    // ---- ORVAddressPickerDelegate (the map picker's and the nearby list's picks) ----
    void addressPickerDidPickAddress(kit::ViewController* picker, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override;

    // ---- ORVMapAddressPickerViewControllerDelegate ----
    void
    didTapMapViewForMapAddressPickerViewController(ORVMapAddressPickerViewController* controller) override;
    void didStartSearchingForAddressWithMapAddressPickerViewController(
        ORVMapAddressPickerViewController* controller) override;
    void mapAddressPickerViewControllerDidFoundAddress(ORVMapAddressPickerViewController* controller,
                                                       const std::shared_ptr<ORVAddress>& address) override;

    // ---- tables ----
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

    // ---- search ----
    bool searchDisplayControllerShouldReloadTableForSearchString(kit::SearchDisplayController& controller,
                                                                 const QString& searchString) override;
    void searchDisplayControllerDidBeginSearch(kit::SearchDisplayController& controller) override;
    void searchDisplayControllerDidEndSearch(kit::SearchDisplayController& controller) override;
    void searchDisplayControllerDidLoadSearchResultsTableView(kit::SearchDisplayController& controller,
                                                              kit::TableView& tableView) override;

    /// Drops the search results, as the platform's memory warning does.
    void didReceiveMemoryWarning();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // This is a Qt event filter, so returning true consumes the event and keeps it from reaching
    // the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // This fills the view QPointers that the accessors under "Views" return. Until it has run,
    // those accessors give null.
    bool bindViews();
    void styleViews();
    /// A trip picker writes the favourites its star and delete taps queued (and uploads the list
    /// when something was queued): as it goes, when the application goes to the background and
    /// when it ends with the picker open.
    void storeFavoriteChanges();
    void updateTableHeaderView();
    void layoutOverlays();
    void locationManagerNotification(const kit::Notification& notification);
    QGeoCoordinate searchCoordinate() const;
    // Search results are addressed by a single row index, while stored rows need a full index path
    // because that table has several sections (nearby, favourites, recent).
    void pickSearchResult(int row);
    void pickStoredRow(const kit::IndexPath& indexPath);
    std::weak_ptr<ORVAddressPickerDelegate> weakPickDelegate();
    QString prefix() const;

    // This is weak on purpose, so the picker never keeps the object that receives its pick alive.
    // Read it through delegate(), which locks it and may return null.
    std::weak_ptr<ORVAddressPickerDelegate> m_delegate;
    // This is 0 by default, which lies outside the 1 to 4 range the class comment lists, so a real
    // type has to be supplied through the constructor.
    unsigned m_addressType = 0;
    // This holds the address set by setReferenceAddress. It may be null, and then searches fall
    // back to the passenger's position, as performSearchWithQuery's comment says.
    std::shared_ptr<ORVAddress> m_referenceAddress;
    std::shared_ptr<ORVAddress> m_selectedAddress;
    bool m_shouldDisplayClosestAddress = false;
    // These three are shared pointers, so each object stays alive for as long as any holder keeps
    // a copy, even after this picker is destroyed.
    std::shared_ptr<ORVAddressPickerDataController> m_tableController;
    std::shared_ptr<ORVRetryRequestHandler> m_retryRequestHandler;
    std::shared_ptr<ORVMapAddressPickerViewController> m_mapAddressPickerViewController;
    // The screen owns the header widget, but the QPointer still goes null if Qt deletes it. That
    // is why isMapViewOpen tests it before calling isOpen.
    QPointer<ORVAddressPickerMapHeader> m_mapHeader;
    bool m_observesLocation = false;

    // Every view field is a QPointer, so each is null before bindViews has run and again after its
    // widget is destroyed. The public getters hand out raw pointers that can therefore be null.
    QPointer<kit::TableView> m_tableView;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<kit::SearchBar> m_searchBar;
    QPointer<kit::SearchDisplayController> m_searchDisplayController;
    QPointer<QWidget> m_mapViewContainerView;
    QPointer<ORVMapButton> m_selectStreetOnMapIndicatorButton;
    QPointer<kit::View> m_mapTopContainerView;
    QPointer<kit::Button> m_closeButton;
    QPointer<kit::Label> m_mapTopContainerViewTitleLabel;
    QPointer<kit::View> m_mapBottomContainerView;
    QPointer<ORVTriangle> m_mapBottomContainerViewTopTriangle;
    QPointer<kit::ActivityIndicator> m_addressLoadingActivityIndiactorView;
    QPointer<kit::ImageView> m_mapAddressIconImageView;
    QPointer<kit::Label> m_addressLabel;
    QPointer<kit::View> m_confirmButtonContainerView;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_myPositionButton;
    QPointer<QWidget> m_searchBarBackdrop;
};
