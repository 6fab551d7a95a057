/*
 * Runs the booking confirmation screen. A top table shows the draft order's trip, traveller,
 * extras, message, flight number, custom fields and price, and an ORVConfirmationPaymentArea, made
 * on first use, runs the payment-method table below it. Dialogs answer through delegate methods
 * that write into the shared ORVOrderInformation draft and then redraw the matching rows.
 * placeOrder runs a chain of checks, and a failing check opens a dialog whose answer calls
 * placeOrder again. Observers owned by a private QObject forward added methods, expiry notices and
 * user refreshes to the screen.
 */
#include "booking/confirmation/ORVBookingConfirmationViewController.h"

#include "account/ORVSMSValidationViewController.h"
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
#include "booking/ORVTravellerNumber.h"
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
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVOrderViewController.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/table/ORVWhiteSelectionCell.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QLayout>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

using ORVTexts::text;

QString fill(const char* format, const QStringList& values) {
    return NSString_OrvantaLibrary::stringByFillingPlaceholders(QString::fromLatin1(format), values);
}

using UIImage_OrvantaLibrary::imageOf;

QImage bundlePicture(const char* name) {
    return kit::Image::named(QString::fromLatin1(name), kit::Bundle::libraryBundle()).bitmap();
}

QColor brandColor(ORVBrandColor::Role role) {
    return ORVBrandColor::color(role);
}

void setImage(kit::ImageView* view, const QImage& picture) {
    if (view) {
        view->setImage(imageOf(picture));
    }
}

// Read from the client config at each call rather than cached, so a changed setting shows at the
// next check.
bool fixedPrices() {
    return ORVClientConfigManager::sharedManager().fixedPriceIsEnabled();
}

// Like fixedPrices, asked afresh each time it is needed.
bool cardPaymentsEnabled() {
    return ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled();
}

using ORVCurrentUser::currentUser;

// A null user counts as having neither a card nor a wallet account.
bool userHasCardOrWallet(const std::shared_ptr<ORVUser>& user) {
    return user &&
           (!user->paymentTypesCreditCards().isEmpty() || !user->paymentTypesPayPalAccounts().isEmpty());
}

/// Shows or hides a view, keeping its place in the layout.
void keepPlaceHidden(QWidget* view, bool hidden) {
    if (!view) {
        return;
    }
    QSizePolicy policy = view->sizePolicy();
    // Keeping the size while hidden stops the neighbouring labels from shifting when a plus sign
    // hides or shows.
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
    // The draft, made before this screen, has refilled itself from the refreshed user by the
    // time this observer hears of it.
    center.addObserver(m_observer.get(), ORVUserManager::UserWasUpdatedNotification,
                       [screen](const kit::Notification& notification) {
                           // The notice carries the refreshed user. Only a refresh of the user the
                           // draft was filled for redraws the rows, so refreshes of anyone else
                           // change nothing here.
                           const auto user = notification.object.value<std::shared_ptr<ORVUser>>();
                           if (screen && user &&
                               screen->m_orderInformation->defaultsSetForUser() == user->username()) {
                               screen->showRefilledChoices();
                           }
                       });
}

// The observers go first, so no notice can arrive halfway through teardown. Both tables then lose
// the delegate and data source set in viewDidLoad. Deleting through the QPointer does nothing when
// the payment area was never made or is already gone.
ORVBookingConfirmationViewController::~ORVBookingConfirmationViewController() {
    kit::NotificationCenter::defaultCenter().removeObserver(m_observer.get());
    for (ORVTableView* table : {m_topTableView.data(), bottomTableView()}) {
        if (table) {
            table->setDelegate({});
            table->setDataSource({});
        }
    }
    delete m_paymentArea.data();
}

// shared_from_this needs the screen to be owned by a shared pointer, so this only works once that
// owner exists, never inside the constructor.
std::shared_ptr<ORVBookingConfirmationViewController> ORVBookingConfirmationViewController::self() {
    return std::static_pointer_cast<ORVBookingConfirmationViewController>(shared_from_this());
}

