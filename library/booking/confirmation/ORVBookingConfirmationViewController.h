#pragma once

#include "account/ORVSMSValidationViewControllerDelegate.h"
#include "booking/confirmation/ORVConfirmationPaymentArea.h"
#include "booking/confirmation/ORVConfirmationPaymentAreaDelegate.h"
#include "booking/dialogs/ORVAddonsModalViewControllerDelegate.h"
#include "booking/dialogs/ORVCustomFieldCell.h"
#include "booking/dialogs/ORVNameAndNumberModalViewControllerDelegate.h"
#include "booking/dialogs/ORVTextViewModalViewControllerDelegate.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "ui/base/ORVBackgroundViewControllerWithElasticHeader.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewHighlightDelegate.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class DbOrder;
class ORVCustomField;
class ORVOrderInformation;
class ORVPaymentType;
namespace kit {
struct Notification;
class ProgressHUD;
} // namespace kit

/// The screen on which the passenger checks a priced trip and books it. It works on the booking
/// screen's own order draft: the trip (from, to, via, passengers), the flight number of an
/// airport pickup and the account's custom fields, an invitation to add a card and a discount
/// hint, the traveller, extras and message rows, and at the bottom the price, the payment area
/// and the confirm button. The payment area (`ORVConfirmationPaymentArea`, which the screen owns)
/// is a list drawn bottom-up: closed it shows the chosen method under its header; opened it grows
/// upwards over a cover with the passenger's other methods and a row to add one. The screen
/// answers the sheet and the flows the area opens and hands each answer to it.
class ORVBookingConfirmationViewController : public ORVBackgroundViewControllerWithElasticHeader,
                                             public ORVKeyedTableDataSource,
                                             public kit::TableViewHighlightDelegate,
                                             public ORVNameAndNumberModalViewControllerDelegate,
                                             public ORVTextViewModalViewControllerDelegate,
                                             public ORVAddonsModalViewControllerDelegate,
                                             public ORVConfirmationPaymentAreaDelegate,
                                             public ORVSMSValidationViewControllerDelegate {
    Q_OBJECT
public:
    using CustomFields = QList<std::shared_ptr<ORVCustomField>>;

    static inline const QString BroadcastIdentifier =
        QStringLiteral("ORVConfirmationViewBroadcastIdentifier");
    static inline const QString TouchedPaymentExpireButtonNotification =
        QStringLiteral("touchedPaymentExpireButton");
    static inline const QString UserInfoPaymentIdKey = QStringLiteral("UserInfoPaymentId");

    static inline const QString SectionOrderInformation = QStringLiteral("OrderInformation");
    static inline const QString SectionFlightNumber = QStringLiteral("FlightNumber");
    static inline const QString SectionCustomFields = QStringLiteral("CustomFields");
    static inline const QString SectionAddPaymentType = QStringLiteral("AddPaymentType");
    static inline const QString SectionUserCanUseDiscount = QStringLiteral("userCanUseDiscount");
    static inline const QString SectionContactInformation = QStringLiteral("ContactInformation");
    static inline const QString RowPassenger = QStringLiteral("PassengerRow");
    static inline const QString RowFlightNumber = QStringLiteral("kRowCustomFieldFlight");
    static inline const QString RowCustomFieldUnlocked = QStringLiteral("CustomFieldUnlocked");
    static inline const QString RowCustomFieldLocked = QStringLiteral("CustomFieldLocked");
    static inline const QString RowTraveler = QStringLiteral("Traveler");
    static inline const QString RowOrderOptions = QStringLiteral("OrderOptions");
    static inline const QString RowMessage = QStringLiteral("Message");

    static constexpr double kPaymentAnimationSeconds = ORVConfirmationPaymentArea::kAnimationSeconds;
    static constexpr double kBadgeGap = 8;
    static constexpr double kFirstBadgeRightMargin = 16 + kBadgeGap;

    /// A confirmation opened this long ago, or a pickup this far in the past, is too old to book.
    static constexpr qint64 kOrderExpirySeconds = 1200;
    /// The order screen moves in from the top over this time.
    static constexpr double kOrderScreenMoveInSeconds = 0.4;
    /// Any value under this key means the passenger has answered the rate-the-app question.
    static inline const QString ShowAppRatingKey = QStringLiteral("ShowAppRating");
    /// The response header that says why an order was refused, and the two answers handled here.
    static inline const QString WarningHeader = QStringLiteral("Warning");
    static inline const QString RequiresUserVerificationWarning = QStringLiteral("requiresuserverification");
    static inline const QString PriceHasChangedWarning = QStringLiteral("pricehaschanged");
    /// The new price of a refused order: the body, when the warning (lower-cased) is
    /// `PriceHasChangedWarning` and the body is an object whose "TotalAmount" is a finite number.
    static std::optional<QJsonObject> changedPriceOfRefusal(const QString& warning, const QJsonValue& body);

    explicit ORVBookingConfirmationViewController(
        const std::shared_ptr<ORVOrderInformation>& orderInformation);
    ~ORVBookingConfirmationViewController() override;

    /// A new screen for the booking screen's draft.
    static std::shared_ptr<ORVBookingConfirmationViewController>
    controllerWithOrderInformation(const std::shared_ptr<ORVOrderInformation>& orderInformation);

    // ---- state ----

    std::shared_ptr<ORVOrderInformation> orderInformation() const { return m_orderInformation; }
    QDateTime openedDate() const { return m_openedDate; }
    /// The payment area at the foot of the screen, made on first use.
    ORVConfirmationPaymentArea& paymentArea();
    bool bottomTableViewIsolated() const { return m_paymentArea && m_paymentArea->isOpen(); }
    bool shouldPresentAddPaymentMethodViewControllerWhenAppearing() const {
        return m_paymentArea && m_paymentArea->shouldPresentAddPaymentMethodViewControllerWhenAppearing();
    }
    std::shared_ptr<ORVPaymentType> paymentTypeToBeDeletedOrReplaced() const {
        return m_paymentArea ? m_paymentArea->paymentTypeToBeDeletedOrReplaced() : nullptr;
    }
    bool didTryToPlaceOrderButThereWasAnPaymentTypeError() const {
        return m_didTryToPlaceOrderButThereWasAnPaymentTypeError;
    }
    void setDidTryToPlaceOrderButThereWasAnPaymentTypeError(bool value) {
        m_didTryToPlaceOrderButThereWasAnPaymentTypeError = value;
    }
    ORVPaymentPaypalControllerAdapter* payPalController() { return paymentArea().payPalController(); }
    /// Whether the payment area takes touches.
    bool isBottomTableViewTouchable() const { return !m_paymentArea || m_paymentArea->isTouchable(); }
    double priceContainerViewLeftMargin() const {
        return m_paymentArea ? m_paymentArea->priceContainerViewLeftMargin() : 0;
    }
    double environmentalCarRightMarginConstraint() const { return m_environmentalCarRightMargin; }
    double fossilfreeRightMarginConstraint() const { return m_fossilfreeRightMargin; }
    double stationWagonRightMarginConstraint() const { return m_stationWagonRightMargin; }

    // ---- views ----

    ORVTableView* topTableView() const { return m_topTableView; }
    ORVTableView* bottomTableView() const { return m_paymentArea ? m_paymentArea->tableView() : nullptr; }
    kit::LayoutConstraint* bottomTableViewHeightConstraint() const {
        return m_paymentArea ? m_paymentArea->heightConstraint() : nullptr;
    }
    kit::Button* confirmBookingButton() const { return m_confirmBookingButton; }
    kit::View* isolationBackgroundView() const {
        return m_paymentArea ? m_paymentArea->isolationBackgroundView() : nullptr;
    }
    kit::Label* isolationViewCloseLabel() const {
        return m_paymentArea ? m_paymentArea->isolationViewCloseLabel() : nullptr;
    }
    kit::View* isolationNavigationBarBackgroundView() const {
        return m_paymentArea ? m_paymentArea->isolationNavigationBarBackgroundView() : nullptr;
    }
    kit::TableViewCell* viaCell() const { return m_viaCell; }
    kit::Label* travelViaLabel() const { return m_travelViaLabel; }
    kit::LayoutConstraint* viaCellAddressLabelLeadingConstraint() const {
        return m_viaCellAddressLabelLeadingConstraint;
    }
    kit::TableViewCell* passengersCell() const { return m_passengersCell; }
    kit::Label* passengerCountLabel() const { return m_passengerCountLabel; }
    kit::TableViewCell* travelerCell() const { return m_travelerCell; }
    kit::Label* travelerTitleLabel() const { return m_travelerTitleLabel; }
    kit::Label* travelerLabel() const { return m_travelerLabel; }
    kit::ImageView* travelerPlus() const { return m_travelerPlus; }
    kit::TableViewCell* otherCell() const { return m_otherCell; }
    kit::ImageView* environmentalCarImageView() const { return m_environmentalCarImageView; }
    kit::ImageView* fossilfreeImageView() const { return m_fossilfreeImageView; }
    kit::ImageView* stationWagonImageView() const { return m_stationWagonImageView; }
    kit::ImageView* addonsPlus() const { return m_addonsPlus; }
    kit::TableViewCell* messageCell() const { return m_messageCell; }
    kit::Label* driverMessageLabel() const { return m_driverMessageLabel; }
    kit::ImageView* driverMessagePlus() const { return m_driverMessagePlus; }
    ORVChangeBackgroundColorOnTouchView* priceContainerView() const { return m_priceContainerView; }
    kit::Label* priceTitleLabel() const { return m_priceTitleLabel; }
    kit::Label* priceLabel() const { return m_priceLabel; }
    kit::ImageView* smallInfoIcon() const { return m_smallInfoIcon; }
    ORVCustomFieldCell* flightNumberCell() const { return m_flightNumberCell; }
    ORVColoredPaymentHeaderCell* priceAndPaymentHeaderCell() const {
        return m_paymentArea ? m_paymentArea->headerCell() : nullptr;
    }
    ORVPaymentMethodTeaserCell* paymentTeaserCell() const { return m_paymentTeaserCell; }
    ORVPaymentMethodTeaserCell* userCanReceiveDiscountNotificationCell() const {
        return m_userCanReceiveDiscountNotificationCell;
    }

    void localizeView() override;

    // ---- the top table and the price (construction, contact rows, extras) ----

    void setupTopTableView();
    void setupTravelerAndExtasSection();
    void updateContactInformation();
    void updateOrderExtras();
    void setupPriceView();
    void updatePriceSummaryView();
    void showPriceInformationViewController();
    void showNameAndNumberDialog(bool shouldBookOnConfirm);

    // ---- placing the order ----

    /// Checks the order (age, flight number, traveller, custom fields, payment method), mending
    /// what it can through the dialog that fixes it, and sends it. Success stores the order,
    /// clears the passenger's choices from the draft and shows the order screen; a refusal asks
    /// for SMS verification, shows a new price or the failure alert.
    void placeOrder();
    /// The overlay shown while the order is being sent; null otherwise.
    kit::ProgressHUD* placingHUD() const { return m_placingHUD; }
    /// Whether the order screen should ask for a rating of the app: never once the passenger
    /// has answered; otherwise with every second stored order of the draft's user (2, 4, ...).
    bool shouldAskToRateApp() const;
    /// The placed order is told about and its order screen moves in from the top.
    void orderWasPlaced(const std::shared_ptr<DbOrder>& order);

    // ---- flight number and custom fields ----

    void setupFlightNumberInformation();
    void updateFlightNumberField();
    void setupCustomFields();
    void updateCustomFields(bool animated);
    std::optional<std::vector<std::shared_ptr<ORVTableViewRow>>> customFieldRowsForUser();
    static QString customFieldCellTextForCustomField(const ORVCustomField& customField);
    void showFlightNumberInputWithCompletion(std::function<void()> completion,
                                             bool showErrorForInvalidCustomFieldsOnAppear);
    void showCustomFieldsInputWithCompletion(std::function<void(const CustomFields&)> completion,
                                             bool showErrorForInvalidCustomFieldsOnAppear);
    /// The fields edited in the custom-field input go into the draft and its section.
    void takeEditedCustomFields(const CustomFields& fields);

    // ---- the payment area (the area's own steps, and the screen's rows that follow it) ----

    void setupBottomTableView();
    void setupPaymentRelatedCells();
    void updatePaymentRelatedCellsAnimated(bool animated);
    void setupAddPaymentTypeButtons();
    void setSelectedPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);
    void setSelectedPaymentTypeAndBottomTableView(const std::shared_ptr<ORVPaymentType>& paymentType);
    void
    setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(const std::shared_ptr<ORVPaymentType>& paymentType);
    void setSelectedPaymentTypeToPayInCar();
    void presentCardExpireViewControllerForPaymentTypeWithId(qint64 paymentId);
    void didTapOpenPaymentListButton(QObject* sender);
    void goToAddPaymentMethod(QObject* sender);
    void didPressPayPalLoginButton();
    void didCancelPayPalInfo();
    void openPaymentMethodSelectionAndFadeOutRestAnimated(bool animated);
    void removeIsolationAndClosePaymentMethodSelectionAnimated(bool animated);
    void didSelectPaymentMethodRowAtIndexPath(const kit::IndexPath& indexPath, bool animated);
    void presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType);
    void presentAddCardViewController();
    /// Whether `paymentType` is the draft's method (pay in car when the draft has none).
    bool isSelectedPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) const;
    /// The first row of the payment section that holds `paymentType`, as a model index.
    std::optional<int> rowHoldingPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) const;
    /// The rows of the payment area as the passenger reads them from the top.
    QList<kit::TableViewCell*> paymentCellsFromTheTop() const;
    /// Shows the new prices; with `alert` also tells the passenger.
    void priceDidChangeUpdateViewsAndAlertUser(bool alert);

    void didAddPaymentMethod(const kit::Notification& notification);
    void didTouchPaymentExpireButton(const kit::Notification& notification);

    // ---- answers of the dialogs and flows ----

    void didUpdateFirstName(const QString& firstName, const QString& lastName) override;
    void didUpdateNumber(const QString& number) override;
    void didConfirmBooking() override;
    void didSaveText(const QString& text) override;
    void finishedAddonSelectionWithResult(const QSet<QString>& result) override;
    // ORVConfirmationPaymentAreaDelegate: the flows' answers, and the rows that follow the method.
    void didRegisterNewPaymentMethod() override;
    void didChangeUser() override;
    void didSucceedRegisteringAccountForAnonymousUser(const ORVPaymentToken& paymentToken) override;
    void didSucceedRegisteringAccountForNonAnonymousUser(const ORVPaymentToken& paymentToken) override;
    void didSelectPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) override;
    void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) override;
    void didTouchCancelButtonForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) override;
    void didDismissExpireViewController() override;
    double paymentAreaMaximumHeight() override;
    void paymentAreaNeedsLayout() override;
    void paymentAreaUpdateCustomFields(bool animated) override;
    void paymentAreaUpdatePaymentRelatedCells(bool animated) override;
    void paymentAreaUpdatePriceSummary() override;
    void paymentAreaPriceDidChange(bool alert) override;
    // ORVSMSValidationViewControllerDelegate: each answer places the order again.
    void smsCodeVerified() override;
    void didSelectPayInCarAlternative() override;

    // ---- both tables ----

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    /// In the top table the row above a touched row hides its separator while the touch lasts;
    /// in the closed payment area the method row and its header light up together.
    void tableViewDidHighlightRowAtIndexPath(kit::TableView& tableView,
                                             const kit::IndexPath& indexPath) override;
    void tableViewDidUnhighlightRowAtIndexPath(kit::TableView& tableView,
                                               const kit::IndexPath& indexPath) override;

    /// The bottom table is drawn bottom-up: its first model row is its lowest row on screen.
    kit::IndexPath modelIndexPath(const kit::TableView& tableView, const kit::IndexPath& indexPath) const;
    kit::IndexPath displayIndexPath(const kit::TableView& tableView, const kit::IndexPath& indexPath) const;

