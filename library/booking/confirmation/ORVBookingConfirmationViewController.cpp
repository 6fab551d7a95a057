#include "booking/confirmation/ORVBookingConfirmationViewController.h"

#include "account/ORVSMSValidationViewController.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVLockImage.h"
#include "artwork/icons/ORVSmallAddonImages.h"
#include "artwork/icons/ORVSmallInfoIcon.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVPromotion.h"
#include "booking/ORVTravelInformation.h"
#include "booking/dialogs/ORVAddonsModalViewController.h"
#include "booking/dialogs/ORVConfirmFromToCell.h"
#include "booking/dialogs/ORVCustomFieldCell.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/dialogs/ORVPriceInformationModalViewController.h"
#include "booking/dialogs/ORVTextViewModalViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVCustomField.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVOrderViewController.h"
#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "payments/ORVPaymentPaypalControllerAdapter.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/table/ORVWhiteSelectionCell.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableRowAnimation.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QLayout>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

QString text(const QString& key) {
    return ORVLocalization::sharedLocalization().getStringForKey(key);
}

QString text(const char* key) {
    return text(QString::fromLatin1(key));
}

QString fill(const char* format, const QStringList& values) {
    return NSString_OrvantaLibrary::stringByFillingPlaceholders(QString::fromLatin1(format), values);
}

kit::Image image(const QImage& picture) {
    return kit::Image(picture, picture.isNull() ? 1 : picture.devicePixelRatio());
}

QImage bundlePicture(const char* name) {
    return kit::Image::named(QString::fromLatin1(name), kit::Bundle::libraryBundle()).bitmap();
}

QColor brandColor(ORVBrandColor::Role role) {
    return ORVBrandColor::color(role);
}

void setImage(kit::ImageView* view, const QImage& picture) {
    if (view) {
        view->setImage(image(picture));
    }
}

bool fixedPrices() {
    return ORVClientConfigManager::sharedManager().fixedPriceIsEnabled();
}

bool cardPaymentsEnabled() {
    return ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled();
}

std::shared_ptr<ORVUser> currentUser() {
    return ORVUserManager::sharedManager().currentUser();
}

bool userHasCardOrWallet(const std::shared_ptr<ORVUser>& user) {
    return user &&
           (!user->paymentTypesCreditCards().isEmpty() || !user->paymentTypesPayPalAccounts().isEmpty());
}

/// A payment-method id read leniently: a whole number, or a text of one; anything else none.
std::optional<qint64> paymentIdFrom(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15) {
            return static_cast<qint64>(number);
        }
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

/// Shows or hides a view, keeping its place in the layout.
void keepPlaceHidden(QWidget* view, bool hidden) {
    if (!view) {
        return;
    }
    QSizePolicy policy = view->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    view->setSizePolicy(policy);
    view->setHidden(hidden);
}

} // namespace

// ============================================================================================
// construction
// ============================================================================================

std::shared_ptr<ORVBookingConfirmationViewController>
ORVBookingConfirmationViewController::controllerWithOrderInformation(
    const std::shared_ptr<ORVOrderInformation>& orderInformation) {
    return kit::makeShared<ORVBookingConfirmationViewController>(orderInformation);
}

// The observers hold the screen weakly: they are tied to an object the screen owns, so they
// end with it.
ORVBookingConfirmationViewController::ORVBookingConfirmationViewController(
    const std::shared_ptr<ORVOrderInformation>& orderInformation)
    : m_orderInformation(orderInformation), m_observer(std::make_shared<QObject>()) {
    QPointer<ORVBookingConfirmationViewController> screen = this;
    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), BroadcastIdentifier,
                       [screen](const kit::Notification& notification) {
                           if (screen) {
                               screen->didAddPaymentMethod(notification);
                           }
                       });
    center.addObserver(m_observer.get(), TouchedPaymentExpireButtonNotification,
                       [screen](const kit::Notification& notification) {
                           if (screen) {
                               screen->didTouchPaymentExpireButton(notification);
                           }
                       });
}

ORVBookingConfirmationViewController::~ORVBookingConfirmationViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(m_observer.get());
    for (ORVTableView* table : {m_topTableView.data(), m_bottomTableView.data()}) {
        if (table) {
            table->setDelegate({});
            table->setDataSource({});
        }
    }
    delete m_isolationNavigationBarBackgroundView.data();
}

std::shared_ptr<ORVBookingConfirmationViewController> ORVBookingConfirmationViewController::self() {
    return std::static_pointer_cast<ORVBookingConfirmationViewController>(shared_from_this());
}

void ORVBookingConfirmationViewController::bindViews() {
    kit::LoadedLayout* loaded = layout();
    if (!loaded) {
        return;
    }
    loaded->bindOutlets(
        {{"topTableView", m_topTableView},
         {"bottomTableView", m_bottomTableView},
         {"bottomArea", m_bottomArea},
         {"bottomTableViewHeightConstraint", m_bottomTableViewHeightConstraint},
         {"confirmBookingButton", m_confirmBookingButton},
         {"hidebuttonView", m_hidebuttonView},
         {"isolationBackgroundView", m_isolationBackgroundView},
         {"isolationViewCloseImage", m_isolationViewCloseImage},
         {"isolationViewCloseLabel", m_isolationViewCloseLabel},
         {"viaCell", m_viaCell},
         {"travelViaTitleLabel", m_travelViaTitleLabel},
         {"travelViaLabel", m_travelViaLabel},
         {"viaCellAddressLabelLeadingConstraint", m_viaCellAddressLabelLeadingConstraint},
         {"passengersCell", m_passengersCell},
         {"passengerTitleLabel", m_passengerTitleLabel},
         {"passengerCountLabel", m_passengerCountLabel},
         {"travelerCell", m_travelerCell},
         {"travelerTitleLabel", m_travelerTitleLabel},
         {"travelerLabel", m_travelerLabel},
         {"travelerPlus", m_travelerPlus},
         {"otherCell", m_otherCell},
         {"otherOptionsTitle", m_otherOptionsTitle},
         {"environmentalCarImageView", m_environmentalCarImageView},
         {"fossilfreeImageView", m_fossilfreeImageView},
         {"stationWagonImageView", m_stationWagonImageView},
         {"addonsPlus", m_addonsPlus},
         {"messageCell", m_messageCell},
         {"messageTitleLabel", m_messageTitleLabel},
         {"driverMessageLabel", m_driverMessageLabel},
         {"driverMessagePlus", m_driverMessagePlus},
         {"priceContainerView", m_priceContainerView},
         {"nonBackgroundChangingPartOfPriceContainerView", m_nonBackgroundChangingPartOfPriceContainerView},
         {"priceTitleLabel", m_priceTitleLabel},
         {"priceLabel", m_priceLabel},
         {"smallInfoIcon", m_smallInfoIcon}});
}

void ORVBookingConfirmationViewController::viewDidLoad() {
    ORVBackgroundViewControllerWithElasticHeader::viewDidLoad();
    bindViews();
    setScreenName(QStringLiteral("Bokningsbekräftelse"));
    m_openedDate = kit::Clock::now();
    for (ORVTableView* table : {m_topTableView.data(), m_bottomTableView.data()}) {
        if (table) {
            table->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self(), this));
            table->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self(), this));
        }
    }
    setupFullWidthRowBorders();
    if (m_topTableView) {
        m_topTableView->setBackgroundColor(Qt::transparent);
    }
    if (m_otherCell) {
        m_otherCell->setBackgroundColor(Qt::transparent);
        m_otherCell->setClipsToBounds(true);
    }
    localizeView();
    setupOrderOptions();
    setupPassengerCell();
    setupContactInformation();
    setupTopTableView();
    setupBottomTableView();
    setupIsolationBackgroundView();
    if (m_hidebuttonView) {
        m_hidebuttonView->setBackgroundColor(brandColor(&OrvantaLibraryDelegate::primaryButtonColorDark));
    }
    setupPriceView();
    if (m_confirmBookingButton) {
        connect(m_confirmBookingButton, &kit::Button::touchUpInside, this, [this] { placeOrder(); });
    }
    view()->installEventFilter(this);
    if (m_otherCell) {
        m_otherCell->installEventFilter(this);
    }
    if (m_bottomArea) {
        m_bottomArea->installEventFilter(this);
    }
    layoutOverlays();
}

bool ORVBookingConfirmationViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() &&
        (watched == view() || watched == m_otherCell.data() || watched == m_bottomArea.data())) {
        layoutOverlays();
    }
    return ORVBackgroundViewControllerWithElasticHeader::eventFilter(watched, event);
}

void ORVBookingConfirmationViewController::setupFullWidthRowBorders() {
    if (m_topTableView) {
        m_topTableView->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
        m_topTableView->setSeparatorInset(QMarginsF());
    }
}

void ORVBookingConfirmationViewController::localizeView() {
    setTitle(text("confirm_booking_title"));
    if (m_travelViaTitleLabel) {
        m_travelViaTitleLabel->setText(text("via"));
    }
    if (m_messageTitleLabel) {
        m_messageTitleLabel->setText(text("confirm_booking_hint_message_to_driver"));
    }
    if (m_confirmBookingButton) {
        m_confirmBookingButton->setTitle(text("confirm_booking_confirm"), kit::Control::Normal);
    }
    if (m_otherOptionsTitle) {
        m_otherOptionsTitle->setText(text("confirm_booking_other_options"));
    }
}

void ORVBookingConfirmationViewController::setupOrderOptions() {
    setImage(m_environmentalCarImageView, ORVSmallAddonImages::environmentalCarImage());
    setImage(m_stationWagonImageView, ORVSmallAddonImages::stationWagonImage());
    setImage(m_fossilfreeImageView, ORVSmallAddonImages::fossilFreeImage());
    updateOrderExtras();
}

void ORVBookingConfirmationViewController::setupPassengerCell() {
    if (m_passengerTitleLabel) {
        m_passengerTitleLabel->setText(text("passengers"));
    }
    const auto trip = m_orderInformation ? m_orderInformation->travelInformation() : nullptr;
    if (m_passengerCountLabel && trip && trip->passengerOption()) {
        m_passengerCountLabel->setText(trip->passengerOption()->name());
    }
}

void ORVBookingConfirmationViewController::setupContactInformation() {
    const QImage plus = ORVSmallAddonImages::plusImage();
    setImage(m_travelerPlus, plus);
    setImage(m_driverMessagePlus, plus);
    setImage(m_addonsPlus, plus);
    updateContactInformation();
}

// ---- the top table ----