// Without a loaded layout nothing is bound. Each name is bound to its member. The payment area
// then binds its own outlets from the same layout, and the paymentArea() call creates the area if
// it does not exist yet.
void ORVBookingConfirmationViewController::bindViews() {
    kit::LoadedLayout* loaded = layout();
    if (!loaded) {
        return;
    }
    loaded->bindOutlets(
        {{"topTableView", m_topTableView},
         {"confirmBookingButton", m_confirmBookingButton},
         {"hidebuttonView", m_hidebuttonView},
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
    paymentArea().bindViews(*loaded);
}

// The order of steps matters. Outlets are bound before anything touches them. The tables get this
// screen as data source and delegate before their sections are built. The top table is built
// before the bottom one. The overlays are placed last, once every view exists.
void ORVBookingConfirmationViewController::viewDidLoad() {
    ORVBackgroundViewControllerWithElasticHeader::viewDidLoad();
    bindViews();
    setScreenName(QStringLiteral("Bokningsbekräftelse"));
    // validateOrderExpired measures the screen's age from this moment.
    m_openedDate = kit::Clock::now();
    for (ORVTableView* table : {m_topTableView.data(), bottomTableView()}) {
        if (table) {
            // The aliasing pointer shares ownership with the screen but points at its data-source
            // and delegate bases, so each table keeps the screen alive for as long as it holds
            // them.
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
    paymentArea().setupIsolationBackgroundView();
    if (m_hidebuttonView) {
        m_hidebuttonView->setBackgroundColor(brandColor(&OrvantaLibraryDelegate::primaryButtonColorDark));
    }
    setupPriceView();
    if (m_confirmBookingButton) {
        connect(m_confirmBookingButton, &kit::Button::touchUpInside, this, [this] { placeOrder(); });
    }
    // These filters send resizes of the root view, the extras cell and the payment area to
    // layoutOverlays.
    view()->installEventFilter(this);
    if (m_otherCell) {
        m_otherCell->installEventFilter(this);
    }
    if (kit::View* bottomArea = paymentArea().view()) {
        bottomArea->installEventFilter(this);
    }
    layoutOverlays();
}

// Only a resize of one of the three watched views moves the overlays. Every event still goes on to
// the base filter.
bool ORVBookingConfirmationViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && isViewLoaded() &&
        (watched == view() || watched == m_otherCell.data() ||
         (m_paymentArea && watched == m_paymentArea->view()))) {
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

// The badge pictures are set only once here. updateOrderExtras then decides which badges show.
void ORVBookingConfirmationViewController::setupOrderOptions() {
    setImage(m_environmentalCarImageView, ORVSmallAddonImages::environmentalCarImage());
    setImage(m_stationWagonImageView, ORVSmallAddonImages::stationWagonImage());
    setImage(m_fossilfreeImageView, ORVSmallAddonImages::fossilFreeImage());
    updateOrderExtras();
}

// Without a passenger option, the count label keeps the text it got from the layout.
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
    // Sections are built in this order: the trip (from, to, optional via, optional passengers),
    // the add-method teaser when it shows, traveller and extras, then flight number and custom
    // fields inserted after the trip, then the payment-related sections. The table reloads once at
    // the end.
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
    // When the label has no time, the cell gets a null text instead of a lone prefix.
    const auto timeText = [](const char* key, const ORVTravelInformation::Time& time) {
        // A trip without times (no price answer yet) shows none.
        return time ? fill("%@ %@", {text(key), time->prettyLocalTime()}) : QString();
    };
    // A title longer than four characters shifts every address right by 8 points. Example: titles
    // of 4 and 2 characters give 0, and a 5-character title gives 8.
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
            // The via address grows by the same indent, so it lines up with the from and to
            // addresses.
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
    // The teaser shows only when card payments are enabled and the user has neither a card nor a
    // wallet; a null user counts as having neither. Otherwise the member stays null, which
    // setupAddPaymentTypeButtons and viewWillAppear check.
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
    // The section is added only once; an existing contact-information section stops a second one.
    if (!m_topTableView || m_topTableView->sections().sectionWithKey(SectionContactInformation)) {
        return;
    }
    auto section = ORVTableViewSection::sectionWithKey(SectionContactInformation,
                                                       std::vector<ORVTableViewSection::Row>{});
    if (m_travelerCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowTraveler, m_travelerCell));
    }
    // A missing list of offered extras reads as offering none, and then the extras row is left
    // out.
    const QStringList offered = m_orderInformation->avaliableAddons().value_or(QStringList());
    const bool offersAnExtra = offered.contains(ORVOrderInformation::StationWagon) ||
                               offered.contains(ORVOrderInformation::EnvironmentallyFriendlyCar) ||
                               offered.contains(ORVOrderInformation::FossilFree);
    if (offersAnExtra && m_otherCell) {
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowOrderOptions, m_otherCell));
    }
    if (m_messageCell) {
        // The message row's height is measured now. showContactInformation measures it again after
        // the message changes.
        section->rows().addRow(ORVTableViewRow::rowWithKey(RowMessage, m_messageCell, messageRowHeight()));
    }
    m_topTableView->sections().addSection(section);
}

