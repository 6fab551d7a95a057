/*
 * Declares the trip-booking screen's controller. It is at once a view controller with a burger
 * menu and an elastic header, the keyed data source of its own table, and the delegate that the
 * address picker, the date-time picker and travel-information updates call back through their
 * override methods. Table sections and rows are named by the string constants, and row heights,
 * animation times, alert intervals and price-layout widths are compile-time constants. Shared
 * state sits in shared_ptr members (the order draft, the retry handler and the observers) and in a
 * few flags. Every view and cell is held by a QPointer, so a destroyed widget reads as null
 * instead of dangling. The lifecycle hooks and the event filter are protected, so only base-class
 * virtual calls, the class itself and subclasses reach them.
 */
#pragma once

#include "addresses/ORVAddressPickerDelegate.h"
#include "booking/ORVTravelInformationProtocol.h"
#include "booking/picker/ORVDateTimePickerDelegate.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "orders/ORVCurrentOrderView.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

// Forward declarations are enough here because these types appear only inside shared_ptr
// parameters, return types and members. Code that touches their members must include their full
// headers.
class DbOrder;
class ORVAddress;
class ORVOrderInformation;
class ORVRetryRequestHandler;
namespace kit {
// Declared ahead because this header only holds a QPointer to a ProgressHUD and takes a
// Notification by const reference.
class ProgressHUD;
struct Notification;
} // namespace kit