void ORVBookingConfirmationViewController::setupTopTableView() {
    if (!m_topTableView || !m_orderInformation) {
        return;
    }
    auto& sections = m_topTableView->sections();
    const auto trip = m_orderInformation->travelInformation();
    const auto from = trip ? trip->travelFrom() : nullptr;
    const auto to = trip ? trip->travelTo() : nullptr;
    const auto via = trip ? trip->travelVia() : nullptr;

    auto orderSection =
        ORVTableViewSection::sectionWithKey(SectionOrderInformation, std::vector<ORVTableViewSection::Row>{});
    if (m_travelViaLabel && via) {
        m_travelViaLabel->setText(via->displayStringWithStreetNumberAndCity());
    }
    const QString fromTitle = text("from");
    const QString toTitle = text("to");
    const auto timeText = [](const char* key, const ORVTravelInformation::Time& time) {
        // A trip without times (no price answer yet) shows none.
        return time ? fill("%@ %@", {text(key), time->prettyLocalTime()}) : QString();
    };
    const double extraIndent = std::max(fromTitle.size(), toTitle.size()) > 4 ? 8 : 0;
    auto* fromCell = ORVConfirmFromToCell::newConfirmFromToCellWithTitle(
        fromTitle, from ? from->displayStringWithStreetNumberAndCity() : QString(),
        timeText("pickup", trip ? trip->pickupDateAndTimeZone() : std::nullopt), true, extraIndent);
    auto* toCell = ORVConfirmFromToCell::newConfirmFromToCellWithTitle(
        toTitle, to ? to->displayStringWithStreetNumberAndCity() : QString(),
        timeText("arrival", trip ? trip->arrivalDateAndTimeZone() : std::nullopt), via != nullptr,
        extraIndent);
    if (fromCell) {
        orderSection->rows().addRow(ORVTableViewRow::rowWithCellInstance(fromCell));
    }
    if (toCell) {
        orderSection->rows().addRow(ORVTableViewRow::rowWithCellInstance(toCell));
    }
    if (via && m_viaCell) {
        if (m_viaCellAddressLabelLeadingConstraint) {
            m_viaCellAddressLabelLeadingConstraint->setConstant(
                m_viaCellAddressLabelLeadingConstraint->constant() + extraIndent);
        }
        orderSection->rows().addRow(ORVTableViewRow::rowWithCellInstance(m_viaCell));
    }
    if (trip && trip->passengerOption() && m_passengersCell) {
        orderSection->rows().addRow(ORVTableViewRow::rowWithKey(RowPassenger, m_passengersCell));
    }
    sections.addSection(orderSection);

    // The teaser is made only when its row is shown: the table owns a cell from its display on,
    // so a cell made for nothing would never be freed.
    const auto user = currentUser();
    m_paymentTeaserCell = !userHasCardOrWallet(user) && cardPaymentsEnabled()
                              ? ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell()
                              : nullptr;
    if (m_paymentTeaserCell) {
        setupAddPaymentTypeButtons();
        sections.addSection(ORVTableViewSection::sectionWithKey(
            SectionAddPaymentType, {ORVTableViewRow::rowWithCellInstance(m_paymentTeaserCell)}));
    }
    setupTravelerAndExtasSection();
    setupFlightNumberInformation();
    setupCustomFields();
    setupPaymentRelatedCells();
    m_topTableView->setTableFooterView(new QWidget());
    m_topTableView->reloadData();
}

void ORVBookingConfirmationViewController::setupTravelerAndExtasSection() {
    if (!m_topTableView || m_topTableView->sections().sectionWithKey(SectionContactInformation)) {
        return;
    }
    auto section = ORVTableViewSection::sectionWithKey(SectionContactInformation,
                                                       std::vector<ORVTableViewSection::Row>{});
    if (m_travelerCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowTraveler, m_travelerCell));
    }
    const QStringList offered = m_orderInformation->avaliableAddons().value_or(QStringList());
    const bool offersAnExtra = offered.contains(ORVOrderInformation::StationWagon) ||
                               offered.contains(ORVOrderInformation::EnvironmentallyFriendlyCar) ||
                               offered.contains(ORVOrderInformation::FossilFree);
    if (offersAnExtra && m_otherCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowOrderOptions, m_otherCell));
    }
    if (m_messageCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowMessage, m_messageCell, messageRowHeight()));
    }
    m_topTableView->sections().addSection(section);
}

// The message cell's layout sits on the cell itself: its height is what that layout needs at
// the table's width.
double ORVBookingConfirmationViewController::messageRowHeight() const {
    if (!m_messageCell) {
        return 0;
    }
    if (m_messageCell->contentView()->layout()) {
        return ORVTableViewStyler::calculateHeightForCell(m_messageCell, false);
    }
    QLayout* cellLayout = m_messageCell->layout();
    if (!cellLayout) {
        return m_messageCell->height();
    }
    const int width =
        m_topTableView && m_topTableView->width() > 0
            ? m_topTableView->width()
            : static_cast<int>(const_cast<ORVBookingConfirmationViewController*>(this)->view()->width());
    cellLayout->activate();
    return cellLayout->hasHeightForWidth() ? cellLayout->totalHeightForWidth(width)
                                           : cellLayout->totalMinimumSize().height();
}

void ORVBookingConfirmationViewController::updateContactInformation() {
    if (!m_orderInformation) {
        return;
    }
    const QString message = m_orderInformation->messageToDriver();
    if (m_driverMessageLabel) {
        m_driverMessageLabel->setText(message.isEmpty() ? QString() : message);
    }
    QString traveller = m_orderInformation->customerName().isEmpty()
                            ? QString()
                            : NSString_OrvantaLibrary::stringByTrimmingTrailingWhitespaceAndNewlineCharacters(
                                  m_orderInformation->customerName());
    if (!m_orderInformation->customerPhoneNumber().isEmpty()) {
        traveller = fill("%@, %@", {traveller, m_orderInformation->customerPhoneNumber()});
    }
    if (m_travelerLabel) {
        m_travelerLabel->setText(traveller);
    }
    keepPlaceHidden(m_driverMessagePlus, !message.isEmpty());
    keepPlaceHidden(m_travelerPlus, !traveller.isEmpty());
    if (m_travelerTitleLabel) {
        m_travelerTitleLabel->setText(text(traveller.isEmpty() ? "enter_name_and_number" : "traveler"));
    }
}

void ORVBookingConfirmationViewController::updateOrderExtras() {
    if (!m_orderInformation) {
        return;
    }
    const QSet<QString> addons = m_orderInformation->addons();
    keepPlaceHidden(m_addonsPlus, !addons.isEmpty());
    const bool environmental = addons.contains(ORVOrderInformation::EnvironmentallyFriendlyCar);
    const bool stationWagon = addons.contains(ORVOrderInformation::StationWagon);
    const bool fossilFree = addons.contains(ORVOrderInformation::FossilFree);
    for (auto [badge, shown] : {std::pair{m_environmentalCarImageView.data(), environmental},
                                std::pair{m_stationWagonImageView.data(), stationWagon},
                                std::pair{m_fossilfreeImageView.data(), fossilFree}}) {
        if (badge) {
            badge->setHidden(!shown);
        }
    }
    const double badgeWidth = m_environmentalCarImageView ? m_environmentalCarImageView->width() : 28;
    m_environmentalCarRightMargin = kFirstBadgeRightMargin;
    m_fossilfreeRightMargin = environmental ? m_environmentalCarRightMargin + badgeWidth + kBadgeGap
                                            : m_environmentalCarRightMargin;
    m_stationWagonRightMargin =
        fossilFree ? m_fossilfreeRightMargin + badgeWidth + kBadgeGap : m_fossilfreeRightMargin;
    layoutOverlays();
}

void ORVBookingConfirmationViewController::setupPriceView() {
    const bool fixed = fixedPrices();
    if (m_priceContainerView) {
        m_priceContainerView->setAttribute(Qt::WA_TransparentForMouseEvents, !fixed);
        m_priceContainerView->setBackgroundColor(brandColor(&OrvantaLibraryDelegate::primaryIconColorDark));
        m_priceContainerView->setTouchColor(
            brandColor(&OrvantaLibraryDelegate::primaryIconColorDarkHighlighted));
        kit::GestureRecognizer::addGestureRecognizer(
            m_priceContainerView, new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) {
                if (fixedPrices()) {
                    showPriceInformationViewController();
                }
            }));
    }
    if (m_nonBackgroundChangingPartOfPriceContainerView) {
        m_nonBackgroundChangingPartOfPriceContainerView->setBackgroundColor(
            brandColor(&OrvantaLibraryDelegate::primaryIconColorDark));
    }
    if (m_smallInfoIcon) {
        m_smallInfoIcon->setImage(image(ORVSmallInfoIcon::image()));
        m_smallInfoIcon->setHidden(!fixed);
        m_smallInfoIcon->setAlpha(0.7);
    }
    if (m_priceTitleLabel) {
        m_priceTitleLabel->setAlpha(0.7);
    }
    updatePriceSummaryView();
}

void ORVBookingConfirmationViewController::updatePriceSummaryView() {
    if (m_priceLabel && m_orderInformation) {
        m_priceLabel->setText(ORVLocalization::priceStringForPrice(
            m_orderInformation->totalPrice(),
            NSString_OrvantaLibrary::prettifiedCurrencyString(m_orderInformation->currency())));
    }
}

void ORVBookingConfirmationViewController::showPriceInformationViewController() {
    const auto& draft = *m_orderInformation;
    std::optional<QString> name;
    double discount = draft.discountAmount();
    if (draft.orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected()) {
        name = draft.hasReceivedDiscountString();
        if (const auto promotion = draft.getPaymentTypePromotionIfExists()) {
            if (promotion->discountAmount() != ORVPromotion::AbsentAmount) {
                discount = static_cast<double>(promotion->discountAmount());
            }
        }
    }
    presentViewController(
        ORVPriceInformationModalViewController::newPriceInformationModalViewControllerWithBasePrice(
            draft.basePrice(), draft.totalPrice(), discount, draft.feeAmount(), draft.currency(), name),
        true);
}

void ORVBookingConfirmationViewController::showNameAndNumberDialog(bool shouldBookOnConfirm) {
    presentViewController(ORVNameAndNumberModalViewController::nameAndNumberModalViewControllerWithName(
                              m_orderInformation->customerName(), m_orderInformation->customerPhoneNumber(),
                              std::shared_ptr<ORVNameAndNumberModalViewControllerDelegate>(self(), this),
                              shouldBookOnConfirm),
                          true);
}

// ============================================================================================
// placing the order
// ============================================================================================