// The message cell's layout sits on the cell itself: its height is what that layout needs at
// the table's width.
double ORVBookingConfirmationViewController::messageRowHeight() {
    if (!m_messageCell) {
        return 0;
    }
    // There are three ways to measure. A layout on the content view is measured by the styler. A
    // cell with no layout at all keeps its own height. Otherwise the cell's layout is asked for
    // its height at the table's width, or at the root view's width while the table still has none.
    if (m_messageCell->contentView()->layout()) {
        return ORVTableViewStyler::calculateHeightForCell(m_messageCell, false);
    }
    QLayout* cellLayout = m_messageCell->layout();
    if (!cellLayout) {
        return m_messageCell->height();
    }
    const int width =
        m_topTableView && m_topTableView->width() > 0 ? m_topTableView->width() : view()->width();
    // Activating first makes the layout compute its geometry before it is asked for a size.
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
    // The traveller line is the name, then ", number" when a number exists. Example: name N and
    // number P give "N, P"; a number without a name gives ", P".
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
    // A plus sign shows only while its line is empty, inviting the passenger to add something. The
    // traveller title asks for name and number while the line is empty.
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
    // The plus sign hides as soon as any addon is chosen, even one without a badge.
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
    // The first badge's current width stands for all three badges. 28 is used only when that view
    // is missing.
    const double badgeWidth = m_environmentalCarImageView ? m_environmentalCarImageView->width() : 28;
    m_environmentalCarRightMargin = kFirstBadgeRightMargin;
    // Badges stack leftwards from the right edge in the order environmental, fossil-free, station
    // wagon. Each one moves left by a badge width plus kBadgeGap only when the one before it
    // shows. Example with width 28 and only environmental and station wagon chosen: environmental
    // sits at kFirstBadgeRightMargin, and the station wagon 28 plus kBadgeGap further left.
    m_fossilfreeRightMargin = environmental ? m_environmentalCarRightMargin + badgeWidth + kBadgeGap
                                            : m_environmentalCarRightMargin;
    m_stationWagonRightMargin =
        fossilFree ? m_fossilfreeRightMargin + badgeWidth + kBadgeGap : m_fossilfreeRightMargin;
    layoutOverlays();
}

void ORVBookingConfirmationViewController::setupPriceView() {
    const bool fixed = fixedPrices();
    if (m_priceContainerView) {
        // With estimated prices, touches pass through the price box. The tap handler also checks
        // fixedPrices at tap time, so a later change of the setting is honoured.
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
        m_smallInfoIcon->setImage(imageOf(ORVSmallInfoIcon::image()));
        // The info icon shows only with fixed prices, because only then does a tap open the price
        // details.
        m_smallInfoIcon->setHidden(!fixed);
        m_smallInfoIcon->setAlpha(0.7);
    }
    if (m_priceTitleLabel) {
        m_priceTitleLabel->setAlpha(0.7);
    }
    updatePriceSummaryView();
}

void ORVBookingConfirmationViewController::updatePriceSummaryView() {
    // The total is shown with the prettified currency. This runs after every change that can move
    // the price.
    if (m_priceLabel && m_orderInformation) {
        m_priceLabel->setText(ORVLocalization::priceStringForPrice(
            m_orderInformation->totalPrice(),
            NSString_OrvantaLibrary::prettifiedCurrencyString(m_orderInformation->currency())));
    }
}