protected:
    /// Places the price view, the cover and the badges again when the view changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void bindViews();
    void setupFullWidthRowBorders();
    void setupOrderOptions();
    void setupPassengerCell();
    void setupContactInformation();
    void layoutOverlays();
    void highlightRowChanged(kit::TableView& tableView, const kit::IndexPath& indexPath, bool highlighted);
    double messageRowHeight();
    void reloadTopTable();
    void updateSectionAtItsPlace(const QString& key, const std::shared_ptr<ORVTableViewSection>& section,
                                 const QString& anchorKey, bool animated);
    void removeTopSection(const QString& key, bool animated);
    /// The custom-field section with `rows`, in place of the one there or at its place.
    void putCustomFieldsSectionInPlace(const std::vector<std::shared_ptr<ORVTableViewRow>>& rows,
                                       bool animated);
    /// The custom-field section of the draft as it is now: rebuilt in its place, or removed
    /// when the draft has no fields or needs none.
    void rebuildCustomFieldsSection();
    /// The traveller and message rows as the draft holds them, the message row at its height.
    void showContactInformation();
    /// The traveller, message, extras and custom-field rows after the draft refilled itself
    /// from a refresh of its user.
    void showRefilledChoices();
    std::shared_ptr<ORVBookingConfirmationViewController> self();
    bool validateOrderExpired();
    /// Opens the custom-field input of placing, whose save places again; while a dialog is
    /// still up (the name dialog that placed), it opens once the screen is uncovered.
    void askForRequiredCustomFields();
    bool flightNumberIsValid() const;
    bool customerInformationIsValid() const;
    bool requiredCustomFieldsAreValid() const;
    void saveAnonymousUserInfo();
    void moveAPassedPickupToNow();
    void setPlacing(bool placing);
    void placingFailed(const std::optional<kit::HTTPURLResponse>& response, const QJsonValue& body,
                       const std::optional<kit::Error>& error);

    std::shared_ptr<ORVOrderInformation> m_orderInformation;
    QDateTime m_openedDate;
    QPointer<ORVConfirmationPaymentArea> m_paymentArea;
    bool m_didTryToPlaceOrderButThereWasAnPaymentTypeError = false;
    bool m_shouldAskForCustomFieldsWhenAppearing = false;
    double m_environmentalCarRightMargin = kFirstBadgeRightMargin;
    double m_fossilfreeRightMargin = kFirstBadgeRightMargin;
    double m_stationWagonRightMargin = kFirstBadgeRightMargin;
    std::shared_ptr<QObject> m_observer;
    bool m_layingOutOverlays = false;

    QPointer<ORVTableView> m_topTableView;
    QPointer<kit::Button> m_confirmBookingButton;
    QPointer<kit::View> m_hidebuttonView;
    QPointer<kit::TableViewCell> m_viaCell;
    QPointer<kit::Label> m_travelViaTitleLabel;
    QPointer<kit::Label> m_travelViaLabel;
    QPointer<kit::LayoutConstraint> m_viaCellAddressLabelLeadingConstraint;
    QPointer<kit::TableViewCell> m_passengersCell;
    QPointer<kit::Label> m_passengerTitleLabel;
    QPointer<kit::Label> m_passengerCountLabel;
    QPointer<kit::TableViewCell> m_travelerCell;
    QPointer<kit::Label> m_travelerTitleLabel;
    QPointer<kit::Label> m_travelerLabel;
    QPointer<kit::ImageView> m_travelerPlus;
    QPointer<kit::TableViewCell> m_otherCell;
    QPointer<kit::Label> m_otherOptionsTitle;
    QPointer<kit::ImageView> m_environmentalCarImageView;
    QPointer<kit::ImageView> m_fossilfreeImageView;
    QPointer<kit::ImageView> m_stationWagonImageView;
    QPointer<kit::ImageView> m_addonsPlus;
    QPointer<kit::TableViewCell> m_messageCell;
    QPointer<kit::Label> m_messageTitleLabel;
    QPointer<kit::Label> m_driverMessageLabel;
    QPointer<kit::ImageView> m_driverMessagePlus;
    QPointer<ORVChangeBackgroundColorOnTouchView> m_priceContainerView;
    QPointer<kit::View> m_nonBackgroundChangingPartOfPriceContainerView;
    QPointer<kit::Label> m_priceTitleLabel;
    QPointer<kit::Label> m_priceLabel;
    QPointer<kit::ImageView> m_smallInfoIcon;

    QPointer<ORVCustomFieldCell> m_flightNumberCell;
    QPointer<ORVPaymentMethodTeaserCell> m_paymentTeaserCell;
    QPointer<kit::Button> m_wiredTeaserButton;
    QPointer<ORVPaymentMethodTeaserCell> m_userCanReceiveDiscountNotificationCell;
    QPointer<kit::ProgressHUD> m_placingHUD;
};