void ORVBookingConfirmationViewController::placeOrder() {
    if (!m_orderInformation || m_placingHUD) {
        return;
    }
    if (!validateOrderExpired()) {
        return;
    }
    QPointer<ORVBookingConfirmationViewController> screen = this;
    if (!flightNumberIsValid()) {
        showFlightNumberInputWithCompletion(
            [screen] {
                if (screen) {
                    screen->placeOrder();
                }
            },
            true);
        return;
    }
    if (!customerInformationIsValid()) {
        showNameAndNumberDialog(true);
        return;
    }
    if (!requiredCustomFieldsAreValid()) {
        askForRequiredCustomFields();
        return;
    }
    saveAnonymousUserInfo();
    const auto method = m_orderInformation->paymentType();
    if (method && method->hasPaymentTypeNotificationError()) {
        m_didTryToPlaceOrderButThereWasAnPaymentTypeError = true;
        presentCardExpireViewControllerForPaymentTypeWithId(method->paymentId().value_or(0));
        return;
    }
    moveAPassedPickupToNow();
    setPlacing(true);

    // The draft belongs to the booking screen and the overlay to the navigation controller's
    // view: both outlive this screen, so an order placed after the screen went is still stored
    // and the overlay still goes.
    const auto draft = m_orderInformation;
    QPointer<kit::ProgressHUD> overlay = m_placingHUD;
    ORVOrderManager::sharedManager().placeOrderWithOrderInformation(
        draft,
        [screen, draft, overlay](const QJsonObject& placed) {
            const auto user = ORVUserManager::sharedManager().currentUser();
            const auto order = ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
                placed, user ? user->username() : QString(), true);
            if (screen) {
                screen->setPlacing(false);
            }
            draft->resetUserDefinedOrderValues();
            if (overlay) {
                overlay->hide(true);
            }
            if (screen) {
                screen->orderWasPlaced(order);
            } else {
                kit::NotificationCenter::defaultCenter().postNotification(
                    ORVBookingViewController::OrderWasPlacedNotification);
            }
        },
        [screen, overlay](const std::optional<kit::HTTPURLResponse>& response, const QJsonValue& body,
                          const std::optional<kit::Error>& error) {
            if (overlay) {
                overlay->hide(true);
            }
            if (screen) {
                screen->setPlacing(false);
                screen->placingFailed(response, body, error);
            }
        });
}

void ORVBookingConfirmationViewController::askForRequiredCustomFields() {
    if (presentedViewController()) {
        m_shouldAskForCustomFieldsWhenAppearing = true;
        return;
    }
    QPointer<ORVBookingConfirmationViewController> screen = this;
    showCustomFieldsInputWithCompletion(
        [screen](const CustomFields& fields) {
            if (screen) {
                screen->takeEditedCustomFields(fields);
                screen->placeOrder();
            }
        },
        true);
}

// Back to the root with the alert when the screen or the pickup is too old; the draft stays.
bool ORVBookingConfirmationViewController::validateOrderExpired() {
    const QDateTime now = kit::Clock::now();
    const auto trip = m_orderInformation->travelInformation();
    const auto pickup = trip ? trip->pickupDateAndTimeZone() : std::nullopt;
    const bool screenTooOld = m_openedDate.isValid() && m_openedDate.secsTo(now) > kOrderExpirySeconds;
    const bool pickupTooOld =
        pickup && pickup->date().isValid() && pickup->date().secsTo(now) > kOrderExpirySeconds;
    if (!screenTooOld && !pickupTooOld) {
        return true;
    }
    if (const auto navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
    UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(text("required_time_error"), QStringLiteral("OK"));
    return false;
}

bool ORVBookingConfirmationViewController::flightNumberIsValid() const {
    const auto trip = m_orderInformation->travelInformation();
    const auto from = trip ? trip->travelFrom() : nullptr;
    return !(from && from->isAirport() && from->flightNo().isEmpty());
}

bool ORVBookingConfirmationViewController::customerInformationIsValid() const {
    const QString number = m_orderInformation->customerPhoneNumber();
    return !m_orderInformation->customerName().isEmpty() && number.startsWith(u'+') && number.size() > 5;
}

bool ORVBookingConfirmationViewController::requiredCustomFieldsAreValid() const {
    return !m_orderInformation->customFieldsAreRequired() || m_orderInformation->customFieldsAreValid();
}

// A passenger without an account books under the traveller's name and number: they become the
// anonymous user's, so the next booking starts with them.
void ORVBookingConfirmationViewController::saveAnonymousUserInfo() {
    const auto user = currentUser();
    if (!user || user->hasRealUserSettings()) {
        return;
    }
    const QString name = m_orderInformation->customerName().trimmed();
    const qsizetype blank = name.indexOf(u' ');
    user->setFirstName(blank < 0 ? name : name.left(blank));
    user->setLastName(blank < 0 ? QString() : name.mid(blank + 1));
    user->setMobilePhoneNr(m_orderInformation->customerPhoneNumber());
    ORVUserManager::sharedManager().saveCurrentUser();
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setBool(true, ORVUserManager::HasDoneAnonymousBookingKey);
    defaults.synchronize();
}

// A pickup already passed (but recent enough to book) becomes now, in the zone it was given in.
void ORVBookingConfirmationViewController::moveAPassedPickupToNow() {
    const auto trip = m_orderInformation->travelInformation();
    const auto pickup = trip ? trip->pickupDateAndTimeZone() : std::nullopt;
    const QDateTime now = kit::Clock::now();
    if (!pickup || !pickup->date().isValid() || pickup->date() >= now) {
        return;
    }
    trip->setPickupDateAndTimeZone(ORVDateAndTimeZone::dateAndTimeZoneWithDate(now, pickup->timeZone()));
}

void ORVBookingConfirmationViewController::setPlacing(bool placing) {
    if (m_confirmBookingButton) {
        m_confirmBookingButton->setEnabled(!placing);
    }
    if (!placing) {
        m_placingHUD.clear();
        return;
    }
    QWidget* host = navigationController() ? navigationController()->view() : view();
    m_placingHUD = kit::ProgressHUD::showHUDAddedTo(host, true);
    m_placingHUD->setLabelText(text("confirm_booking_booking"));
    m_placingHUD->setRemoveFromSuperViewOnHide(true);
}

bool ORVBookingConfirmationViewController::shouldAskToRateApp() const {
    if (kit::UserDefaults::standardUserDefaults().contains(ShowAppRatingKey)) {
        return false;
    }
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, m_orderInformation->username()));
    const qsizetype count = orders ? orders->size() : 0;
    return count > 1 && count % 2 == 0;
}

void ORVBookingConfirmationViewController::orderWasPlaced(const std::shared_ptr<DbOrder>& order) {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Beställning skickad"), true);
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVBookingViewController::OrderWasPlacedNotification);
    const auto navigation = navigationController();
    if (!order || !navigation) {
        return;
    }
    const auto orderScreen = kit::makeShared<ORVOrderViewController>(
        order, shouldAskToRateApp(), true, ORVOrderViewController::ClosingStylePopToRoot);
    kit::LayerTransition::Options moveIn;
    moveIn.type = kit::LayerTransition::Type::MoveIn;
    moveIn.subtype = kit::LayerTransition::Subtype::FromTop;
    moveIn.duration = kOrderScreenMoveInSeconds;
    moveIn.curve = kit::AnimationCurve::EaseInOut;
    QPointer<kit::NavigationController> stack = navigation.get();
    kit::LayerTransition::transitionWithView(navigation->view(), moveIn, [stack, orderScreen] {
        if (stack) {
            stack->pushViewController(orderScreen, false);
        }
    });
}

void ORVBookingConfirmationViewController::placingFailed(const std::optional<kit::HTTPURLResponse>& response,
                                                         const QJsonValue& body,
                                                         const std::optional<kit::Error>& error) {
    const QString warning = response ? response->valueForHTTPHeaderField(WarningHeader).toLower() : QString();
    if (warning == RequiresUserVerificationWarning) {
        presentViewController(
            ORVSMSValidationViewController::smsControllerWrappedInNavigationControllerWithDelegate(
                std::shared_ptr<ORVSMSValidationViewControllerDelegate>(self(), this),
                m_orderInformation->customerPhoneNumber(), true, false, false),
            true);
        return;
    }
    // A new price is taken only when the answer names one; otherwise the draft keeps its price
    // and the passenger hears that the order failed.
    const QJsonValue newTotal = body.toObject().value(QStringLiteral("TotalAmount"));
    if (warning == PriceHasChangedWarning && body.isObject() && newTotal.isDouble() &&
        std::isfinite(newTotal.toDouble())) {
        m_orderInformation->setValuesFromPriceCalculationResponseExcludingTravelTimes(body.toObject());
        priceDidChangeUpdateViewsAndAlertUser(true);
        return;
    }
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response.value_or(kit::HTTPURLResponse()),
                                                                error);
}

void ORVBookingConfirmationViewController::smsCodeVerified() {
    placeOrder();
}

void ORVBookingConfirmationViewController::didSelectPayInCarAlternative() {
    setSelectedPaymentTypeToPayInCar();
    placeOrder();
}

// ---- life cycle ----

void ORVBookingConfirmationViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewWillAppear(animated);
    if (m_paymentTeaserCell && m_paymentTeaserCell->titleButton()) {
        m_paymentTeaserCell->titleButton()->setEnabled(true);
    }
}

void ORVBookingConfirmationViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewDidAppear(animated);
    if (m_shouldPresentAddPaymentMethodViewControllerWhenAppearing) {
        m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = false;
        const auto replaced = m_paymentTypeToBeDeletedOrReplaced;
        m_paymentTypeToBeDeletedOrReplaced.reset();
        presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(replaced);
    }
    // The attempt that stopped at the method's notice runs again; it raises the flag again
    // only when the notice is still there, so no later appearance re-sends the order untapped.
    if (m_didTryToPlaceOrderButThereWasAnPaymentTypeError) {
        m_didTryToPlaceOrderButThereWasAnPaymentTypeError = false;
        placeOrder();
    }
    if (std::exchange(m_shouldAskForCustomFieldsWhenAppearing, false)) {
        askForRequiredCustomFields();
    }
}

bool ORVBookingConfirmationViewController::isInNavigationStack() const {
    return navigationController() != nullptr;
}

// ============================================================================================
// answers of the dialogs
// ============================================================================================

void ORVBookingConfirmationViewController::didUpdateFirstName(const QString& firstName,
                                                              const QString& lastName) {
    if (firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty()) {
        m_orderInformation->setCustomerName(QString());
    } else {
        m_orderInformation->setCustomerName(fill("%@ %@", {firstName, lastName}));
    }
    updateContactInformation();
}