void ORVBookingConfirmationViewController::showPriceInformationViewController() {
    const auto& draft = *m_orderInformation;
    std::optional<QString> name;
    // The draft's discount is shown unless a payment-type promotion applies with the right method
    // selected. In that case the promotion's own discount replaces it, unless the promotion names
    // none (AbsentAmount), and the discount text becomes the dialog's name. In every other case
    // the name stays empty.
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
    // placeOrder passes true so the dialog can carry the booking on through didConfirmBooking. A
    // tap on the traveller row passes false.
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
    // A live placing overlay means an order is already on its way, so a second tap does nothing.
    if (!m_orderInformation || m_placingHUD) {
        return;
    }
    // The checks run in a fixed order. Each failing check returns after arranging a retry: the
    // flight dialog through a completion that calls placeOrder again, and the traveller and
    // custom-field dialogs through their answers.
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
    // This runs before the method check, so an anonymous passenger's typed name and number are
    // saved even when the booking stops at the method's notice.
    saveAnonymousUserInfo();
    const auto method = m_orderInformation->paymentType();
    // A method with a pending notice stops the booking and opens the expiry sheet for it; an
    // absent id is passed as 0. viewDidAppear reads the flag to run the booking again, and
    // didDismissExpireViewController lowers it.
    if (method && method->hasPaymentTypeNotificationError()) {
        m_didTryToPlaceOrderButThereWasAnPaymentTypeError = true;
        presentCardExpireViewControllerForPaymentTypeWithId(method->paymentId().value_or(0));
        return;
    }
    // This runs after every check, so a pickup only just passed is sent as now. Its setter clears
    // the arrival time and tells the trip's delegate.
    moveAPassedPickupToNow();
    setPlacing(true);

    // The draft belongs to the booking screen and the overlay to the navigation controller's
    // view: both outlive this screen, so an order placed after the screen went is still stored
    // and the overlay still goes. The order is stored for the passenger it was booked for (the
    // one signed in now), also when someone else is signed in by the time the answer comes.
    // A number the passengers corrected for themselves in the traveller dialog is kept for their
    // next booking once the order is placed, when the reset draft no longer holds the typed values.
    const auto draft = m_orderInformation;
    QPointer<kit::ProgressHUD> overlay = m_placingHUD;
    // Taken before sending: keepAfterBooking compares it with whoever is signed in when the answer
    // comes.
    const QString passengerName = currentUser() ? currentUser()->username() : QString();
    ORVOrderManager::sharedManager().placeOrderWithOrderInformation(
        draft,
        [screen, draft, overlay, passengerName](const QJsonObject& placed, const QString& owner) {
            // The order is stored first, under the owner the manager reports, whether or not the
            // screen still exists.
            const auto order =
                ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(placed, owner, true);
            if (screen) {
                screen->setPlacing(false);
            }
            const QString traveller = draft->customerName();
            const QString booked = draft->customerPhoneNumber();
            // The typed name and number are read before the reset clears them and are handed to
            // keepAfterBooking afterwards.
            draft->resetUserDefinedOrderValues();
            ORVTravellerNumber::keepAfterBooking(passengerName, traveller, booked);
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
            // The overlay is hidden even after the screen is gone. Only a living screen re-enables
            // its button and reacts to the failure.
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
    // While another dialog is up, the question waits for viewDidAppear. The completion stores the
    // edited fields and then runs the whole booking again.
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
    // Either age can fail the check. An invalid opening time or pickup date never counts as too
    // old, and a pickup still ahead gives a negative secsTo and passes.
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
    // Only a pickup at an airport needs a flight number. No trip, or no pickup, counts as valid.
    return !(from && from->isAirport() && from->flightNo().isEmpty());
}

// The traveller's number is checked as a typed one is: a stored number that is not a whole mobile
// number opens the dialog, which shows it for correction.
bool ORVBookingConfirmationViewController::customerInformationIsValid() const {
    return !m_orderInformation->customerName().isEmpty() &&
           NSString_OrvantaLibrary::isValidCellphoneNumber(m_orderInformation->customerPhoneNumber());
}

bool ORVBookingConfirmationViewController::requiredCustomFieldsAreValid() const {
    // When custom fields are not required, whatever they hold passes.
    return !m_orderInformation->customFieldsAreRequired() || m_orderInformation->customFieldsAreValid();
}

// A passenger without an account books under the traveller's name and number: they become the
// anonymous user's, so the next booking starts with them.
void ORVBookingConfirmationViewController::saveAnonymousUserInfo() {
    const auto user = currentUser();
    // Skipped when there is no user or when hasRealUserSettings is true.
    if (!user || user->hasRealUserSettings()) {
        return;
    }
    const QString name = m_orderInformation->customerName().trimmed();
    // The name is split at the first blank. "A B C" gives first name "A" and last name "B C"; a
    // single word gives an empty last name.
    const qsizetype blank = name.indexOf(u' ');
    user->setFirstName(blank < 0 ? name : name.left(blank));
    user->setLastName(blank < 0 ? QString() : name.mid(blank + 1));
    user->setMobilePhoneNr(m_orderInformation->customerPhoneNumber());
    ORVUserManager::sharedManager().saveCurrentUser();
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    // This flag marks that an anonymous booking was made on this device.
    defaults.setBool(true, ORVUserManager::HasDoneAnonymousBookingKey);
    defaults.synchronize();
}

// A pickup already passed (but recent enough to book) becomes now, in the zone it was given in.
void ORVBookingConfirmationViewController::moveAPassedPickupToNow() {
    const auto trip = m_orderInformation->travelInformation();
    const auto pickup = trip ? trip->pickupDateAndTimeZone() : std::nullopt;
    const QDateTime now = kit::Clock::now();
    // No pickup, an invalid date, or a pickup still ahead leaves the trip as it is.
    if (!pickup || !pickup->date().isValid() || pickup->date() >= now) {
        return;
    }
    // The zone stays the one the pickup was given in; only the moment becomes now.
    trip->setPickupDateAndTimeZone(ORVDateAndTimeZone::dateAndTimeZoneWithDate(now, pickup->timeZone()));
}

void ORVBookingConfirmationViewController::setPlacing(bool placing) {
    if (m_confirmBookingButton) {
        m_confirmBookingButton->setEnabled(!placing);
    }
    // Stopping only drops the screen's pointer to the overlay. The callers in placeOrder hide it
    // through their own pointer, which also works after the screen is gone.
    if (!placing) {
        m_placingHUD.clear();
        return;
    }
    // With a navigation controller the overlay covers its whole view; otherwise it covers this
    // screen only.
    QWidget* host = navigationController() ? navigationController()->view() : view();
    m_placingHUD = kit::ProgressHUD::showHUDAddedTo(host, true);
    m_placingHUD->setLabelText(text("confirm_booking_booking"));
    m_placingHUD->setRemoveFromSuperViewOnHide(true);
}

bool ORVBookingConfirmationViewController::shouldAskToRateApp() const {
    // Once the rating key exists, the passenger is never asked again.
    if (kit::UserDefaults::standardUserDefaults().contains(ShowAppRatingKey)) {
        return false;
    }
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, m_orderInformation->username()));
    const qsizetype count = orders ? orders->size() : 0;
    // The count already includes the order just stored in placeOrder's answer. Example: 2 or 4
    // stored orders ask; 1 or 3 do not.
    return count > 1 && count % 2 == 0;
}