/// The screen on which the passenger composes a trip, the root of the main navigation stack
/// for the whole run: from, to and via rows, the time and passenger rows (each switched by the
/// configuration), the closest car's minutes, the price as spinning digits (crowns) or as a
/// decimal amount, the Next button that takes the one order draft to the confirmation, and a
/// banner for the passenger's bookings still under way.
class ORVBookingViewController : public ORVViewControllerWithBurgerMenuAndElasticHeader,
                                 public ORVKeyedTableDataSource,
                                 public ORVAddressPickerDelegate,
                                 public ORVTravelInformationProtocol,
                                 public ORVDateTimePickerDelegate {
    Q_OBJECT
public:
    // Keys of the keyed table data source, two section keys followed by row keys. As C++17 inline
    // static members, each key is a single object shared by every translation unit, so other code
    // can compare against these same constants.
    static inline const QString AddressSection = QStringLiteral("addressSection");
    static inline const QString OptionsSection = QStringLiteral("optionsSection");
    static inline const QString FromRow = QStringLiteral("fromRow");
    static inline const QString ToRow = QStringLiteral("toRow");
    static inline const QString ViaRow = QStringLiteral("viaRow");
    static inline const QString TravelTimeRow = QStringLiteral("travelTimeRow");
    static inline const QString PassengerOptionRow = QStringLiteral("passengerOptionRow");
    static inline const QString ClosestCarRow = QStringLiteral("closestCarRow");
    static inline const QString OrderWasPlacedNotification = QStringLiteral("orderWasPlaced");
    // Keys naming the two location-services alerts, one for services switched off and one for
    // access not allowed.
    static inline const QString LocationServicesDisabledKey =
        QStringLiteral("location-services-disabled-notification");
    static inline const QString LocationServicesDisallowedKey =
        QStringLiteral("location-services-disallowed-notification");

    // Row heights in points. kRowHeight and kSmallPhoneRowHeight are the two values behind
    // rowHeight(), while the closest-car row has its own fixed 44.
    static constexpr double kRowHeight = 54;
    static constexpr double kSmallPhoneRowHeight = 44;
    static constexpr double kClosestCarRowHeight = 44;
    // Durations in seconds, matching the double type of kAnimationSeconds and the other timing
    // constants.
    static constexpr double kAnimationSeconds = 0.3;
    static constexpr double kSwitchSeconds = 0.5;
    static constexpr double kClosestCarRowDelaySeconds = 0.5;
    // One minute, in seconds.
    static constexpr double kPriceMaxAgeSeconds = 60;
    // 86400 s is one day and 172800 s is two days. Typing them as qint64 matches the type of
    // QDateTime second differences such as secsTo.
    static constexpr qint64 kDisabledAlertIntervalSeconds = 86400;
    static constexpr qint64 kDeniedAlertIntervalSeconds = 172800;
    // Widths in points. 99 is exactly three digits of 33 each.
    static constexpr int kDigitWidth = 33;
    static constexpr int kMinimumSpinnerWidth = 99;
    static constexpr double kNextButtonMargin = 16;

    ORVBookingViewController();
    ~ORVBookingViewController() override;

    // Static factory that hands out the controller in a shared_ptr, the same ownership form that
    // the private self() returns.
    static std::shared_ptr<ORVBookingViewController> viewController();

    // ---- state ----

    std::shared_ptr<ORVOrderInformation> orderInformation() const { return m_orderInformation; }
    // These getters return by value. A caller's copy of a shared_ptr shares ownership, so it keeps
    // the object alive even after the member is replaced.
    QString lastKnownLocale() const { return m_lastKnownLocale; }
    // Empty until a time is stored, so callers must check has_value() before reading it.
    std::optional<QDateTime> lastUpdate() const { return m_lastUpdate; }
    std::shared_ptr<ORVRetryRequestHandler> retryRequestHandler() const { return m_retryRequestHandler; }
    // As a QVariant, it can carry an order id in either form the shell passes (number or text), or
    // it can be invalid.
    QVariant orderNumberToShowAtAppear() const { return m_orderNumberToShowAtAppear; }
    /// The order id the shell last asked this screen to show.
    QVariant presentedOrderNumber() const { return m_presentedOrderNumber; }
    // These three flags start false, and their getters only read them.
    bool hasFetchedBookingsOnce() const { return m_hasFetchedBookingsOnce; }
    bool isShowingNextButton() const { return m_isShowingNextButton; }
    bool isShowingCurrentOrderView() const { return m_isShowingCurrentOrderView; }
    /// The trip's addresses.
    std::shared_ptr<ORVAddress> fromAddress() const;
    std::shared_ptr<ORVAddress> toAddress() const;
    std::shared_ptr<ORVAddress> viaAddress() const;

    // ---- views ----

    ORVTableView* tableView() const { return m_tableView; }
    // View getters turn QPointer members into raw pointers. A pointer is null once its widget is
    // destroyed, and callers gain no ownership, so they must not delete it.
    kit::Button* nextButton() const { return m_nextButton; }
    kit::LayoutConstraint* nextButtonCurrentBookingMarginConstraint() const {
        return m_nextButtonCurrentBookingMarginConstraint;
    }
    ORVCurrentOrderView* currentBookingView() const { return m_currentBookingView; }
    kit::LayoutConstraint* spaceBetweenCurrentBookingAndBottom() const {
        return m_spaceBetweenCurrentBookingAndBottom;
    }
    kit::ImageView* dunstaveBackgroundImageView() const { return m_dunstaveBackgroundImageView; }
    kit::Label* priceCaption() const { return m_priceCaption; }
    ORVSpinningNumbersView* priceSpinner() const { return m_priceSpinner; }
    kit::View* spinningNumberContainerView() const { return m_spinningNumberContainerView; }
    kit::LayoutConstraint* spinnerViewWidthConstraint() const { return m_spinnerViewWidthConstraint; }
    kit::Label* currencyLabel() const { return m_currencyLabel; }
    kit::LayoutConstraint* spaceBetweenSpinnerAndCurrencyContraint() const {
        return m_spaceBetweenSpinnerAndCurrencyContraint;
    }
    kit::ActivityIndicator* priceActivityView() const { return m_priceActivityView; }
    kit::View* decimalPriceViewContainerView() const { return m_decimalPriceViewContainerView; }
    kit::View* decimalPriceViewBox() const { return m_decimalPriceViewBox; }
    kit::Label* decimalPriceViewTotalPriceLabel() const { return m_decimalPriceViewTotalPriceLabel; }
    kit::Label* decimalPriceViewPriceLabel() const { return m_decimalPriceViewPriceLabel; }
    kit::Label* decimalPriceViewCurrencyLabel() const { return m_decimalPriceViewCurrencyLabel; }
    kit::ActivityIndicator* decimalPriceViewActivityIndicator() const {
        return m_decimalPriceViewActivityIndicator;
    }
    ORVAddressCell* fromCell() const { return m_fromCell; }
    ORVAddressCell* toCell() const { return m_toCell; }
    ORVAddressCell* viaCell() const { return m_viaCell; }
    ORVTravelTimeCell* travelTimeCell() const { return m_travelTimeCell; }
    ORVPassengerOptionCell* passengerOptionCell() const { return m_passengerOptionCell; }
    ORVBookingClosestCarCell* closestCarCell() const { return m_closestCarCell; }
    kit::Button* switchToAndFromButton() const { return m_switchToAndFromButton; }
    kit::Label* fromStreetLabelAnimationLabel() const { return m_fromStreetLabelAnimationLabel; }
    kit::Label* toStreetLabelAnimationLabel() const { return m_toStreetLabelAnimationLabel; }

    /// The row height of this device: 44 on a phone shorter than 568 points, else 54.
    static double rowHeight();

    void localizeView() override;

    // ---- entry points of the shell, the pickers and the dialogs ----

    /// Shows the order with this id (a positive whole number, or its text).
    void presentOrderWithOrderNumber(const QVariant& orderNumber);
    // The three-address form hands over from, to and via in one call. The single form below names
    // the affected address with the unsigned addressType. Both pass the calling picker as a
    // kit::ViewController*.
    void addressPickerDidPickAddresses(kit::ViewController* picker, const std::shared_ptr<ORVAddress>& from,
                                       const std::shared_ptr<ORVAddress>& to,
                                       const std::shared_ptr<ORVAddress>& via) override;
    void addressPickerDidPickAddress(kit::ViewController* picker, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override;
    void datePickerDidPickTravelLaterDateTime(const QDateTime& date, bool isArrivalTime) override;
    void datepickerDidPickTravelNow() override;
    void datePickerDidCancel() override;
    // Receives the trip by non-const reference, so the handler can change it in place. The three
    // flags report separately whether the addresses, the time or the passenger option changed.
    void travelInformationDidUpdate(ORVTravelInformation& travelInformation, bool didUpdateAddress,
                                    bool didUpdateTime, bool didUpdatePassengerOption) override;
    /// The choice of a list dialog: an order opens it, a passenger option becomes the trip's.
    void modalTableViewDidSelectObject(const QVariant& object);
    /// Next: the draft is filled for the passenger and the confirmation pushed.
    void bookCab(QObject* sender);

    // ---- rows and navigation ----

    void updateTableData();
    void switchToAndFromAddresses();
    void removeViaAddress();
    void reloadTravelTimeRows();
    void updateClientConfigRelatedCells();
    void updateClientConfigRelatedDataInOrderInformation();
    void presentAddressPickerViewControllerWithType(unsigned addressType);
    void presentTimePicker();
    void presentPassengerOptionsView();
    void presentViewControllerForCurrentBooking();
    void presentOrderViewControllerIfThereIsAnOrderToShow();
    void fetchOrderThenShowOrderViewControllerForOrderNumber(const QVariant& orderNumber);
    void presentOrderViewControllerForOrder(const std::shared_ptr<DbOrder>& order);
    void resetToBookNowIfPickupDateHasPassed();
    void resetToBookNowAndReloadTravelTimeRows();
    void appDidBecomeActive();
    void appWillResignActive();
    void locationManagerNotification(const kit::Notification& notification);
    void updateCurrentBookingView();
    // Takes two flags, so hiding and showing can be animated independently of each other.
    void updateCurrentBookingViewAnimateHide(bool animateHide, bool animateShow);
    void showCurrentBookingViewAnimated(bool animated);
    void hideCurrentBookingViewAnimated(bool animated);
    void showNextButtonAnimated(bool animated);
    void hideNextButtonAnimated(bool animated);

    // ---- closest car and price ----

    void performTripCalculationIfTravelInformationIsValid();
    void performTripCalculation();
    // std::optional lets the caller report that no price came back, which stays distinct from a
    // price of zero.
    void travelPriceDidUpdateWithPrice(std::optional<double> price, const QString& currency);
    void cancelCurrentTripCalculation();
    void updatePriceOnViewDidAppear();
    void resetTimeAndPriceViewsIfNeededForced(bool forced);
    // Both wrappers funnel into resetTimeAndPriceViewsIfNeededForced. IfNeeded passes false and
    // leaves the decision to that method's own check, while resetTimeAndPriceViews passes true to
    // force the reset.
    void resetTimeAndPriceViewsIfNeeded() { resetTimeAndPriceViewsIfNeededForced(false); }
    void resetTimeAndPriceViews() { resetTimeAndPriceViewsIfNeededForced(true); }
    void resetPriceViews();
    void resetPriceView();
    void performClosestVehicleRequest();
    void updateClosestCarInformationCell();
    void showCorrectPriceViewForCurrency(const QString& currency);
    void updateFlapperWithPrice(double price);
    void updatePriceViewWithPrice(double price);
    void startActivityIndicator();
    void stopActivityIndicator();
    void createRetryRequestHandlerIfNeeded();
    void setupPriceView();

    /// The whole number of a price, saturated; none for NaN.
    static std::optional<int> wholePrice(double price);
    /// The arrival estimate of a closest-car answer ("EstimatedPickupInSeconds"), read
    /// leniently: a number or a text of one; none when absent, unreadable or not finite, and at
    /// most 1e9 s.
    static std::optional<double> closestCarEstimateFromAnswer(const QJsonObject& answer);

    // ---- the table ----

    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    // Follows Qt's event-filter contract: returning true consumes the event, and returning false
    // lets it reach the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    // Private counterpart of viewController(), giving the controller as a shared_ptr to its own
    // type.
    std::shared_ptr<ORVBookingViewController> self();
    void bindViews();
    void setupOrderInformation();
    void setupAnimationLabels();
    void setupTableView();
    void setupTableAddressSectionWithCellHeight(double height);
    void setupOptionsSection();
    void setupSwitchFromAndToAddress();
    void setupCurrentBookingView();
    void setupAppSpecificViews();
    void setupObservers();
    void observeApplication();
    void showLocationAlertsIfNeeded();
    void setAnimationLabelsHidden(bool hidden);
    void layoutBottomViews();
    void setConstraint(kit::LayoutConstraint* constraint, double constant, bool animated);
    void showBlurredDunstBackground();
    void hideBlurredDunstBackground();
    bool mayNavigate() const;
    void reloadTable();
    /// The draft's trip.
    ORVTravelInformation* trip() const;

    // The order draft, shared with anyone who calls orderInformation().
    std::shared_ptr<ORVOrderInformation> m_orderInformation;
    QString m_lastKnownLocale;
    std::optional<QDateTime> m_lastUpdate;
    std::shared_ptr<ORVRetryRequestHandler> m_retryRequestHandler;
    QVariant m_orderNumberToShowAtAppear;
    QVariant m_presentedOrderNumber;
    bool m_hasFetchedBookingsOnce = false;
    bool m_isShowingNextButton = false;
    bool m_isShowingCurrentOrderView = false;
    // Has no getter, so only the class itself reads or writes it.
    bool m_switching = false;
    // Observer objects kept alive by these shared_ptrs. Resetting one destroys its observer unless
    // another owner still holds it.
    std::shared_ptr<QObject> m_observer;
    std::shared_ptr<QObject> m_applicationObserver;
    std::shared_ptr<QObject> m_locationObserver;
    // A QPointer, so it reads null once the progress HUD is destroyed and is never left dangling.
    QPointer<kit::ProgressHUD> m_orderFetchHUD;
    // Unsigned 64-bit and starting at 0, with no getter.
    quint64 m_orderFetchGeneration = 0;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::Button> m_nextButton;
    QPointer<kit::LayoutConstraint> m_nextButtonCurrentBookingMarginConstraint;
    QPointer<ORVCurrentOrderView> m_currentBookingView;
    QPointer<kit::LayoutConstraint> m_spaceBetweenCurrentBookingAndBottom;
    QPointer<kit::ImageView> m_dunstaveBackgroundImageView;
    // The price area has no getter, unlike the price views inside it.
    QPointer<kit::View> m_priceArea;
    QPointer<kit::Label> m_priceCaption;
    QPointer<ORVSpinningNumbersView> m_priceSpinner;
    QPointer<kit::View> m_spinningNumberContainerView;
    QPointer<kit::LayoutConstraint> m_spinnerViewWidthConstraint;
    QPointer<kit::Label> m_currencyLabel;
    QPointer<kit::LayoutConstraint> m_spaceBetweenSpinnerAndCurrencyContraint;
    /// The room below the price area that whatever covers the bottom takes.
    QPointer<kit::LayoutConstraint> m_bottomSpaceHeightConstraint;
    QPointer<kit::ActivityIndicator> m_priceActivityView;
    QPointer<kit::View> m_decimalPriceViewContainerView;
    QPointer<kit::View> m_decimalPriceViewBox;
    QPointer<kit::Label> m_decimalPriceViewTotalPriceLabel;
    QPointer<kit::Label> m_decimalPriceViewPriceLabel;
    QPointer<kit::Label> m_decimalPriceViewCurrencyLabel;
    QPointer<kit::ActivityIndicator> m_decimalPriceViewActivityIndicator;

    // Cells are held weakly like the other views, so a cell the table destroys shows up here as
    // null.
    QPointer<ORVAddressCell> m_fromCell;
    QPointer<ORVAddressCell> m_toCell;
    QPointer<ORVAddressCell> m_viaCell;
    QPointer<ORVTravelTimeCell> m_travelTimeCell;
    QPointer<ORVPassengerOptionCell> m_passengerOptionCell;
    QPointer<ORVBookingClosestCarCell> m_closestCarCell;
    // Street and city labels for both from and to. Only the two street labels have public getters;
    // the city labels are reached only inside the class.
    QPointer<kit::Label> m_fromStreetLabelAnimationLabel;
    QPointer<kit::Label> m_fromCityLabelAnimationLabel;
    QPointer<kit::Label> m_toStreetLabelAnimationLabel;
    QPointer<kit::Label> m_toCityLabelAnimationLabel;
    QPointer<kit::Button> m_switchToAndFromButton;
};