void ORVBookingConfirmationViewController::didUpdateNumber(const QString& number) {
    m_orderInformation->setCustomerPhoneNumber(number);
    updateContactInformation();
}

void ORVBookingConfirmationViewController::didConfirmBooking() {
    placeOrder();
}

void ORVBookingConfirmationViewController::didSaveText(const QString& savedText) {
    m_orderInformation->setMessageToDriver(savedText);
    updateContactInformation();
    if (m_topTableView) {
        if (auto row = m_topTableView->sections().rowWithKey(RowMessage)) {
            row->setHeight(messageRowHeight());
        }
        m_topTableView->reloadData();
    }
}

void ORVBookingConfirmationViewController::finishedAddonSelectionWithResult(const QSet<QString>& result) {
    m_orderInformation->setAddons(result);
    updateOrderExtras();
}

// ============================================================================================
// both tables
// ============================================================================================

kit::IndexPath ORVBookingConfirmationViewController::modelIndexPath(const kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) const {
    if (&tableView != m_bottomTableView.data()) {
        return indexPath;
    }
    const auto section =
        m_bottomTableView->sections().sectionAtIndex(static_cast<quint64>(indexPath.section));
    const int rows = section ? static_cast<int>(section->rows().count()) : 0;
    return kit::IndexPath::forRow(rows - 1 - indexPath.row, indexPath.section);
}

kit::IndexPath ORVBookingConfirmationViewController::displayIndexPath(const kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) const {
    return modelIndexPath(tableView, indexPath);
}

int ORVBookingConfirmationViewController::numberOfSectionsInTableView(kit::TableView& tableView) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    return table ? static_cast<int>(table->sections().count()) : 0;
}

int ORVBookingConfirmationViewController::tableViewNumberOfRowsInSection(kit::TableView& tableView,
                                                                         int section) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto found = table ? table->sections().sectionAtIndex(static_cast<quint64>(section)) : nullptr;
    return found ? static_cast<int>(found->rows().count()) : 0;
}

kit::TableViewCell*
ORVBookingConfirmationViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto row = table ? table->sections().rowAtIndexPath(modelIndexPath(tableView, indexPath)) : nullptr;
    return row ? row->cellInstanceForRowWithTableView(*table) : nullptr;
}

double
ORVBookingConfirmationViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                       const kit::IndexPath& indexPath) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto row = table ? table->sections().rowAtIndexPath(modelIndexPath(tableView, indexPath)) : nullptr;
    return row ? row->height() : 0;
}

double ORVBookingConfirmationViewController::tableViewHeightForHeaderInSection(kit::TableView& tableView,
                                                                               int section) {
    if (&tableView != m_topTableView.data()) {
        return 0;
    }
    const auto& sections = m_topTableView->sections();
    const auto found = sections.sectionAtIndex(static_cast<quint64>(section));
    if (!found) {
        return 0;
    }
    if (found->key() == SectionFlightNumber) {
        return 8;
    }
    if (found->key() == SectionCustomFields && !sections.sectionWithKey(SectionFlightNumber) &&
        found->rows().count() > 0) {
        return 8;
    }
    return 0;
}

double ORVBookingConfirmationViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    return 0;
}

QWidget* ORVBookingConfirmationViewController::tableViewViewForHeaderInSection(kit::TableView& tableView,
                                                                               int section) {
    if (tableViewHeightForHeaderInSection(tableView, section) <= 0) {
        return nullptr;
    }
    auto* header = new kit::View();
    header->setBackgroundColor(Qt::transparent);
    header->resize(tableView.width(), 8);
    return header;
}

void ORVBookingConfirmationViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                                    const kit::IndexPath&) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVBookingConfirmationViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                            const kit::IndexPath& indexPath) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    if (!table) {
        return;
    }
    const kit::IndexPath path = modelIndexPath(tableView, indexPath);
    const auto row = table->sections().rowAtIndexPath(path);
    if (!row) {
        return;
    }
    kit::TableViewCell* cell = row->cellInstance();
    if (table == m_bottomTableView.data() && qobject_cast<ORVColoredPaymentMethodCell*>(cell)) {
        didSelectPaymentMethodRowAtIndexPath(path, true);
        return;
    }
    if (cell && cell == m_priceAndPaymentHeaderCell.data()) {
        if (!m_bottomTableViewIsolated) {
            if (ORVColoredPaymentMethodCell* method = firstPaymentMethodCell()) {
                method->setSelected(true);
                method->setSelected(false, true);
            }
            didSelectPaymentMethodRowAtIndexPath(kit::IndexPath::forRow(0, path.section), true);
        }
        tableView.deselectRow(indexPath, true);
        return;
    }
    tableView.deselectRow(indexPath, true);
    if (qobject_cast<ORVAddPaymentMethodCell*>(cell)) {
        presentAddCardViewController();
        tableView.deselectRow(indexPath, false);
        return;
    }
    const QString key = row->key();
    if (key == RowTraveler) {
        showNameAndNumberDialog(false);
    } else if (key == RowMessage) {
        presentViewController(ORVTextViewModalViewController::newTextViewModalViewControllerWithDelegate(
                                  std::shared_ptr<ORVTextViewModalViewControllerDelegate>(self(), this),
                                  text("confirm_booking_hint_message_to_driver"), QString(),
                                  m_orderInformation->messageToDriver()),
                              true);
    } else if (key == RowOrderOptions) {
        presentViewController(
            ORVAddonsModalViewController::newAddonsViewControllerWithDelegate(
                std::shared_ptr<ORVAddonsModalViewControllerDelegate>(self(), this), m_orderInformation),
            true);
    }
    if (qobject_cast<ORVCustomFieldCell*>(cell)) {
        if (key == RowFlightNumber) {
            showFlightNumberInputWithCompletion({}, false);
        } else if (key == RowCustomFieldUnlocked) {
            QPointer<ORVBookingConfirmationViewController> screen = this;
            showCustomFieldsInputWithCompletion(
                [screen](const CustomFields& fields) {
                    if (screen) {
                        screen->takeEditedCustomFields(fields);
                    }
                },
                false);
        }
    }
}

void ORVBookingConfirmationViewController::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (&scrollView == m_topTableView.data()) {
        ORVBackgroundViewControllerWithElasticHeader::scrollViewDidScroll(scrollView);
    }
}

void ORVBookingConfirmationViewController::tableViewDidHighlightRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    highlightRowChanged(tableView, indexPath, true);
}

void ORVBookingConfirmationViewController::tableViewDidUnhighlightRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    highlightRowChanged(tableView, indexPath, false);
}

void ORVBookingConfirmationViewController::highlightRowChanged(kit::TableView& tableView,
                                                               const kit::IndexPath& indexPath,
                                                               bool highlighted) {
    if (&tableView == m_topTableView.data()) {
        const auto previous = m_topTableView->previousIndexPath(indexPath);
        const auto row = previous ? m_topTableView->sections().rowAtIndexPath(*previous) : nullptr;
        kit::TableViewCell* cell = row ? row->cellInstance() : nullptr;
        if (auto* teaser = qobject_cast<ORVPaymentMethodTeaserCell*>(cell)) {
            highlighted ? teaser->hideSeparatorLine() : teaser->showSeparatorLine();
        } else if (auto* white = qobject_cast<ORVWhiteSelectionCell*>(cell)) {
            highlighted ? white->hideSeparatorLine() : white->showSeparatorLine();
        }
        return;
    }
    if (&tableView != m_bottomTableView.data() || m_bottomTableViewIsolated) {
        return;
    }
    const auto row = m_bottomTableView->sections().rowAtIndexPath(modelIndexPath(tableView, indexPath));
    kit::TableViewCell* touched = row ? row->cellInstance() : nullptr;
    kit::TableViewCell* partner = nullptr;
    if (touched && touched == m_priceAndPaymentHeaderCell.data()) {
        partner = firstPaymentMethodCell();
    } else if (qobject_cast<ORVColoredPaymentMethodCell*>(touched)) {
        partner = m_priceAndPaymentHeaderCell;
    }
    if (partner) {
        partner->setHighlighted(highlighted);
    }
}

void ORVBookingConfirmationViewController::reloadTopTable() {
    if (m_topTableView) {
        m_topTableView->reloadData();
    }
}

// ============================================================================================
// flight number and custom fields
// ============================================================================================

void ORVBookingConfirmationViewController::setupFlightNumberInformation() {
    const auto trip = m_orderInformation->travelInformation();
    const auto from = trip ? trip->travelFrom() : nullptr;
    if (!from) {
        return;
    }
    from->setFlightNo(QString());
    if (!from->isAirport() || !m_topTableView) {
        return;
    }
    const QString hint = fill("%@ (%@)", {text("confirm_booking_hint_flightnumber"),
                                          text("confirm_booking_custom_field_required")});
    m_flightNumberCell = ORVCustomFieldCell::newCustomFieldsCellWithValues(
        {hint}, brandColor(&OrvantaLibraryDelegate::textColorLight), bundlePicture("plane"), true,
        std::nullopt);
    if (!m_flightNumberCell) {
        return;
    }
    auto section = ORVTableViewSection::sectionWithKey(
        SectionFlightNumber,
        {ORVTableViewRow::rowWithKey(RowFlightNumber, m_flightNumberCell,
                                     ORVCustomFieldCell::cellHeightForNumberOfLines(1))});
    auto& sections = m_topTableView->sections();
    const qint64 anchor = sections.indexOfSectionWithKey(SectionOrderInformation);
    sections.insertSection(section, anchor < 0 || anchor >= static_cast<qint64>(sections.count())
                                        ? sections.count()
                                        : static_cast<quint64>(anchor + 1));
}

void ORVBookingConfirmationViewController::updateFlightNumberField() {
    if (!m_flightNumberCell) {
        return;
    }
    const auto trip = m_orderInformation->travelInformation();
    const QString flightNumber = trip && trip->travelFrom() ? trip->travelFrom()->flightNo() : QString();
    QString line = flightNumber;
    QColor colour = brandColor(&OrvantaLibraryDelegate::textColorDark);
    if (flightNumber.isEmpty()) {
        line = fill("%@ (%@)", {text("confirm_booking_hint_flightnumber"),
                                text("confirm_booking_custom_field_required")});
        colour = brandColor(&OrvantaLibraryDelegate::textColorLight);
    }
    m_flightNumberCell->updateWithValues({line}, colour, bundlePicture("plane"), true, std::nullopt);
}