void ORVBookingConfirmationViewController::orderWasPlaced(const std::shared_ptr<DbOrder>& order) {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Beställning skickad"), true);
    // The placed notice goes out first, even when there is no order or navigation controller to
    // show it in.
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
    // The push runs without its own animation inside a move-in from the top, so only the layer
    // transition is seen. The QPointer skips the push if the navigation controller is gone by
    // then.
    kit::LayerTransition::transitionWithView(navigation->view(), moveIn, [stack, orderScreen] {
        if (stack) {
            stack->pushViewController(orderScreen, false);
        }
    });
}

std::optional<QJsonObject>
ORVBookingConfirmationViewController::changedPriceOfRefusal(const QString& warning, const QJsonValue& body) {
    const QJsonValue newTotal = body.toObject().value(QStringLiteral("TotalAmount"));
    // Only the price-changed warning with an object body whose TotalAmount is a finite number
    // counts as a new price. Example: TotalAmount 245 passes; a missing or text TotalAmount gives
    // none.
    if (warning == PriceHasChangedWarning && body.isObject() && newTotal.isDouble() &&
        std::isfinite(newTotal.toDouble())) {
        return body.toObject();
    }
    return std::nullopt;
}

void ORVBookingConfirmationViewController::placingFailed(const std::optional<kit::HTTPURLResponse>& response,
                                                         const QJsonValue& body,
                                                         const std::optional<kit::Error>& error) {
    // The header is lowered before comparing, so a warning in any letter case matches a lower-case
    // constant. No response means no warning.
    const QString warning = response ? response->valueForHTTPHeaderField(WarningHeader).toLower() : QString();
    if (warning == RequiresUserVerificationWarning) {
        // A traveller number that needs checking opens the SMS check for that number.
        // smsCodeVerified then runs the booking again.
        presentViewController(
            ORVSMSValidationViewController::smsControllerWrappedInNavigationControllerWithDelegate(
                std::shared_ptr<ORVSMSValidationViewControllerDelegate>(self(), this),
                m_orderInformation->customerPhoneNumber(), true, false, false),
            true);
        return;
    }
    // A new price is taken only when the answer names one; otherwise the draft keeps its price
    // and the passenger hears that the order failed.
    if (const std::optional<QJsonObject> newPrice = changedPriceOfRefusal(warning, body)) {
        // The travel times in the answer are left aside, so the passenger's chosen time stays. The
        // alert then names the new total.
        m_orderInformation->setValuesFromPriceCalculationResponseExcludingTravelTimes(*newPrice);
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
    // Choosing to pay in the car switches the method and runs the booking again at once.
    setSelectedPaymentTypeToPayInCar();
    placeOrder();
}

// ---- life cycle ----

void ORVBookingConfirmationViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewWillAppear(animated);
    // The teaser button that goToAddPaymentMethod disables is enabled again whenever the screen
    // reappears.
    if (m_paymentTeaserCell && m_paymentTeaserCell->titleButton()) {
        m_paymentTeaserCell->titleButton()->setEnabled(true);
    }
}

void ORVBookingConfirmationViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewDidAppear(animated);
    paymentArea().presentAddFlowRequestedBySheet();
    // The attempt that stopped at the method's notice runs again; it raises the flag again
    // only when the notice is still there, so no later appearance re-sends the order untapped.
    if (m_didTryToPlaceOrderButThereWasAnPaymentTypeError) {
        m_didTryToPlaceOrderButThereWasAnPaymentTypeError = false;
        placeOrder();
    }
    // std::exchange reads and lowers the flag in one step, so the deferred question is asked once.
    if (std::exchange(m_shouldAskForCustomFieldsWhenAppearing, false)) {
        askForRequiredCustomFields();
    }
}

// ============================================================================================
// answers of the dialogs
// ============================================================================================

void ORVBookingConfirmationViewController::didUpdateFirstName(const QString& firstName,
                                                              const QString& lastName) {
    // When both names are blank the traveller name is cleared. Otherwise they are joined with one
    // blank between them.
    if (firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty()) {
        m_orderInformation->setCustomerName(QString());
    } else {
        m_orderInformation->setCustomerName(fill("%@ %@", {firstName, lastName}));
    }
    updateContactInformation();
}

void ORVBookingConfirmationViewController::didUpdateNumber(const QString& number) {
    // The number is stored as typed; customerInformationIsValid checks it when the order is
    // placed.
    m_orderInformation->setCustomerPhoneNumber(number);
    updateContactInformation();
}

void ORVBookingConfirmationViewController::didConfirmBooking() {
    placeOrder();
}

void ORVBookingConfirmationViewController::didSaveText(const QString& savedText) {
    m_orderInformation->setMessageToDriver(savedText);
    showContactInformation();
}

void ORVBookingConfirmationViewController::showContactInformation() {
    updateContactInformation();
    if (m_topTableView) {
        // The message row is measured again before the reload, since a longer message needs more
        // lines.
        if (auto row = m_topTableView->sections().rowWithKey(RowMessage)) {
            row->setHeight(messageRowHeight());
        }
        m_topTableView->reloadData();
    }
}