QString
ORVBookingConfirmationViewController::customFieldCellTextForCustomField(const ORVCustomField& customField) {
    if (!customField.value().isEmpty()) {
        return fill("%@: %@", {customField.label(), customField.value()});
    }
    if (customField.required()) {
        return fill("%@: (%@)", {customField.label(), text("confirm_booking_custom_field_required")});
    }
    return fill("%@:", {customField.label()});
}

std::optional<std::vector<std::shared_ptr<ORVTableViewRow>>>
ORVBookingConfirmationViewController::customFieldRowsForUser() {
    if (!m_orderInformation->customFields()) {
        return std::nullopt;
    }
    const bool hasFlightSection =
        m_topTableView && m_topTableView->sections().sectionWithKey(SectionFlightNumber) != nullptr;
    std::vector<std::shared_ptr<ORVTableViewRow>> rows;
    const CustomFields unlocked = m_orderInformation->customFieldsWithLocked(false);
    if (!unlocked.isEmpty()) {
        QStringList lines;
        for (const auto& field : unlocked) {
            lines << customFieldCellTextForCustomField(*field);
        }
        if (auto* cell = ORVCustomFieldCell::newCustomFieldsCellWithValues(
                lines, brandColor(&OrvantaLibraryDelegate::textColorDark), bundlePicture("pen"),
                !hasFlightSection, text("edit").toUpper())) {
            rows.push_back(ORVTableViewRow::rowWithKey(
                RowCustomFieldUnlocked, cell,
                ORVCustomFieldCell::cellHeightForNumberOfLines(unlocked.size() + 1)));
        }
    }
    const CustomFields locked = m_orderInformation->customFieldsWithLocked(true);
    if (!locked.isEmpty()) {
        QStringList lines;
        for (const auto& field : locked) {
            lines << customFieldCellTextForCustomField(*field);
        }
        if (auto* cell = ORVCustomFieldCell::newCustomFieldsCellWithValues(
                lines, brandColor(&OrvantaLibraryDelegate::textColorLight), ORVLockImage::image(),
                hasFlightSection && unlocked.isEmpty(), std::nullopt)) {
            rows.push_back(ORVTableViewRow::rowWithKey(
                RowCustomFieldLocked, cell, ORVCustomFieldCell::cellHeightForNumberOfLines(locked.size())));
        }
    }
    return rows;
}

void ORVBookingConfirmationViewController::setupCustomFields() {
    if (!m_topTableView || !m_orderInformation->customFieldsAreRequired()) {
        return;
    }
    const auto rows = customFieldRowsForUser();
    if (!rows) {
        return;
    }
    auto& sections = m_topTableView->sections();
    const QString anchorKey =
        sections.sectionWithKey(SectionFlightNumber) ? SectionFlightNumber : SectionOrderInformation;
    const qint64 anchor = sections.indexOfSectionWithKey(anchorKey);
    const quint64 index = anchor < 0 || anchor >= static_cast<qint64>(sections.count())
                              ? sections.count()
                              : static_cast<quint64>(anchor + 1);
    sections.insertSection(ORVTableViewSection::sectionWithKey(SectionCustomFields, *rows), index);
}

void ORVBookingConfirmationViewController::removeTopSection(const QString& key, bool animated) {
    auto& sections = m_topTableView->sections();
    const qint64 index = sections.indexOfSectionWithKey(key);
    if (index < 0 || index >= static_cast<qint64>(sections.count())) {
        return;
    }
    sections.removeSectionAtIndex(static_cast<quint64>(index));
    if (animated) {
        m_topTableView->performBatchUpdates([this, index] {
            m_topTableView->deleteSections({static_cast<int>(index)}, kit::TableView::RowAnimation::Fade);
        });
    } else {
        m_topTableView->reloadData();
    }
}

void ORVBookingConfirmationViewController::updateSectionAtItsPlace(
    const QString& key, const std::shared_ptr<ORVTableViewSection>& section, const QString& anchorKey,
    bool animated) {
    auto& sections = m_topTableView->sections();
    const qint64 anchor = sections.indexOfSectionWithKey(anchorKey);
    const int index = anchor < 0 || anchor >= static_cast<qint64>(sections.count())
                          ? static_cast<int>(sections.count())
                          : static_cast<int>(anchor + 1);
    const auto existing = sections.sectionAtIndex(static_cast<quint64>(index));
    const bool replacing = existing && existing->key() == key;
    if (replacing) {
        sections.replaceSection(section, static_cast<quint64>(index));
    } else {
        sections.insertSection(section, static_cast<quint64>(index));
    }
    if (!animated) {
        m_topTableView->reloadData();
        return;
    }
    m_topTableView->performBatchUpdates([this, index, replacing] {
        if (replacing) {
            m_topTableView->reloadSections({index}, kit::TableView::RowAnimation::Fade);
        } else {
            m_topTableView->insertSections({index}, kit::TableView::RowAnimation::Fade);
        }
    });
}

void ORVBookingConfirmationViewController::updateCustomFields(bool animated) {
    const auto user = currentUser();
    if (!m_topTableView || !user || !user->customFields() || user->customFields()->isEmpty()) {
        return;
    }
    const auto method = m_orderInformation->paymentType();
    const bool notRequired = method && (method->isPayCash() || method->isTypeExternalPaymentProvider());
    const bool present = m_topTableView->sections().sectionWithKey(SectionCustomFields) != nullptr;
    if (notRequired) {
        if (present) {
            removeTopSection(SectionCustomFields, animated);
        }
        return;
    }
    const auto rows = customFieldRowsForUser();
    if (!rows) {
        return;
    }
    putCustomFieldsSectionInPlace(*rows, animated);
}

void ORVBookingConfirmationViewController::putCustomFieldsSectionInPlace(
    const std::vector<std::shared_ptr<ORVTableViewRow>>& rows, bool animated) {
    const QString anchorKey = m_topTableView->sections().sectionWithKey(SectionFlightNumber)
                                  ? SectionFlightNumber
                                  : SectionOrderInformation;
    updateSectionAtItsPlace(SectionCustomFields,
                            ORVTableViewSection::sectionWithKey(SectionCustomFields, rows), anchorKey,
                            animated);
}

void ORVBookingConfirmationViewController::rebuildCustomFieldsSection() {
    if (!m_topTableView) {
        return;
    }
    const auto rows = m_orderInformation->customFieldsAreRequired() ? customFieldRowsForUser() : std::nullopt;
    if (!rows || rows->empty()) {
        removeTopSection(SectionCustomFields, false);
        return;
    }
    putCustomFieldsSectionInPlace(*rows, false);
}

void ORVBookingConfirmationViewController::takeEditedCustomFields(const CustomFields& fields) {
    m_orderInformation->updateCustomFieldsWithCustomFields(fields);
    updateCustomFields(false);
}

void ORVBookingConfirmationViewController::showFlightNumberInputWithCompletion(
    std::function<void()> completion, bool showErrorForInvalidCustomFieldsOnAppear) {
    const auto trip = m_orderInformation->travelInformation();
    const auto from = trip ? trip->travelFrom() : nullptr;
    auto field = std::make_shared<ORVCustomField>();
    field->setLabel(text("confirm_booking_hint_flightnumber"));
    field->setValue(from ? from->flightNo() : QString());
    field->setRequired(true);
    QPointer<ORVBookingConfirmationViewController> screen = this;
    auto dialog = kit::makeShared<ORVCustomFieldsViewController>(
        CustomFields{field},
        [screen, completion = std::move(completion)](const CustomFields& fields) {
            if (!screen || fields.size() != 1) {
                return;
            }
            const auto trip = screen->m_orderInformation->travelInformation();
            if (trip && trip->travelFrom()) {
                trip->travelFrom()->setFlightNo(fields.first()->value());
            }
            screen->updateFlightNumberField();
            if (completion) {
                completion();
            }
        },
        showErrorForInvalidCustomFieldsOnAppear);
    presentViewController(dialog, true);
}

void ORVBookingConfirmationViewController::showCustomFieldsInputWithCompletion(
    std::function<void(const CustomFields&)> completion, bool showErrorForInvalidCustomFieldsOnAppear) {
    CustomFields copies;
    for (const auto& field : m_orderInformation->customFieldsWithLocked(false)) {
        copies << field->copy();
    }
    presentViewController(kit::makeShared<ORVCustomFieldsViewController>(
                              copies, std::move(completion), showErrorForInvalidCustomFieldsOnAppear),
                          true);
}

// ============================================================================================
// the payment area
// ============================================================================================

ORVPaymentPaypalControllerAdapter* ORVBookingConfirmationViewController::payPalController() {
    if (!m_payPalController) {
        m_payPalController = new ORVPaymentPaypalControllerAdapter();
        m_payPalController->setParent(this);
        m_payPalController->setDelegate(
            std::shared_ptr<ORVPaymentPaypalControllerAdapterDelegate>(self(), this));
    }
    return m_payPalController;
}

bool ORVBookingConfirmationViewController::isSelectedPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) const {
    if (!paymentType) {
        return false;
    }
    const auto selected = m_orderInformation->paymentType();
    return selected ? paymentType->isEqual(selected.get()) : paymentType->isPayCash();
}

ORVColoredPaymentMethodCell* ORVBookingConfirmationViewController::firstPaymentMethodCell() const {
    if (!m_bottomTableView) {
        return nullptr;
    }
    const auto section = m_bottomTableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return nullptr;
    }
    for (const auto& row : section->rows()) {
        if (auto* cell = qobject_cast<ORVColoredPaymentMethodCell*>(row->cellInstance())) {
            if (isSelectedPaymentType(cell->paymentType()) || !cell->paymentType()) {
                return cell;
            }
        }
    }
    return nullptr;
}

std::optional<int> ORVBookingConfirmationViewController::rowHoldingPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) const {
    if (!m_bottomTableView || !paymentType) {
        return std::nullopt;
    }
    const auto section = m_bottomTableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return std::nullopt;
    }
    for (quint64 index = 0; index < section->rows().count(); ++index) {
        kit::TableViewCell* cell = section->rows().rowAtIndex(index)->cellInstance();
        if (!cell || cell->metaObject() != &ORVColoredPaymentMethodCell::staticMetaObject) {
            continue;
        }
        const auto held = static_cast<ORVColoredPaymentMethodCell*>(cell)->paymentType();
        if ((held && held->isEqual(paymentType.get())) || (!held && paymentType->isPayCash())) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

QList<kit::TableViewCell*> ORVBookingConfirmationViewController::paymentCellsFromTheTop() const {
    QList<kit::TableViewCell*> cells;
    if (!m_bottomTableView) {
        return cells;
    }
    if (const auto section = m_bottomTableView->sections().sectionWithKey(SectionPayment)) {
        for (const auto& row : section->rows()) {
            cells.prepend(row->cellInstance());
        }
    }
    return cells;
}

void ORVBookingConfirmationViewController::setBottomTableViewTouchable(bool touchable) {
    m_bottomTableViewTouchable = touchable;
    if (m_bottomTableView) {
        m_bottomTableView->setAttribute(Qt::WA_TransparentForMouseEvents, !touchable);
    }
}

void ORVBookingConfirmationViewController::setupBottomTableView() {
    if (!m_bottomTableView) {
        return;
    }
    const bool fixed = fixedPrices();
    setBottomTableViewTouchable(fixed);
    m_priceAndPaymentHeaderCell = ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell();
    auto& sections = m_bottomTableView->sections();
    sections.removeAllSections();
    const auto promotion = m_orderInformation->getPaymentTypePromotionIfExists();
    const bool discount =
        promotion && promotion->paymentTypeIsValidForPromotion(m_orderInformation->paymentType().get());
    ORVColoredPaymentMethodCell* methodCell =
        ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
            m_orderInformation->paymentType(), false, discount);
    if (methodCell) {
        methodCell->hidePriceDetails(false);
        if (!fixed) {
            methodCell->hideExpandImageView(true);
        }
    }
    if (m_priceAndPaymentHeaderCell) {
        m_priceAndPaymentHeaderCell->hidePriceDetails(false);
    }
    auto section =
        ORVTableViewSection::sectionWithKey(SectionPayment, std::vector<ORVTableViewSection::Row>{});
    if (methodCell) {
        section->rows().addRow(ORVTableViewRow::rowWithCellInstance(methodCell, kPaymentMethodRowHeight));
    }
    if (m_priceAndPaymentHeaderCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(
            RowPaymentMethodHeader, m_priceAndPaymentHeaderCell, kPaymentHeaderRowHeight));
    }
    sections.addSection(section);
    m_bottomTableView->setBackgroundColor(Qt::transparent);
    m_bottomTableView->setTableFooterView(new QWidget());
    m_bottomTableView->reloadData();
    setBottomViewHeightConstraintToDefaultHeightAnimated(false);
    if (m_bottomTableViewIsolated) {
        removeIsolationFromBottomTableViewAnimated(false);
    }
    setPriceContainerViewLeftMargin(0, false);
}

void ORVBookingConfirmationViewController::setBottomTableViewHeight(double height, bool animated) {
    if (!m_bottomTableViewHeightConstraint) {
        return;
    }
    if (!animated) {
        m_bottomTableViewHeightConstraint->setConstant(height);
        layoutOverlays();
        return;
    }
    kit::AnimationOptions options;
    options.duration = kPaymentAnimationSeconds;
    QPointer<ORVBookingConfirmationViewController> screen = this;
    kit::Animator::shared().animate(
        options, {kit::AnimatedChange::constant(m_bottomTableViewHeightConstraint, height)}, [screen](bool) {
            if (screen) {
                screen->layoutOverlays();
            }
        });
}

void ORVBookingConfirmationViewController::setBottomViewHeightConstraintToDefaultHeightAnimated(
    bool animated) {
    setBottomTableViewHeight(kClosedPaymentAreaHeight, animated);
}

double ORVBookingConfirmationViewController::openPaymentAreaHeight(int otherMethods) const {
    const double wanted = (otherMethods + 2) * kPaymentMethodRowHeight + kPaymentHeaderRowHeight;
    const double free = const_cast<ORVBookingConfirmationViewController*>(this)->view()->height() -
                        (m_confirmBookingButton ? m_confirmBookingButton->height() : 0);
    return std::min(wanted, free);
}

void ORVBookingConfirmationViewController::setPriceContainerViewLeftMargin(double margin, bool animated,
                                                                           std::function<void()> completion) {
    m_priceContainerViewLeftMargin = margin;
    if (!m_priceContainerView || !m_bottomArea) {
        if (completion) {
            completion();
        }
        return;
    }
    QRect frame = m_priceContainerView->geometry();
    frame.moveLeft(static_cast<int>(margin));
    kit::AnimationOptions options;
    options.duration = animated ? kPaymentAnimationSeconds : 0;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(m_priceContainerView, frame)},
                                    [completion = std::move(completion)](bool) {
                                        if (completion) {
                                            completion();
                                        }
                                    });
}

void ORVBookingConfirmationViewController::setPriceDetailsHidden(bool hidden) {
    if (ORVColoredPaymentMethodCell* cell = firstPaymentMethodCell()) {
        cell->hidePriceDetails(hidden);
    }
    if (m_priceAndPaymentHeaderCell) {
        m_priceAndPaymentHeaderCell->hidePriceDetails(hidden);
    }
}

// The price view sits over the left end of the closed payment area; the cover lies over
// everything above the payment area, and its navigation-bar part over the bar.
void ORVBookingConfirmationViewController::layoutOverlays() {
    if (!isViewLoaded() || m_layingOutOverlays) {
        return;
    }
    m_layingOutOverlays = true;
    if (QLayout* rootLayout = view()->layout()) {
        rootLayout->activate();
    }
    if (m_priceContainerView && m_bottomArea) {
        const int height = static_cast<int>(kClosedPaymentAreaHeight);
        const int width = m_priceContainerView->width() > 0 ? m_priceContainerView->width() : 124;
        m_priceContainerView->setGeometry(static_cast<int>(m_priceContainerViewLeftMargin),
                                          m_bottomArea->height() - height, width, height);
        m_priceContainerView->raise();
    }
    if (m_isolationBackgroundView && m_bottomArea) {
        m_isolationBackgroundView->setGeometry(0, 0, view()->width(), view()->height());
        m_isolationBackgroundView->stackUnder(m_bottomArea);
    }
    if (m_otherCell) {
        const int width = m_otherCell->width();
        const auto place = [width, this](kit::ImageView* badge, double margin) {
            if (badge) {
                badge->move(static_cast<int>(width - margin - badge->width()),
                            (m_otherCell->height() - badge->height()) / 2);
                badge->raise();
            }
        };
        place(m_environmentalCarImageView, m_environmentalCarRightMargin);
        place(m_fossilfreeImageView, m_fossilfreeRightMargin);
        place(m_stationWagonImageView, m_stationWagonRightMargin);
    }
    m_layingOutOverlays = false;
}

void ORVBookingConfirmationViewController::setupIsolationBackgroundView() {
    if (!m_isolationBackgroundView) {
        return;
    }
    m_isolationBackgroundView->hide();
    m_isolationBackgroundView->setAlpha(0);
    if (m_isolationViewCloseLabel) {
        m_isolationViewCloseLabel->setText(text("close").toUpper());
    }
    if (m_isolationViewCloseImage) {
        m_isolationViewCloseImage->hide();
    }
    kit::GestureRecognizer::addGestureRecognizer(
        m_isolationBackgroundView, new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) {
            if (m_bottomTableViewTouchable) {
                removeIsolationAndClosePaymentMethodSelectionAnimated(true);
            }
        }));
}

void ORVBookingConfirmationViewController::isolateBottomTableViewAnimated(bool animated) {
    m_bottomTableViewIsolated = true;
    const auto navigation = navigationController();
    if (!m_isolationNavigationBarBackgroundView && navigation && navigation->view()) {
        m_isolationNavigationBarBackgroundView = new kit::View(navigation->view());
        m_isolationNavigationBarBackgroundView->setBackgroundColor(
            m_isolationBackgroundView ? m_isolationBackgroundView->backgroundColor() : QColor(0, 0, 0, 180));
        kit::GestureRecognizer::addGestureRecognizer(
            m_isolationNavigationBarBackgroundView,
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) {
                if (m_bottomTableViewTouchable) {
                    removeIsolationAndClosePaymentMethodSelectionAnimated(true);
                }
            }));
    }
    std::vector<kit::AnimatedChange> changes;
    if (m_isolationNavigationBarBackgroundView && navigation && navigation->view()) {
        m_isolationNavigationBarBackgroundView->setParent(navigation->view());
        m_isolationNavigationBarBackgroundView->setGeometry(0, 0, navigation->view()->width(),
                                                            static_cast<int>(kNavigationBarCoverHeight));
        m_isolationNavigationBarBackgroundView->show();
        m_isolationNavigationBarBackgroundView->raise();
        if (animated) {
            m_isolationNavigationBarBackgroundView->setAlpha(0);
        }
        changes.push_back(kit::AnimatedChange::alpha(m_isolationNavigationBarBackgroundView, 1));
    }
    if (m_isolationBackgroundView) {
        if (animated) {
            m_isolationBackgroundView->setAlpha(0);
        }
        m_isolationBackgroundView->show();
        layoutOverlays();
        changes.push_back(kit::AnimatedChange::alpha(m_isolationBackgroundView, 1));
    }
    kit::AnimationOptions options;
    options.duration = animated ? kPaymentAnimationSeconds : 0;
    kit::Animator::shared().animate(options, std::move(changes));
}

void ORVBookingConfirmationViewController::removeIsolationFromBottomTableViewAnimated(bool animated) {
    m_bottomTableViewIsolated = false;
    std::vector<kit::AnimatedChange> changes;
    if (m_isolationBackgroundView) {
        changes.push_back(kit::AnimatedChange::alpha(m_isolationBackgroundView, 0));
    }
    if (m_isolationNavigationBarBackgroundView) {
        changes.push_back(kit::AnimatedChange::alpha(m_isolationNavigationBarBackgroundView, 0));
    }
    kit::AnimationOptions options;
    options.duration = animated ? kPaymentAnimationSeconds : 0;
    QPointer<ORVBookingConfirmationViewController> screen = this;
    kit::Animator::shared().animate(options, std::move(changes), [screen](bool) {
        if (!screen || screen->m_bottomTableViewIsolated) {
            return;
        }
        if (screen->m_isolationBackgroundView) {
            screen->m_isolationBackgroundView->hide();
        }
        if (screen->m_isolationNavigationBarBackgroundView) {
            screen->m_isolationNavigationBarBackgroundView->hide();
            screen->m_isolationNavigationBarBackgroundView->setParent(nullptr);
        }
    });
}

void ORVBookingConfirmationViewController::flashHeaderCell() {
    if (m_priceAndPaymentHeaderCell) {
        m_priceAndPaymentHeaderCell->setSelected(true);
        m_priceAndPaymentHeaderCell->setSelected(false, true);
    }
}