// The draft keeps what the passenger set here through a refresh of the user and takes the rest
// anew from the user: the rows show what it now holds, which is what the order sends.
void ORVBookingConfirmationViewController::showRefilledChoices() {
    // Before the view loads there are no rows yet, and viewDidLoad builds them from the refilled
    // draft.
    if (!isViewLoaded()) {
        return;
    }
    showContactInformation();
    updateOrderExtras();
    rebuildCustomFieldsSection();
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
    // Rows of the payment area's table are mapped through the area; top-table index paths pass
    // through unchanged. displayIndexPath uses the same mapping.
    if (!m_paymentArea || &tableView != m_paymentArea->tableView()) {
        return indexPath;
    }
    return m_paymentArea->modelIndexPath(indexPath);
}

kit::IndexPath ORVBookingConfirmationViewController::displayIndexPath(const kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) const {
    return modelIndexPath(tableView, indexPath);
}

kit::TableViewCell*
ORVBookingConfirmationViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
    return ORVKeyedTableDataSource::tableViewCellForRowAtIndexPath(tableView,
                                                                   modelIndexPath(tableView, indexPath));
}

double
ORVBookingConfirmationViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                       const kit::IndexPath& indexPath) {
    return heightOfRow(tableView, modelIndexPath(tableView, indexPath));
}