void ORVBookingConfirmationViewController::openPaymentMethodSelectionAndFadeOutRestAnimated(bool animated) {
    if (m_bottomTableViewIsolated) {
        return;
    }
    isolateBottomTableViewAnimated(true);
    setBottomTableViewTouchable(false);
    setPriceDetailsHidden(true);
    const double slidOut = m_priceContainerView ? -m_priceContainerView->width() : 0;
    QPointer<ORVBookingConfirmationViewController> screen = this;
    setPriceContainerViewLeftMargin(slidOut, animated, [screen] {
        if (screen) {
            screen->openPaymentMethodSelection();
        }
    });
}

void ORVBookingConfirmationViewController::openPaymentMethodSelection() {
    if (!m_bottomTableView || !m_bottomTableViewIsolated) {
        return;
    }
    auto section = m_bottomTableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return;
    }
    const auto user = currentUser();
    const auto discountFor = [this](const std::shared_ptr<ORVPaymentType>& method) {
        const auto promotion = m_orderInformation->getPaymentTypePromotionIfExists();
        return promotion && promotion->paymentTypeIsValidForPromotion(method.get());
    };
    int others = 0;
    const auto methods = user ? user->paymentTypes() : std::nullopt;
    if (methods) {
        for (const auto& method : *methods) {
            if (!method || isSelectedPaymentType(method)) {
                continue;
            }
            if (auto* cell = ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
                    method, true, discountFor(method))) {
                const quint64 count = section->rows().count();
                section->rows().insertRow(ORVTableViewRow::rowWithCellInstance(cell, kPaymentMethodRowHeight),
                                          count >= 2 ? count - 2 : 0);
                ++others;
            }
        }
    }
    if (cardPaymentsEnabled()) {
        if (auto* cell = ORVAddPaymentMethodCell::newAddPaymentMethodCell()) {
            section->rows().insertRow(ORVTableViewRow::rowWithCellInstance(cell, kPaymentMethodRowHeight), 0);
        }
    }
    setBottomTableViewHeight(openPaymentAreaHeight(others), false);
    // Every row but the chosen method and the header (the last two) is new.
    std::vector<kit::IndexPath> inserted;
    const int rows = static_cast<int>(section->rows().count());
    for (int model = 0; model < rows - 2; ++model) {
        inserted.push_back(displayIndexPath(*m_bottomTableView, kit::IndexPath::forRow(model, 0)));
    }
    QPointer<ORVBookingConfirmationViewController> screen = this;
    m_bottomTableView->performBatchUpdates(
        [this, &inserted] { m_bottomTableView->insertRows(inserted, kit::TableRowAnimation::Automatic); },
        [screen](bool) {
            if (!screen) {
                return;
            }
            if (screen->m_priceAndPaymentHeaderCell) {
                screen->m_priceAndPaymentHeaderCell->setSelected(false);
            }
            screen->setBottomTableViewTouchable(true);
        });
    // Like the closed area, the open list rests on its lowest row (the add row) when it is
    // taller than the room it has.
    if (rows > 0) {
        m_bottomTableView->scrollToRow(kit::IndexPath::forRow(rows - 1, 0),
                                       kit::TableView::ScrollPosition::Bottom, false);
    }
}

void ORVBookingConfirmationViewController::removeIsolationAndClosePaymentMethodSelectionAnimated(
    bool animated) {
    isolateBottomTableViewAnimated(false);
    closePaymentMethodSelectionAnimated(animated);
    removeIsolationFromBottomTableViewAnimated(animated);
    updatePriceSummaryView();
}

void ORVBookingConfirmationViewController::closePaymentMethodSelectionAnimated(bool animated) {
    if (!m_bottomTableView) {
        return;
    }
    auto section = m_bottomTableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return;
    }
    // A chosen method that no row holds: the closed area is built again for it.
    if (!rowHoldingPaymentType(m_orderInformation->paymentType() ? m_orderInformation->paymentType()
                                                                 : ORVPaymentType::paymentTypeForPayCash()) &&
        !firstPaymentMethodCell()) {
        setupBottomTableView();
        updateCustomFields(false);
        updatePaymentRelatedCellsAnimated(false);
        return;
    }
    std::vector<kit::IndexPath> removed;
    const int shownRows = static_cast<int>(section->rows().count());
    bool keptSelected = false;
    for (qint64 index = static_cast<qint64>(section->rows().count()) - 1; index >= 0; --index) {
        const auto row = section->rows().rowAtIndex(static_cast<quint64>(index));
        kit::TableViewCell* cell = row->cellInstance();
        if (cell == m_priceAndPaymentHeaderCell.data()) {
            continue;
        }
        auto* method = cell && cell->metaObject() == &ORVColoredPaymentMethodCell::staticMetaObject
                           ? static_cast<ORVColoredPaymentMethodCell*>(cell)
                           : nullptr;
        const bool holdsSelected = method && !keptSelected &&
                                   (method->paymentType() ? isSelectedPaymentType(method->paymentType())
                                                          : !m_orderInformation->paymentType());
        if (holdsSelected) {
            keptSelected = true;
            continue;
        }
        // Counted from the end of the list as it was shown.
        removed.push_back(kit::IndexPath::forRow(shownRows - 1 - static_cast<int>(index), 0));
        section->rows().removeRowAtIndex(static_cast<quint64>(index));
    }
    if (!animated) {
        m_bottomTableView->reloadData();
        updateCustomFields(false);
        updatePaymentRelatedCellsAnimated(false);
        finishClosingPaymentArea();
        return;
    }
    setBottomTableViewTouchable(false);
    QPointer<ORVBookingConfirmationViewController> screen = this;
    // The list is drawn bottom-up, so the rows leave downwards, towards the closed area.
    m_bottomTableView->performBatchUpdates(
        [this, &removed] { m_bottomTableView->deleteRows(removed, kit::TableRowAnimation::Bottom); },
        [screen](bool) {
            if (screen) {
                screen->fadeOutNoticesAndFinishClosing();
            }
        });
    updateCustomFields(true);
}

void ORVBookingConfirmationViewController::fadeOutNoticesAndFinishClosing() {
    QPointer<ORVBookingConfirmationViewController> screen = this;
    ORVColoredPaymentMethodCell* remaining = firstPaymentMethodCell();
    std::vector<kit::AnimatedChange> fades;
    if (remaining && remaining->paymentErrorButton()) {
        fades.push_back(kit::AnimatedChange::alpha(remaining->paymentErrorButton(), 0));
    }
    if (remaining && remaining->discountLabel()) {
        fades.push_back(kit::AnimatedChange::alpha(remaining->discountLabel(), 0));
    }
    kit::AnimationOptions options;
    options.duration = kFadeSeconds;
    kit::Animator::shared().animate(options, std::move(fades), [screen](bool) {
        if (!screen) {
            return;
        }
        screen->updatePaymentRelatedCellsAnimated(true);
        screen->setPriceDetailsHidden(false);
        if (ORVColoredPaymentMethodCell* cell = screen->firstPaymentMethodCell()) {
            for (QWidget* faded : {static_cast<QWidget*>(cell->paymentErrorButton()),
                                   static_cast<QWidget*>(cell->discountLabel())}) {
                if (auto* view = qobject_cast<kit::View*>(faded)) {
                    view->setAlpha(1);
                }
            }
        }
        screen->setPriceContainerViewLeftMargin(0, true, [screen] {
            if (screen) {
                screen->finishClosingPaymentArea();
            }
        });
    });
}

void ORVBookingConfirmationViewController::finishClosingPaymentArea() {
    setPriceDetailsHidden(false);
    setPriceContainerViewLeftMargin(0, false);
    setBottomViewHeightConstraintToDefaultHeightAnimated(false);
    if (m_priceAndPaymentHeaderCell) {
        m_priceAndPaymentHeaderCell->setSelected(false);
    }
    setBottomTableViewTouchable(true);
}

void ORVBookingConfirmationViewController::didSelectPaymentMethodRowAtIndexPath(
    const kit::IndexPath& indexPath, bool animated) {
    flashHeaderCell();
    if (m_bottomTableView) {
        m_bottomTableView->deselectRow(displayIndexPath(*m_bottomTableView, indexPath), false);
    }
    setBottomTableViewTouchable(false);
    if (!m_bottomTableViewIsolated) {
        openPaymentMethodSelectionAndFadeOutRestAnimated(animated);
        return;
    }
    const auto row = m_bottomTableView ? m_bottomTableView->sections().rowAtIndexPath(indexPath) : nullptr;
    auto* cell = row ? qobject_cast<ORVColoredPaymentMethodCell*>(row->cellInstance()) : nullptr;
    if (cell && cell->paymentType()) {
        setSelectedPaymentType(cell->paymentType());
    }
    removeIsolationAndClosePaymentMethodSelectionAnimated(animated);
}

void ORVBookingConfirmationViewController::didTapOpenPaymentListButton(QObject*) {
    openPaymentMethodSelectionAndFadeOutRestAnimated(true);
}

// ---- selecting a method ----