double ORVBookingConfirmationViewController::tableViewHeightForHeaderInSection(kit::TableView& tableView,
                                                                               int section) {
    // Only the top table has headers. There is an 8-point gap above the flight-number section, or
    // above a non-empty custom-fields section when there is no flight section. Every other section
    // has none.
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
    // A transparent spacer is made only where the header height is positive; other sections get no
    // header view.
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
    // Taps in the payment area's table go to the area. Top-table rows are deselected and handled
    // by their key.
    if (m_paymentArea && table == m_paymentArea->tableView()) {
        m_paymentArea->didSelectRowAtIndexPath(indexPath);
        return;
    }
    const auto row = table->sections().rowAtIndexPath(indexPath);
    if (!row) {
        return;
    }
    kit::TableViewCell* cell = row->cellInstance();
    tableView.deselectRow(indexPath, true);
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
    // A custom-field cell opens its editor only for the flight number and the unlocked fields; the
    // locked row does nothing.
    if (qobject_cast<ORVCustomFieldCell*>(cell)) {
        if (key == RowFlightNumber) {
            // A flight number entered from a tap runs no follow-up and shows no errors on
            // appearance, unlike the dialog placeOrder opens.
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
    // Only the top table drives the elastic header; scrolling the payment table is ignored here.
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
        // Highlighting a row hides the separator line of the row before it, and unhighlighting
        // shows it again. Rows other than teaser and white-selection cells are left alone.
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
    if (m_paymentArea && &tableView == m_paymentArea->tableView()) {
        m_paymentArea->highlightRowChanged(indexPath, highlighted);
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
    // The pickup's flight number is cleared whenever this section is built, even for a pickup that
    // is not an airport, so each build starts without one.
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
    // The flight section goes right after the trip section, or at the end when there is no trip
    // section. Example: trip at index 0 puts the flight section at 1.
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
    // Without a number the cell shows the required hint in light text; with one it shows the
    // number in dark text.
    if (flightNumber.isEmpty()) {
        line = fill("%@ (%@)", {text("confirm_booking_hint_flightnumber"),
                                text("confirm_booking_custom_field_required")});
        colour = brandColor(&OrvantaLibraryDelegate::textColorLight);
    }
    m_flightNumberCell->updateWithValues({line}, colour, bundlePicture("plane"), true, std::nullopt);
}

QString
ORVBookingConfirmationViewController::customFieldCellTextForCustomField(const ORVCustomField& customField) {
    // Example: label L with value V gives "L: V". A required field without a value gives "L:
    // (required text)", and an optional one gives "L:".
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
    // No custom fields at all gives none. Otherwise the result has up to two rows, editable fields
    // first and locked ones second. When both groups are empty the list is empty but present,
    // which rebuildCustomFieldsSection treats like none.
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
            // The editable cell gets one more line than it has fields, for the edit label.
            // Example: three fields make a four-line height, while two locked fields make a
            // two-line one.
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
    // No section is built when the draft needs no custom fields.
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
    // An absent key does nothing. The model loses the section before the table is told, so the two
    // agree when the table asks for rows.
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
    // The slot is right after the anchor. A section with the same key already there is replaced
    // and reloaded; otherwise the new one is inserted. Example: anchor at 1 and custom fields at 2
    // means a replacement at 2; no custom fields yet means an insertion at 2.
    const qint64 anchor = sections.indexOfSectionWithKey(anchorKey);
    const int index = anchor < 0 || anchor >= static_cast<qint64>(sections.count())
                          ? static_cast<int>(sections.count())
                          : static_cast<int>(anchor + 1);
    // At the end the index equals the count, sectionAtIndex finds nothing there, and the section
    // is inserted.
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
    // This only acts for a user who has custom fields of their own.
    if (!m_topTableView || !user || !user->customFields() || user->customFields()->isEmpty()) {
        return;
    }
    const auto method = m_orderInformation->paymentType();
    // Paying cash or through an external provider needs no fields, so their section is removed
    // while such a method is chosen.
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
    // Unlike updateCustomFields, this ignores the method and the user's own fields and follows
    // only the draft's requirement. An empty row list removes the section too.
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
    // The flight number is edited as a single required custom field. The answer writes it to the
    // pickup, redraws the row and then runs the completion.
    auto field = std::make_shared<ORVCustomField>();
    field->setLabel(text("confirm_booking_hint_flightnumber"));
    field->setValue(from ? from->flightNo() : QString());
    field->setRequired(true);
    QPointer<ORVBookingConfirmationViewController> screen = this;
    auto dialog = kit::makeShared<ORVCustomFieldsViewController>(
        CustomFields{field},
        [screen, completion = std::move(completion)](const CustomFields& fields) {
            // An answer after the screen is gone, or one with other than one field, is dropped
            // without running the completion.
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
    // The dialog edits copies, so the draft's fields change only when a completion passes them on
    // to takeEditedCustomFields.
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

ORVConfirmationPaymentArea& ORVBookingConfirmationViewController::paymentArea() {
    // Made on first use with the draft, this screen, and a delegate that shares the screen's
    // ownership. bindViews in viewDidLoad is normally that first use. The members that only read
    // from the area check the pointer instead, so they never create it.
    if (!m_paymentArea) {
        m_paymentArea = new ORVConfirmationPaymentArea(
            m_orderInformation, *this, std::shared_ptr<ORVConfirmationPaymentAreaDelegate>(self(), this));
    }
    return *m_paymentArea;
}

void ORVBookingConfirmationViewController::setupBottomTableView() {
    paymentArea().setupBottomTableView();
}

void ORVBookingConfirmationViewController::openPaymentMethodSelectionAndFadeOutRestAnimated(bool animated) {
    paymentArea().openPaymentMethodSelectionAndFadeOutRestAnimated(animated);
}

void ORVBookingConfirmationViewController::removeIsolationAndClosePaymentMethodSelectionAnimated(
    bool animated) {
    paymentArea().removeIsolationAndClosePaymentMethodSelectionAnimated(animated);
}

void ORVBookingConfirmationViewController::didSelectPaymentMethodRowAtIndexPath(
    const kit::IndexPath& indexPath, bool animated) {
    paymentArea().didSelectPaymentMethodRowAtIndexPath(indexPath, animated);
}

void ORVBookingConfirmationViewController::didTapOpenPaymentListButton(QObject*) {
    paymentArea().openPaymentMethodSelectionAndFadeOutRestAnimated(true);
}

bool ORVBookingConfirmationViewController::isSelectedPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) const {
    return m_paymentArea && m_paymentArea->isSelectedPaymentType(paymentType);
}

std::optional<int> ORVBookingConfirmationViewController::rowHoldingPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) const {
    return m_paymentArea ? m_paymentArea->rowHoldingPaymentType(paymentType) : std::nullopt;
}

QList<kit::TableViewCell*> ORVBookingConfirmationViewController::paymentCellsFromTheTop() const {
    return m_paymentArea ? m_paymentArea->paymentCellsFromTheTop() : QList<kit::TableViewCell*>();
}

// The price view, the cover and the extras badges lie over the laid-out view.
void ORVBookingConfirmationViewController::layoutOverlays() {
    // The flag stops re-entry: activating the root layout resizes views, and their resize events
    // come back here through eventFilter.
    if (!isViewLoaded() || m_layingOutOverlays) {
        return;
    }
    m_layingOutOverlays = true;
    if (QLayout* rootLayout = view()->layout()) {
        rootLayout->activate();
    }
    if (m_paymentArea) {
        m_paymentArea->layoutOverlays();
    }
    if (m_otherCell) {
        const int width = m_otherCell->width();
        const auto place = [width, this](kit::ImageView* badge, double margin) {
            if (badge) {
                // Each badge sits its margin left of the cell's right edge, centred vertically,
                // and is raised above the cell's other views. Example: a 320-wide cell, a 28-wide
                // badge and a margin of 16 put it at x 276.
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

// ---- selecting a method ----

void ORVBookingConfirmationViewController::setSelectedPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().setSelectedPaymentType(paymentType);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeAndBottomTableView(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().setSelectedPaymentTypeAndBottomTableView(paymentType);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(paymentType);
}

void ORVBookingConfirmationViewController::setSelectedPaymentTypeToPayInCar() {
    paymentArea().setSelectedPaymentTypeToPayInCar();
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
    // The add-method teaser goes once the user has a card or wallet, or once card payments are
    // off.
    if ((userHasCardOrWallet(currentUser()) || !cardPaymentsEnabled()) &&
        sections.sectionWithKey(SectionAddPaymentType)) {
        removeTopSection(SectionAddPaymentType, animated);
    }
    if (m_priceTitleLabel) {
        // While a payment-type promotion applies with the right method selected, the price title
        // shows the discount text.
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
            // The hint cell is made once and reused for later insertions. Its button opens the
            // method list.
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
            // The hint goes just before the traveller-and-extras section, or at the end when that
            // section is missing.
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
    // The teaser's text follows the current promotion each time this runs.
    setupAddPaymentTypeButtons();
}

void ORVBookingConfirmationViewController::setupAddPaymentTypeButtons() {
    if (!m_paymentTeaserCell) {
        return;
    }
    // Each button is connected once: the remembered button prevents a second connection when this
    // runs again, while a new button from the cell is connected afresh.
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
        // The alert shows the new total with the plain currency, unlike the summary's prettified
        // one.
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
        // Disabled until viewWillAppear enables it again, so a second tap cannot start another add
        // flow.
        m_paymentTeaserCell->titleButton()->setEnabled(false);
    }
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
}

void ORVBookingConfirmationViewController::
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        paymentType);
}

void ORVBookingConfirmationViewController::presentAddCardViewController() {
    paymentArea().presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
}

void ORVBookingConfirmationViewController::didPressPayPalLoginButton() {
    paymentArea().didPressPayPalLoginButton();
}

void ORVBookingConfirmationViewController::didCancelPayPalInfo() {
    paymentArea().didCancelPayPalInfo();
}

void ORVBookingConfirmationViewController::didSucceedRegisteringAccountForAnonymousUser(
    const ORVPaymentToken& paymentToken) {
    paymentArea().didSucceedRegisteringAccountForAnonymousUser(paymentToken);
}

void ORVBookingConfirmationViewController::didSucceedRegisteringAccountForNonAnonymousUser(
    const ORVPaymentToken&) {}

// ---- a method was registered ----

void ORVBookingConfirmationViewController::didAddPaymentMethod(const kit::Notification& notification) {
    paymentArea().didAddPaymentMethod(notification);
}

void ORVBookingConfirmationViewController::didRegisterNewPaymentMethod() {
    paymentArea().didRegisterNewPaymentMethod();
}

void ORVBookingConfirmationViewController::didChangeUser() {
    // The draft is refilled for the new user first, then every part that reads from it is redrawn,
    // and both tables reload last.
    m_orderInformation->populateDefaultOrderValuesForUser(currentUser(), true);
    updatePriceSummaryView();
    updateContactInformation();
    updatePaymentRelatedCellsAnimated(false);
    // The new user's fields take the section's place; a user with none, or paying in a way that
    // needs none, leaves no section behind.
    rebuildCustomFieldsSection();
    reloadTopTable();
    if (ORVTableView* bottom = bottomTableView()) {
        bottom->reloadData();
    }
}

// ---- the card-expiry sheet ----

void ORVBookingConfirmationViewController::didTouchPaymentExpireButton(
    const kit::Notification& notification) {
    paymentArea().didTouchPaymentExpireButton(notification);
}

void ORVBookingConfirmationViewController::presentCardExpireViewControllerForPaymentTypeWithId(
    qint64 paymentId) {
    paymentArea().presentCardExpireViewControllerForPaymentTypeWithId(paymentId);
}

void ORVBookingConfirmationViewController::didSelectPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(paymentType);
}

void ORVBookingConfirmationViewController::
    didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        paymentType);
}

void ORVBookingConfirmationViewController::didTouchCancelButtonForPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    paymentArea().didTouchCancelButtonForPaymentType(paymentType);
}

void ORVBookingConfirmationViewController::didDismissExpireViewController() {
    // Closing the expiry sheet drops the pending retry, so the booking does not go on by itself
    // when the screen reappears.
    m_didTryToPlaceOrderButThereWasAnPaymentTypeError = false;
}

// ---- what the payment area asks of the screen ----

double ORVBookingConfirmationViewController::paymentAreaMaximumHeight() {
    // The payment area may grow to the screen's height minus the confirm button's height.
    return view()->height() - (m_confirmBookingButton ? m_confirmBookingButton->height() : 0);
}

void ORVBookingConfirmationViewController::paymentAreaNeedsLayout() {
    layoutOverlays();
}

void ORVBookingConfirmationViewController::paymentAreaUpdateCustomFields(bool animated) {
    updateCustomFields(animated);
}

void ORVBookingConfirmationViewController::paymentAreaUpdatePaymentRelatedCells(bool animated) {
    updatePaymentRelatedCellsAnimated(animated);
}

void ORVBookingConfirmationViewController::paymentAreaUpdatePriceSummary() {
    updatePriceSummaryView();
}

void ORVBookingConfirmationViewController::paymentAreaPriceDidChange(bool alert) {
    priceDidChangeUpdateViewsAndAlertUser(alert);
}