void ORVBookingConfirmationViewController::setSelectedPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    m_orderInformation->setPaymentType(paymentType);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeAndBottomTableView(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    setSelectedPaymentType(paymentType);
    setupBottomTableView();
    updateCustomFields(false);
    updatePriceSummaryView();
    updatePaymentRelatedCellsAnimated(false);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    if (m_bottomTableViewIsolated) {
        if (const auto row = rowHoldingPaymentType(paymentType)) {
            didSelectPaymentMethodRowAtIndexPath(kit::IndexPath::forRow(*row, 0), true);
            return;
        }
    }
    setSelectedPaymentTypeAndBottomTableView(paymentType);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeToPayInCar() {
    const auto available = m_orderInformation->availablePaymentTypes();
    if (!available) {
        return;
    }
    for (const auto& method : *available) {
        if (method && method->isPayCash()) {
            setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(method);
            return;
        }
    }
}

// ---- payment-related rows of the top table ----

void ORVBookingConfirmationViewController::setupPaymentRelatedCells() {
    updatePaymentRelatedCellsAnimated(false);
}

void ORVBookingConfirmationViewController::updatePaymentRelatedCellsAnimated(bool animated) {
    if (!m_topTableView) {
        return;
    }
    auto& sections = m_topTableView->sections();
    if ((userHasCardOrWallet(currentUser()) || !cardPaymentsEnabled()) &&
        sections.sectionWithKey(SectionAddPaymentType)) {
        removeTopSection(SectionAddPaymentType, animated);
    }
    if (m_priceTitleLabel) {
        if (m_orderInformation->orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected()) {
            m_priceTitleLabel->setText(m_orderInformation->hasReceivedDiscountString());
        } else {
            m_priceTitleLabel->setText(text(fixedPrices() ? "total_price" : "estimated_price"));
        }
    }
    const bool hint =
        m_orderInformation->orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected();
    const bool present = sections.sectionWithKey(SectionUserCanUseDiscount) != nullptr;
    if (hint && !present) {
        if (!m_userCanReceiveDiscountNotificationCell) {
            m_userCanReceiveDiscountNotificationCell =
                ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell();
            if (m_userCanReceiveDiscountNotificationCell &&
                m_userCanReceiveDiscountNotificationCell->titleButton()) {
                connect(m_userCanReceiveDiscountNotificationCell->titleButton(), &kit::Button::touchUpInside,
                        this, [this] { didTapOpenPaymentListButton(nullptr); });
            }
        }
        if (m_userCanReceiveDiscountNotificationCell) {
            m_userCanReceiveDiscountNotificationCell->setTitle(
                m_orderInformation->canReceiveDiscountTitleString(),
                m_orderInformation->canReceiveDiscountDescriptionString());
            const qint64 contact = sections.indexOfSectionWithKey(SectionContactInformation);
            const quint64 index = contact < 0 || contact >= static_cast<qint64>(sections.count())
                                      ? sections.count()
                                      : static_cast<quint64>(contact);
            sections.insertSection(
                ORVTableViewSection::sectionWithKey(
                    SectionUserCanUseDiscount,
                    {ORVTableViewRow::rowWithCellInstance(m_userCanReceiveDiscountNotificationCell)}),
                index);
            if (animated) {
                m_topTableView->performBatchUpdates([this, index] {
                    m_topTableView->insertSections({static_cast<int>(index)},
                                                   kit::TableView::RowAnimation::Fade);
                });
            } else {
                m_topTableView->reloadData();
            }
        }
    } else if (!hint && present) {
        removeTopSection(SectionUserCanUseDiscount, animated);
    }
    setupAddPaymentTypeButtons();
}

void ORVBookingConfirmationViewController::setupAddPaymentTypeButtons() {
    if (!m_paymentTeaserCell) {
        return;
    }
    if (kit::Button* button = m_paymentTeaserCell->titleButton(); button && button != m_wiredTeaserButton) {
        m_wiredTeaserButton = button;
        connect(button, &kit::Button::touchUpInside, this, [this] { goToAddPaymentMethod(nullptr); });
    }
    if (const auto promotion = m_orderInformation->getPaymentTypePromotionIfExists()) {
        m_paymentTeaserCell->setPaymentTeaserWithPromotion(promotion);
    } else {
        m_paymentTeaserCell->setPaymentTeaserStyleNoDiscount();
    }
}

void ORVBookingConfirmationViewController::priceDidChangeUpdateViewsAndAlertUser(bool alert) {
    updatePriceSummaryView();
    setupAddPaymentTypeButtons();
    if (alert) {
        UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
            text("price_error_title"),
            NSString_OrvantaLibrary::stringByFillingPlaceholder(
                text("price_error_format_string"),
                ORVLocalization::priceStringForPrice(m_orderInformation->totalPrice(),
                                                     m_orderInformation->currency())),
            text("ok"));
    }
}

// ---- adding a method ----

void ORVBookingConfirmationViewController::goToAddPaymentMethod(QObject*) {
    ORVGoogleAnalyticsHelper::sendScreenName(
        fill("%@/%@", {screenName(), m_orderInformation->orderHasPaymentTypePromotion()
                                         ? QStringLiteral("Kortpuff (klick) BraintreePromotion")
                                         : QStringLiteral("Kortpuff (klick)")}),
        false);
    if (m_paymentTeaserCell && m_paymentTeaserCell->titleButton()) {
        m_paymentTeaserCell->titleButton()->setEnabled(false);
    }
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
}

void ORVBookingConfirmationViewController::
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    const auto [replaceId, deleteId] = ORVCrudCreditCardViewController::successionForNoticeOf(paymentType);
    presentViewController(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                BroadcastIdentifier, text("add_payment_types"),
                std::shared_ptr<ORVCrudPaymentMethodViewDelegate>(self(), this),
                ORVClientConfigManager::sharedManager().payPalPaymentsEnabled(), false, replaceId, deleteId),
        true);
}

void ORVBookingConfirmationViewController::presentAddCardViewController() {
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
}

void ORVBookingConfirmationViewController::didPressPayPalLoginButton() {
    payPalController()->displayPayPalRegistrationFlowForViewController(this, BroadcastIdentifier,
                                                                       std::nullopt, std::nullopt);
}

void ORVBookingConfirmationViewController::didCancelPayPalInfo() {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Avbryt information betalmedel (PayPal)"), false);
}

void ORVBookingConfirmationViewController::didSucceedRegisteringAccountForAnonymousUser(
    const ORVPaymentToken& paymentToken) {
    auto navigation = ORVSignInOrRegisterViewController::
        signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
            paymentToken, true, std::shared_ptr<ORVCrudPaymentMethodViewDelegate>(self(), this),
            BroadcastIdentifier, true, false);
    const auto application = kit::Application::sharedApplication().delegate();
    if (const auto appDelegate = std::dynamic_pointer_cast<ORVAppDelegate>(application)) {
        navigation->setDelegate(
            std::shared_ptr<kit::NavigationControllerDelegate>(appDelegate, appDelegate.get()));
    }
    presentViewController(navigation, true);
}

void ORVBookingConfirmationViewController::didSucceedRegisteringAccountForNonAnonymousUser(
    const ORVPaymentToken&) {}

// ---- a method was registered ----

void ORVBookingConfirmationViewController::didAddPaymentMethod(const kit::Notification& notification) {
    const auto user = currentUser();
    if (!user) {
        return;
    }
    m_orderInformation->setAvailablePaymentTypes(user->paymentTypes());
    std::shared_ptr<ORVPaymentType> method;
    if (const auto id = paymentIdFrom(notification.userInfo.value(UserInfoPaymentIdKey))) {
        method = user->paymentTypeWithId(*id);
    }
    if (!method) {
        method = user->defaultPaymentType();
    }
    setSelectedPaymentTypeAndBottomTableView(method);
    setPriceDetailsHidden(false);
    setPriceContainerViewLeftMargin(0, false);
}

void ORVBookingConfirmationViewController::didRegisterNewPaymentMethod() {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Betalmedel registrerat"), false);
    const double total = m_orderInformation->totalPrice();
    const double base = m_orderInformation->basePrice();
    const double discount = m_orderInformation->discountAmount();
    const double fee = m_orderInformation->feeAmount();
    const bool hadPromotion = m_orderInformation->orderHasPaymentTypePromotion();
    QPointer<ORVBookingConfirmationViewController> screen = this;
    const auto draft = m_orderInformation;
    OrvantaAPIClient::sharedClient().tripCalculationForOrderInformation(
        draft,
        [screen, draft, total, base, discount, fee, hadPromotion] {
            ORVGoogleAnalyticsHelper::sendEventWithCategory(
                QStringLiteral("Pris framräknat (nytt betalmedel)"), QStringLiteral("success"),
                QStringLiteral("Pris lyckades"), std::nullopt);
            if (draft->basePrice() == base && draft->totalPrice() == total &&
                draft->discountAmount() == discount && draft->feeAmount() == fee) {
                return;
            }
            if (screen && screen->isInNavigationStack()) {
                screen->priceDidChangeUpdateViewsAndAlertUser(!hadPromotion);
            }
        },
        [screen, draft](const auto&...) {
            const auto trip = draft->travelInformation();
            const QString from = trip && trip->travelFrom()
                                     ? trip->travelFrom()->displayStringWithStreetNumber(true)
                                     : QString();
            const QString to =
                trip && trip->travelTo() ? trip->travelTo()->displayStringWithStreetNumber(true) : QString();
            ORVGoogleAnalyticsHelper::sendEventWithCategory(
                QStringLiteral("Pris misslyckades (nytt betalmedel)"), QStringLiteral("failed"),
                fill("%@ -> %@", {from, to}), std::nullopt);
            if (screen && screen->isInNavigationStack()) {
                screen->navigationController()->popViewControllerAnimated(true);
            }
        },
        this);
}

void ORVBookingConfirmationViewController::didChangeUser() {
    m_orderInformation->populateDefaultOrderValuesForUser(currentUser(), true);
    updatePriceSummaryView();
    updateContactInformation();
    updatePaymentRelatedCellsAnimated(false);
    // The new user's fields take the section's place; a user with none, or paying in a way that
    // needs none, leaves no section behind.
    rebuildCustomFieldsSection();
    reloadTopTable();
    if (m_bottomTableView) {
        m_bottomTableView->reloadData();
    }
}

// ---- the card-expiry sheet ----

void ORVBookingConfirmationViewController::didTouchPaymentExpireButton(
    const kit::Notification& notification) {
    if (const auto id = paymentIdFrom(notification.object)) {
        presentCardExpireViewControllerForPaymentTypeWithId(*id);
    }
}

// Opens nothing for an id that is not one of the passenger's methods, and nothing while the
// screen already presents something (an add flow): the order attempt that asked for it runs
// again when the screen next appears.
void ORVBookingConfirmationViewController::presentCardExpireViewControllerForPaymentTypeWithId(
    qint64 paymentId) {
    const auto user = currentUser();
    const auto method = user ? user->paymentTypeWithId(paymentId) : nullptr;
    if (!method || presentedViewController()) {
        return;
    }
    const bool error = method->hasPaymentTypeNotificationError();
    std::optional<ORVCardExpireViewController::PaymentTypes> others;
    if (error) {
        others = user->paymentTypes();
    }
    presentViewController(
        ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
            this, std::shared_ptr<ORVCardExpireViewControllerDelegate>(self(), this), method, others,
            text(error ? "payment_type_pay_in_car" : "wait_until_later")),
        true);
}

void ORVBookingConfirmationViewController::didSelectPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(paymentType);
}

void ORVBookingConfirmationViewController::
    didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = true;
    m_paymentTypeToBeDeletedOrReplaced = paymentType;
}

void ORVBookingConfirmationViewController::didTouchCancelButtonForPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    if (paymentType && paymentType->hasPaymentTypeNotificationError()) {
        setSelectedPaymentTypeToPayInCar();
    }
}

void ORVBookingConfirmationViewController::didDismissExpireViewController() {
    m_didTryToPlaceOrderButThereWasAnPaymentTypeError = false;
}
