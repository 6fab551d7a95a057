/*
 * Runs the taxi booking screen. An order information object and its travel information (from, to
 * and via addresses, pickup or arrival time, passenger option) feed a table of address rows and
 * option rows. Tapping a row pushes an address picker or presents a time or passenger dialog, and
 * each delegate callback writes into the trip and refreshes the rows. The Next button and the
 * active-booking banner are placed by hand in layoutBottomViews from the constants of two hidden
 * constraint objects, which setConstraint sets at once or animates. Notification, application and
 * location observers are added at load and at appear, and the destructor removes them. viewDidLoad
 * must bind outlets and create the order information before the other setup steps, because each of
 * those steps reads them.
 */
#include "booking/ORVBookingViewController.h"

#include "addresses/ORVAddressPickerViewController.h"
#include "artwork/icons/ORVSwitchAddressArrow.h"
#include "artwork/icons/ORVXImage.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVActiveOrdersModalViewController.h"
#include "booking/dialogs/ORVPassengerOptionViewController.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "core/NSDate_Helper.h"
#include "core/ORVAddress.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLenientJson.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVCurrentOrderView.h"
#include "orders/ORVOrderViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/constraints/ORVDeviceScreen.h"
#include "ui/extensions/ORVAnimationHelper.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UILabel_OrvantaLibrary.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/gestures/GestureRecognizer.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/IndexPath.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Passed to setScreenName in viewDidLoad.
const QString kScreenName = QStringLiteral("Boka taxi");
// The fixed height of Next in layoutBottomViews, and the table's bottom inset when the button is
// not bound.
constexpr int kNextButtonHeight = 50;
// Side inset of the banner and of a full-width Next, and the left and right base margin of the
// price area on short phones.
constexpr int kBottomSideInset = 16;
// Header height of both table sections, and the switch button's top offset, so the button starts
// level with the first address row.
constexpr int kSectionHeaderHeight = 10;
// On phones of 568 points or less Next stands beside the price instead of below it, so the rows,
// the price, Next and the banner all fit one above the other.
constexpr int kBesidePriceNextButtonWidth = 96;
// Space between the price text and the column kept free for Next.
constexpr int kBesidePriceGap = 12;
// The price area's fixed height on short phones, so that Next (50 high) fits within the same row.
constexpr int kBesidePricePriceAreaHeight = 68;

// The same test decides both the price area's margins and Next's geometry, so the two always agree
// about where Next stands.
bool nextStandsBesideThePrice() {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    return ORVDeviceScreen::isPhone(profile) && ORVDeviceScreen::isShortPhone(profile);
}

/// The price area of a short phone: a row as high as the price with Next's room on its right.
void makeRoomForNextBesideThePrice(kit::View* priceArea, kit::View* decimalBox) {
    // Other devices keep the price area as it was loaded.
    if (!priceArea || !nextStandsBesideThePrice()) {
        return;
    }
    // Right margin worked out: 16 + 96 + 12 = 124 points kept clear on the right, where
    // layoutBottomViews puts Next 16 points in from the edge.
    priceArea->setFixedHeight(kBesidePricePriceAreaHeight);
    if (QLayout* rows = priceArea->layout()) {
        rows->setContentsMargins(kBottomSideInset, 0,
                                 kBottomSideInset + kBesidePriceNextButtonWidth + kBesidePriceGap, 2);
    }
    // Lets the decimal price box shrink into the narrower space left of Next.
    if (decimalBox) {
        decimalBox->setMinimumWidth(0);
    }
}

using ORVTexts::text;

using ORVCurrentUser::currentUser;

using UIImage_OrvantaLibrary::imageOf;

/// An order to show is named by a positive whole number, or a text of one (blanks and a sign
/// allowed); a fraction, or a double of 9e15 or more, names none.
constexpr ORVLenientJson::WholeNumberRules kOrderNumberRules{.text = ORVLenientJson::NumberText::Integer,
                                                             .cutsFractions = false,
                                                             .positiveOnly = true,
                                                             .limit = 9.0e15};

/// Whether a date stored under `key` is missing, later than now (not to be trusted) or more
/// than `intervalSeconds` old.
bool alertIsDue(const QString& key, qint64 intervalSeconds) {
    // An invalid QDateTime comes back when nothing is stored, which counts as due.
    const QDateTime stored = kit::UserDefaults::standardUserDefaults().dateForKey(key);
    const QDateTime now = kit::Clock::now();
    // Example with an interval of 86400: stored 86401 seconds ago is due, 100 seconds ago is not,
    // and a date 10 seconds ahead of now is due, so a clock set back cannot hold the alert off.
    return !stored.isValid() || stored > now || stored.secsTo(now) > intervalSeconds;
}

// Records the current time under the key and synchronizes at once, so the next alertIsDue check
// sees it even after a quick restart.
void storeNow(const QString& key) {
    auto& defaults = kit::UserDefaults::standardUserDefaults();
    defaults.setDate(kit::Clock::now(), key);
    defaults.synchronize();
}

} // namespace

// ============================================================================================
// construction
// ============================================================================================

ORVBookingViewController::ORVBookingViewController()
    : m_observer(std::make_shared<QObject>()), m_applicationObserver(std::make_shared<QObject>()),
      m_locationObserver(std::make_shared<QObject>()) {}

// The three observer objects act only as registration keys; removing them here stops callbacks
// into a destroyed screen.
ORVBookingViewController::~ORVBookingViewController() {
    ORVLocationManager::sharedManager().unregisterForNotifications(m_locationObserver.get());
    auto& center = kit::NotificationCenter::defaultCenter();
    center.removeObserver(m_observer.get());
    center.removeObserver(m_applicationObserver.get());
    // The table's delegate and data source are aliasing pointers to this object, so they are
    // cleared before the table can outlive it.
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

// Builds the screen through the base class's templated factory.
std::shared_ptr<ORVBookingViewController> ORVBookingViewController::viewController() {
    return ORVBaseViewController::viewController<ORVBookingViewController>();
}

// Requires that a shared_ptr already owns this object, so the factory must have been used; the
// aliasing delegates and the animation completions all come from here.
std::shared_ptr<ORVBookingViewController> ORVBookingViewController::self() {
    return std::static_pointer_cast<ORVBookingViewController>(shared_from_this());
}

// Null until setupOrderInformation has run; the three address getters below rely on this null
// check.
ORVTravelInformation* ORVBookingViewController::trip() const {
    return m_orderInformation ? m_orderInformation->travelInformation().get() : nullptr;
}

std::shared_ptr<ORVAddress> ORVBookingViewController::fromAddress() const {
    return trip() ? trip()->travelFrom() : nullptr;
}

std::shared_ptr<ORVAddress> ORVBookingViewController::toAddress() const {
    return trip() ? trip()->travelTo() : nullptr;
}

std::shared_ptr<ORVAddress> ORVBookingViewController::viaAddress() const {
    return trip() ? trip()->travelVia() : nullptr;
}

// A phone shorter than kShortPhoneHeight gets the smaller row height; the result feeds the row
// heights and the two-row height of the switch button.
double ORVBookingViewController::rowHeight() {
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    if (ORVDeviceScreen::isPhone(profile) &&
        ORVDeviceScreen::height(profile) < ORVDeviceScreen::kShortPhoneHeight) {
        return kSmallPhoneRowHeight;
    }
    return kRowHeight;
}

void ORVBookingViewController::bindViews() {
    // Without a loaded layout every outlet stays null, and the setup steps below check each one
    // before use.
    kit::LoadedLayout* loaded = layout();
    if (!loaded) {
        return;
    }
    // Each name is matched to a member, so renaming an outlet in the layout leaves that member
    // null.
    loaded->bindOutlets(
        {{"tableView", m_tableView},
         {"nextButton", m_nextButton},
         {"currentBookingView", m_currentBookingView},
         {"dunstaveBackgroundImageView", m_dunstaveBackgroundImageView},
         {"priceArea", m_priceArea},
         {"priceCaption", m_priceCaption},
         {"priceSpinner", m_priceSpinner},
         {"spinningNumberContainerView", m_spinningNumberContainerView},
         {"spinnerViewWidthConstraint", m_spinnerViewWidthConstraint},
         {"currencyLabel", m_currencyLabel},
         {"spaceBetweenSpinnerAndCurrencyContraint", m_spaceBetweenSpinnerAndCurrencyContraint},
         {"bottomSpaceHeightConstraint", m_bottomSpaceHeightConstraint},
         {"priceActivityView", m_priceActivityView},
         {"decimalPriceViewContainerView", m_decimalPriceViewContainerView},
         {"decimalPriceViewBox", m_decimalPriceViewBox},
         {"decimalPriceViewTotalPriceLabel", m_decimalPriceViewTotalPriceLabel},
         {"decimalPriceViewPriceLabel", m_decimalPriceViewPriceLabel},
         {"decimalPriceViewCurrencyLabel", m_decimalPriceViewCurrencyLabel},
         {"decimalPriceViewActivityIndicator", m_decimalPriceViewActivityIndicator}});
    // The Next button and the banner slide in from below the screen; their bottom margins may
    // go negative, so the screen places both itself from these two constants.
    m_nextButtonCurrentBookingMarginConstraint = new kit::LayoutConstraint(view());
    // These two objects only carry constants; they are never shown, and layoutBottomViews reads
    // their values to place Next and the banner.
    m_nextButtonCurrentBookingMarginConstraint->setObjectName(
        QStringLiteral("nextButtonCurrentBookingMarginConstraint"));
    m_nextButtonCurrentBookingMarginConstraint->hide();
    m_spaceBetweenCurrentBookingAndBottom = new kit::LayoutConstraint(view());
    m_spaceBetweenCurrentBookingAndBottom->setObjectName(
        QStringLiteral("spaceBetweenCurrentBookingAndBottom"));
    m_spaceBetweenCurrentBookingAndBottom->hide();
}

// Order matters: outlets are bound before anything reads them, the order information exists before
// the table (the time cell dereferences it), and the table cells exist before the switch button,
// which reads the from cell's right button.
void ORVBookingViewController::viewDidLoad() {
    ORVViewControllerWithBurgerMenuAndElasticHeader::viewDidLoad();
    bindViews();
    setTitle(text("menu_booking"));
    setScreenName(kScreenName);
    setupOrderInformation();
    // The currency stays empty and invisible until a price is shown.
    if (m_currencyLabel) {
        m_currencyLabel->setText(QString());
        kit::WidgetAlpha::setAlpha(m_currencyLabel, 0);
    }
    if (m_nextButton) {
        // Next starts disabled; touching it runs bookCab, which checks mayNavigate itself.
        m_nextButton->setEnabled(false);
        connect(m_nextButton, &kit::Button::touchUpInside, this, [this] { bookCab(m_nextButton); });
    }
    // Moves Next below the screen before the first layout, so it is not seen on load.
    hideNextButtonAnimated(false);
    localizeView();
    // Remembered so that viewWillAppear re-localizes only after the language has actually changed.
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();
    if (ORVAppUtil::isDunstaveApp()) {
        // Price texts are drawn in black in that app, over its background image.
        for (kit::Label* label : {m_priceCaption.data(), m_currencyLabel.data()}) {
            if (label) {
                label->setTextColor(Qt::black);
            }
        }
    }
    setupAnimationLabels();
    setupPriceView();
    setupTableView();
    setupSwitchFromAndToAddress();
    setupCurrentBookingView();
    setupAppSpecificViews();
    setupObservers();
    // Runs after setupPriceView, so the short-phone margins and height are applied to the finished
    // price area.
    makeRoomForNextBesideThePrice(m_priceArea, m_decimalPriceViewBox);
    // Resizes of the root view come back through eventFilter and trigger a new layout of the
    // bottom views.
    view()->installEventFilter(this);
    layoutBottomViews();
}

bool ORVBookingViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the root view matter, since the bottom views are placed relative to its
    // size.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutBottomViews();
    }
    return ORVViewControllerWithBurgerMenuAndElasticHeader::eventFilter(watched, event);
}

void ORVBookingViewController::setupOrderInformation() {
    // Each screen starts with fresh order information set to travel now.
    m_orderInformation = ORVOrderInformation::orderInformation();
    m_orderInformation->setIsTravelLater(false);
    // An aliasing pointer that shares ownership of the screen but points at its travel information
    // protocol; travelInformationDidUpdate receives the callbacks.
    m_orderInformation->travelInformation()->setDelegate(
        std::shared_ptr<ORVTravelInformationProtocol>(self(), this));
    // Fills in the passenger option from the client configuration before any cell reads it.
    updateClientConfigRelatedDataInOrderInformation();
}

void ORVBookingViewController::setupAnimationLabels() {
    // Four floating copies of the from and to street and city labels, used only while the
    // addresses are switched.
    QPointer<kit::Label>* labels[] = {&m_fromStreetLabelAnimationLabel, &m_fromCityLabelAnimationLabel,
                                      &m_toStreetLabelAnimationLabel, &m_toCityLabelAnimationLabel};
    // Parented to the table when it exists, so the mapTo coordinates in switchToAndFromAddresses
    // match; transparent to touches and hidden until a switch.
    for (QPointer<kit::Label>* label : labels) {
        *label = new kit::Label(m_tableView ? static_cast<QWidget*>(m_tableView) : view());
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*label)->hide();
    }
}

void ORVBookingViewController::localizeView() {
    // Also called from viewWillAppear after a language change, so each text set here must come
    // from the current locale.
    setTitle(text("menu_booking"));
    if (m_nextButton) {
        m_nextButton->setTitle(text("booking_next"), kit::Control::Normal);
    }
    // The caption says total when fixed prices are enabled and estimated otherwise.
    const QString caption = ORVClientConfigManager::sharedManager().fixedPriceIsEnabled()
                                ? text("total_price")
                                : text("estimated_price");
    if (m_priceCaption) {
        // Only the spinner caption gets a colon; the decimal price view shows the bare caption.
        m_priceCaption->setText(caption + QStringLiteral(":"));
    }
    if (m_decimalPriceViewTotalPriceLabel) {
        m_decimalPriceViewTotalPriceLabel->setText(caption);
    }
    // With no price yet (the spinner at 0) the currency stays empty and hidden, as at load.
    if (m_priceSpinner && m_priceSpinner->value() == 0 && m_currencyLabel) {
        m_currencyLabel->setText(QString());
        kit::WidgetAlpha::setAlpha(m_currencyLabel, 0);
    }
    for (ORVAddressCell* cell : {m_fromCell.data(), m_toCell.data(), m_viaCell.data()}) {
        if (cell) {
            cell->localizeCell();
        }
    }
    if (m_passengerOptionCell) {
        m_passengerOptionCell->localizeCell();
    }
    if (m_travelTimeCell && m_orderInformation) {
        m_travelTimeCell->updateWithOrderInformation(*m_orderInformation);
    }
    if (m_closestCarCell) {
        // Redraws the estimate in the new language from the seconds the cell already holds,
        // without a new request.
        m_closestCarCell->updateEstimatedTime(m_closestCarCell->estimatedTimeInSeconds());
    }
}

// ============================================================================================
// the table
// ============================================================================================

void ORVBookingViewController::setupTableView() {
    if (!m_tableView) {
        return;
    }
    // Both are aliasing pointers to this screen; the destructor clears them.
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self(), this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self(), this));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSectionHeaderHeight(kSectionHeaderHeight);
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    // The last row can always be scrolled a Next button's height higher.
    QMarginsF inset = m_tableView->contentInset();
    // Falls back to 50 points when Next is not bound.
    inset.setBottom(m_nextButton ? m_nextButton->height() : kNextButtonHeight);
    m_tableView->setContentInset(inset);
    // A zero-height header view.
    auto* header = new QWidget();
    header->resize(m_tableView->width(), 0);
    m_tableView->setTableHeaderView(header);
    // The address section is added before the options section; rows are later found by key, not by
    // position.
    setupTableAddressSectionWithCellHeight(rowHeight());
    setupOptionsSection();
    reloadTable();
}

void ORVBookingViewController::setupTableAddressSectionWithCellHeight(double height) {
    // The three rows are identified by their title keys; each cell's right button is set up
    // differently below.
    m_fromCell = ORVAddressCell::newAddressCellWithTitleKey(QStringLiteral("from"));
    m_toCell = ORVAddressCell::newAddressCellWithTitleKey(QStringLiteral("to"));
    m_viaCell = ORVAddressCell::newAddressCellWithTitleKey(QStringLiteral("via"));
    // The padlock marks a locked pickup or destination; updateTableData decides its visibility.
    const QImage padlock =
        kit::Image::named(QStringLiteral("icon-padlock"), kit::Bundle::libraryBundle()).bitmap();
    for (ORVAddressCell* cell : {m_fromCell.data(), m_toCell.data()}) {
        if (cell && cell->rightButton()) {
            // A lock marker only: it takes no touches.
            cell->rightButton()->setImage(imageOf(padlock), kit::Control::Normal);
            cell->rightButton()->setAttribute(Qt::WA_TransparentForMouseEvents);
            cell->rightButton()->hide();
        }
    }
    // The via row's right button is an X that clears the via address; it shows only while a via
    // address exists.
    if (m_viaCell && m_viaCell->rightButton()) {
        m_viaCell->rightButton()->setImage(imageOf(ORVXImage::image()), kit::Control::Normal);
        connect(m_viaCell->rightButton(), &kit::Button::touchUpInside, this, [this] { removeViaAddress(); });
        m_viaCell->rightButton()->hide();
    }
    // The separator under the to row stops short by the width of the right button, leaving room
    // for the switch arrow that covers that column.
    const int rightInset = m_fromCell && m_fromCell->rightButton()
                               ? static_cast<int>(m_fromCell->rightButton()->minimumWidth())
                               : 0;
    ORVTableViewStyler::addSeparatorWithLeftInset(0, rightInset, m_toCell);
    ORVTableViewStyler::addSeparatorWithLeftInset(0, m_viaCell);
    // Rows run From, To, Via; the switch button spans the first two rows.
    auto section =
        ORVTableViewSection::sectionWithKey(AddressSection, std::vector<ORVTableViewSection::Row>{});
    section->rows().addRow(ORVTableViewRow::rowWithKey(FromRow, m_fromCell, height));
    section->rows().addRow(ORVTableViewRow::rowWithKey(ToRow, m_toCell, height));
    section->rows().addRow(ORVTableViewRow::rowWithKey(ViaRow, m_viaCell, height));
    m_tableView->sections().addSection(section);
}

void ORVBookingViewController::setupOptionsSection() {
    // Starts empty; updateClientConfigRelatedCells adds the rows the configuration allows.
    m_tableView->sections().addSection(
        ORVTableViewSection::sectionWithKey(OptionsSection, std::vector<ORVTableViewSection::Row>{}));
    updateClientConfigRelatedCells();
}

// Brings the time row and the passenger row in line with the client configuration; it runs at
// setup and on each configuration update, and each change reloads the table.
void ORVBookingViewController::updateClientConfigRelatedCells() {
    if (!m_tableView) {
        return;
    }
    const double height = rowHeight();
    const auto options = m_tableView->sections().sectionWithKey(OptionsSection);
    if (!options) {
        return;
    }
    auto& config = ORVClientConfigManager::sharedManager();
    // Presence is checked by key, so running this again never adds a second row.
    const bool hasTimeRow = options->rows().rowWithKey(TravelTimeRow) != nullptr;
    if (!config.timeSelectionEnabled() && hasTimeRow) {
        // The row is known to exist here, so its index is valid for the removal.
        options->rows().removeRowAtIndex(
            static_cast<quint64>(options->rows().indexOfRowWithKey(TravelTimeRow)));
        reloadTable();
    } else if (config.timeSelectionEnabled() && !hasTimeRow) {
        // A new cell is made each time the row reappears, carrying the current order information.
        m_travelTimeCell = ORVTravelTimeCell::newTravelTimeCellWithTitleKey(QStringLiteral("pickup"));
        if (m_travelTimeCell) {
            // Dereferences the order information, so setupOrderInformation must have run.
            m_travelTimeCell->updateWithOrderInformation(*m_orderInformation);
            options->rows().addRow(ORVTableViewRow::rowWithKey(TravelTimeRow, m_travelTimeCell, height));
        }
        reloadTable();
    }
    const bool hasPassengerRow = options->rows().rowWithKey(PassengerOptionRow) != nullptr;
    if (!config.passengerOptionsEnabled() && hasPassengerRow) {
        options->rows().removeRowAtIndex(
            static_cast<quint64>(options->rows().indexOfRowWithKey(PassengerOptionRow)));
        reloadTable();
    } else if (config.passengerOptionsEnabled() && !hasPassengerRow) {
        m_passengerOptionCell =
            ORVPassengerOptionCell::newPassengerCellWithTitleKey(QStringLiteral("passengers"));
        if (m_passengerOptionCell) {
            // A trip with no passenger option gives the cell a null option.
            m_passengerOptionCell->updateWithPassengerOption(trip() ? trip()->passengerOption() : nullptr);
            options->rows().addRow(
                ORVTableViewRow::rowWithKey(PassengerOptionRow, m_passengerOptionCell, height));
            ORVTableViewStyler::addSeparatorWithLeftInset(0, m_passengerOptionCell);
        }
        reloadTable();
    }
}

// Three cases: options enabled but none chosen takes the first offered; options enabled with a
// choice re-picks the offered option with the same value; options disabled clears both the choice
// and the offered list.
void ORVBookingViewController::updateClientConfigRelatedDataInOrderInformation() {
    ORVTravelInformation* travel = trip();
    if (!travel) {
        return;
    }
    auto& config = ORVClientConfigManager::sharedManager();
    if (config.passengerOptionsEnabled() && !travel->passengerOption()) {
        travel->setPassengerOption(config.passengerOptions().first());
        // The offered list is stored so the passenger dialog can show it.
        m_orderInformation->setAvailablePassengerOptions(config.passengerOptions());
    } else if (config.passengerOptionsEnabled()) {
        // The offer follows a new configuration, so the option sent is named as the service names
        // its value when the order comes back; the choice keeps its value where one still has it.
        const auto options = config.passengerOptions();
        const auto chosen = travel->passengerOption();
        // Example: chosen value 4 and new options valued 1, 4 and 8 keep the new option valued 4;
        // with 1 and 8 only, the first is taken. An option without a value never matches.
        const auto same = std::find_if(options.begin(), options.end(), [&chosen](const auto& option) {
            return option && option->value() && chosen->value() && *option->value() == *chosen->value();
        });
        m_orderInformation->setAvailablePassengerOptions(options);
        const auto kept = same != options.end() ? *same : options.first();
        // setPassengerOption is called only when the kept option differs from the current one.
        if (!kept->isEqual(chosen.get())) {
            travel->setPassengerOption(kept);
        }
    } else if (!config.passengerOptionsEnabled() && travel->passengerOption()) {
        // Clearing both keeps the dialog from offering options the configuration no longer allows.
        travel->setPassengerOption(nullptr);
        m_orderInformation->setAvailablePassengerOptions(std::nullopt);
    }
}

void ORVBookingViewController::reloadTable() {
    if (m_tableView) {
        // Every change to rows or cells ends here; it is harmless before the table is bound.
        m_tableView->reloadData();
    }
}

double ORVBookingViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
    // Row heights come from the rows' own stored heights, set when each row was added.
    return heightOfRow(tableView, indexPath);
}

double ORVBookingViewController::tableViewHeightForHeaderInSection(kit::TableView&, int) {
    return kSectionHeaderHeight;
}

QWidget* ORVBookingViewController::tableViewViewForHeaderInSection(kit::TableView&, int) {
    auto* header = new kit::View();
    header->setBackgroundColor(Qt::transparent);
    // Each call returns a fresh transparent spacer as high as the section header height.
    header->resize(320, kSectionHeaderHeight);
    return header;
}

void ORVBookingViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) {
    // The selection is cleared at once, so a row never stays highlighted after its screen closes.
    tableView.deselectRow(indexPath, true);
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    // Rows are looked up by key, so behaviour does not depend on where the options rows sit.
    const auto row = table ? table->sections().rowAtIndexPath(indexPath) : nullptr;
    if (!row || !mayNavigate()) {
        return;
    }
    const auto user = currentUser();
    const QString key = row->key();
    if (key == FromRow) {
        // A locked pickup makes the row inert; the padlock from updateTableData shows why. Types
        // 1, 2 and 3 are the same values addressPickerDidPickAddress switches on.
        if (!user || !user->lockedPickupAddress()) {
            presentAddressPickerViewControllerWithType(1);
        }
    } else if (key == ToRow) {
        if (!user || !user->lockedDestinationAddress()) {
            presentAddressPickerViewControllerWithType(2);
        }
    } else if (key == ViaRow) {
        // The via row is never locked.
        presentAddressPickerViewControllerWithType(3);
    } else if (key == TravelTimeRow) {
        presentTimePicker();
    } else if (key == PassengerOptionRow) {
        presentPassengerOptionsView();
    }
}

bool ORVBookingViewController::mayNavigate() const {
    // One tap, one screen: nothing opens while a screen is shown over this one or the stack moves.
    if (!isViewLoaded() || presentedViewController()) {
        return false;
    }
    // Without a navigation controller only the loaded and nothing-presented checks apply.
    const auto navigation = navigationController();
    if (!navigation) {
        return true;
    }
    // Blocks a second push during a push animation, and taps reaching a screen that is no longer
    // on top.
    return !navigation->isTransitioning() && navigation->topViewController().get() == this;
}

// ============================================================================================
// rows
// ============================================================================================

void ORVBookingViewController::updateTableData() {
    // Cells do not exist before the view loads; the trip is still changed by callers, and
    // viewDidAppear brings the cells up to date later.
    if (!isViewLoaded()) {
        return;
    }
    const auto user = currentUser();
    if (m_fromCell) {
        m_fromCell->setAddress(fromAddress());
        if (m_fromCell->rightButton()) {
            // The padlock shows only while a locked pickup exists.
            m_fromCell->rightButton()->setVisible(user && user->lockedPickupAddress());
        }
    }
    if (m_toCell) {
        m_toCell->setAddress(toAddress());
        if (m_toCell->rightButton()) {
            m_toCell->rightButton()->setVisible(user && user->lockedDestinationAddress());
        }
    }
    if (m_viaCell) {
        m_viaCell->setAddress(viaAddress());
        if (m_viaCell->rightButton()) {
            // The X shows only while there is a via address to remove.
            m_viaCell->rightButton()->setVisible(viaAddress() != nullptr);
        }
    }
    if (m_switchToAndFromButton) {
        // Switching is offered only when neither address is locked; raise keeps the button above
        // the cells.
        m_switchToAndFromButton->setVisible(!(user && user->hasLockedPickupOrDestination()));
        m_switchToAndFromButton->raise();
    }
    reloadTable();
}

void ORVBookingViewController::removeViaAddress() {
    if (trip()) {
        // Clears via in the trip; the update callback then recalculates the trip.
        trip()->setTravelVia(nullptr);
    }
    updateTableData();
}

void ORVBookingViewController::setupSwitchFromAndToAddress() {
    if (!m_tableView || !m_fromCell || !m_fromCell->rightButton()) {
        return;
    }
    // Width matches the from cell's right button; height spans two rows less a point, e.g. 2 × 60
    // − 1 = 119.
    const int width = static_cast<int>(m_fromCell->rightButton()->minimumWidth());
    const int height = static_cast<int>(2 * rowHeight() - 1);
    m_switchToAndFromButton = new kit::Button(m_tableView);
    m_switchToAndFromButton->setObjectName(QStringLiteral("switchToAndFromButton"));
    // Placed at the right edge of the screen, starting just below the first section header so it
    // covers the from and to rows.
    m_switchToAndFromButton->setGeometry(static_cast<int>(ORVAppUtil::screenWidth()) - width,
                                         kSectionHeaderHeight, width, height);
    m_switchToAndFromButton->setBackgroundColor(Qt::transparent);
    m_switchToAndFromButton->setImage(imageOf(ORVSwitchAddressArrow::image()), kit::Control::Normal);
    connect(m_switchToAndFromButton, &kit::Button::touchUpInside, this,
            [this] { switchToAndFromAddresses(); });
    m_switchToAndFromButton->show();
    m_switchToAndFromButton->raise();
}

// false shows the moving copies and hides the originals; true does the reverse, which restores the
// cells after the switch.
void ORVBookingViewController::setAnimationLabelsHidden(bool hidden) {
    for (kit::Label* label : {m_fromStreetLabelAnimationLabel.data(), m_fromCityLabelAnimationLabel.data(),
                              m_toStreetLabelAnimationLabel.data(), m_toCityLabelAnimationLabel.data()}) {
        if (label) {
            label->setVisible(!hidden);
            label->raise();
        }
    }
    for (ORVAddressCell* cell : {m_fromCell.data(), m_toCell.data()}) {
        if (!cell) {
            continue;
        }
        for (kit::Label* label : {cell->streetLabel(), cell->cityLabel()}) {
            if (label) {
                // The cell keeps the label's place while the copy moves.
                QSizePolicy policy = label->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                label->setSizePolicy(policy);
                label->setVisible(hidden);
            }
        }
    }
}

void ORVBookingViewController::switchToAndFromAddresses() {
    // m_switching keeps a second tap from starting another switch while one is still animating.
    if (m_switching || !m_tableView || !m_fromCell || !m_toCell) {
        return;
    }
    m_switching = true;
    // Each copy takes the style of its original and its place, converted into table coordinates,
    // so the move starts exactly over the cell text.
    const auto place = [this](kit::Label* copy, kit::Label* original) {
        if (!copy || !original) {
            return;
        }
        UILabel_OrvantaLibrary::copyStyleFromLabel(*copy, *original);
        copy->setGeometry(QRect(original->mapTo(m_tableView, QPoint(0, 0)), original->size()));
    };
    place(m_fromStreetLabelAnimationLabel, m_fromCell->streetLabel());
    place(m_fromCityLabelAnimationLabel, m_fromCell->cityLabel());
    place(m_toStreetLabelAnimationLabel, m_toCell->streetLabel());
    place(m_toCityLabelAnimationLabel, m_toCell->cityLabel());
    // Copies are shown before the animation starts, so the cells never appear empty.
    setAnimationLabelsHidden(false);
    if (m_switchToAndFromButton) {
        ORVAnimationHelper::rotateView(m_switchToAndFromButton, kSwitchSeconds);
    }
    // The table takes no touches while the labels move, so no row can be opened mid-switch.
    m_tableView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // From copies move down by the from row's height and to copies move up by the to row's height;
    // e.g. a from street copy at y = 20 with a 60-high row ends at y = 80.
    const int fromHeight = m_fromCell->height();
    const int toHeight = m_toCell->height();
    std::vector<kit::AnimatedChange> changes;
    for (kit::Label* label : {m_fromStreetLabelAnimationLabel.data(), m_fromCityLabelAnimationLabel.data()}) {
        if (label) {
            changes.push_back(kit::AnimatedChange::frame(label, label->geometry().translated(0, fromHeight)));
        }
    }
    for (kit::Label* label : {m_toStreetLabelAnimationLabel.data(), m_toCityLabelAnimationLabel.data()}) {
        if (label) {
            changes.push_back(kit::AnimatedChange::frame(label, label->geometry().translated(0, -toHeight)));
        }
    }
    kit::AnimationOptions options;
    options.duration = kSwitchSeconds;
    // The strong pointer keeps the screen alive until the completion has run.
    const auto screen = self();
    // Whether the move ends or is cut short, the switch happens once and the table takes
    // touches again.
    kit::Animator::shared().animate(options, std::move(changes), [screen](bool) {
        screen->setAnimationLabelsHidden(true);
        screen->m_switching = false;
        if (screen->trip()) {
            // The trip swaps from and to only after the move, then updateTableData writes the
            // swapped addresses into the real labels.
            screen->trip()->switchTravelFromAndTo();
        }
        screen->updateTableData();
        if (screen->m_tableView) {
            screen->m_tableView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    });
}

// Refreshes the time cell, then after a delay refreshes the closest-car cell; the shared pointer
// keeps the screen alive until then.
void ORVBookingViewController::reloadTravelTimeRows() {
    if (m_travelTimeCell && m_orderInformation) {
        m_travelTimeCell->updateWithOrderInformation(*m_orderInformation);
    }
    reloadTable();
    const auto screen = self();
    kit::Scheduler::shared().after(kClosestCarRowDelaySeconds, this,
                                   [screen] { screen->updateClosestCarInformationCell(); });
}

// ============================================================================================
// picks and choices
// ============================================================================================

void ORVBookingViewController::presentAddressPickerViewControllerWithType(unsigned addressType) {
    // With no navigation controller no picker opens.
    const auto navigation = navigationController();
    if (!navigation) {
        return;
    }
    // The picker gets this screen as delegate through an aliasing pointer, the address type (1
    // from, 2 to, 3 via) and the shared order information.
    navigation->pushViewController(
        ORVAddressPickerViewController::pickerWithOrderInformation(
            std::shared_ptr<ORVAddressPickerDelegate>(self(), this), addressType, m_orderInformation),
        true);
}

void ORVBookingViewController::presentTimePicker() {
    // Any trip calculation is stopped while the picker is open; datePickerDidCancel starts it
    // again.
    cancelCurrentTripCalculation();
    ORVTravelInformation* travel = trip();
    // The picker opens on the arrival time or the pickup time, whichever the passenger chose; with
    // no trip it opens with no time.
    const bool arrival = m_orderInformation->didSelectArrivalTime();
    const auto time = travel ? (arrival ? travel->arrivalDateAndTimeZone() : travel->pickupDateAndTimeZone())
                             : std::nullopt;
    presentViewController(ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
                              std::shared_ptr<ORVDateTimePickerDelegate>(self(), this), time, arrival),
                          true);
}

void ORVBookingViewController::presentPassengerOptionsView() {
    // The dialog's callback does nothing once the screen is gone.
    QPointer<ORVBookingViewController> screen = this;
    presentViewController(kit::makeShared<ORVPassengerOptionViewController>(
                              m_orderInformation->availablePassengerOptions().value_or(
                                  QList<std::shared_ptr<ORVPassengerOption>>()),
                              trip() ? trip()->passengerOption() : nullptr,
                              [screen](const QVariant& object) {
                                  if (screen) {
                                      screen->modalTableViewDidSelectObject(object);
                                  }
                              }),
                          true);
}

// A null from or to leaves the current address in place, but via is always set, so a null via
// clears it.
void ORVBookingViewController::addressPickerDidPickAddresses(kit::ViewController*,
                                                             const std::shared_ptr<ORVAddress>& from,
                                                             const std::shared_ptr<ORVAddress>& to,
                                                             const std::shared_ptr<ORVAddress>& via) {
    // Loads the view so the cells exist before updateTableData writes into them.
    loadViewIfNeeded();
    if (from) {
        trip()->setTravelFrom(from);
    }
    if (to) {
        trip()->setTravelTo(to);
    }
    trip()->setTravelVia(via);
    // The banner hides with animation and can show again with animation, while the pop runs.
    updateCurrentBookingViewAnimateHide(true, true);
    if (const auto navigation = navigationController()) {
        // Returns to this screen, removing every picker pushed above it.
        navigation->popToViewController(shared_from_this(), true);
    }
    updateTableData();
}

void ORVBookingViewController::addressPickerDidPickAddress(kit::ViewController*,
                                                           const std::shared_ptr<ORVAddress>& address,
                                                           unsigned addressType) {
    loadViewIfNeeded();
    switch (addressType) {
    case 1:
        trip()->setTravelFrom(address);
        break;
    case 2:
        trip()->setTravelTo(address);
        break;
    case 3:
        trip()->setTravelVia(address);
        break;
    // Any other address type changes nothing but still returns to this screen.
    default:
        break;
    }
    if (const auto navigation = navigationController()) {
        navigation->popToViewController(shared_from_this(), true);
    }
    updateTableData();
}

void ORVBookingViewController::datePickerDidPickTravelLaterDateTime(const QDateTime& date,
                                                                    bool isArrivalTime) {
    loadViewIfNeeded();
    // Choosing a time switches to travel later and records whether the time is an arrival time.
    m_orderInformation->setIsTravelLater(true);
    m_orderInformation->setDidSelectArrivalTime(isArrivalTime);
    // The time is stored with an empty time zone text.
    const ORVDateAndTimeZone time = ORVDateAndTimeZone::dateAndTimeZoneWithDate(date, QString());
    if (isArrivalTime) {
        trip()->setArrivalDateAndTimeZone(time);
    } else {
        trip()->setPickupDateAndTimeZone(time);
    }
    // An analytics event records whether an arrival time or a pickup time was chosen.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        QStringLiteral("Avresetid"), QStringLiteral("pickuparrival"),
        isArrivalTime ? QStringLiteral("Ankomsttid vald") : QStringLiteral("Upphämtningstid vald"),
        std::nullopt);
    // The time cell shows the new time, and the closest-car cell is refreshed after the delay.
    reloadTravelTimeRows();
}

void ORVBookingViewController::datepickerDidPickTravelNow() {
    loadViewIfNeeded();
    resetToBookNowAndReloadTravelTimeRows();
}

// Book now clears both times and the arrival flag, so the time cell falls back to travel now.
void ORVBookingViewController::resetToBookNowAndReloadTravelTimeRows() {
    m_orderInformation->setIsTravelLater(false);
    trip()->setPickupDateAndTimeZone(std::nullopt);
    trip()->setArrivalDateAndTimeZone(std::nullopt);
    m_orderInformation->setDidSelectArrivalTime(false);
    reloadTravelTimeRows();
}

void ORVBookingViewController::resetToBookNowIfPickupDateHasPassed() {
    const auto pickup = trip() ? trip()->pickupDateAndTimeZone() : std::nullopt;
    // Only a pickup time in the past resets the screen; an arrival time is not checked here.
    if (pickup && pickup->date() < kit::Clock::now()) {
        resetToBookNowAndReloadTravelTimeRows();
    }
}

void ORVBookingViewController::datePickerDidCancel() {
    // The calculation stopped in presentTimePicker runs again with the unchanged trip.
    performTripCalculationIfTravelInformationIsValid();
}

// Called by the travel information for each change; the third flag is not used here.
void ORVBookingViewController::travelInformationDidUpdate(ORVTravelInformation& travelInformation,
                                                          bool didUpdateAddress, bool,
                                                          bool didUpdatePassengerOption) {
    // The time the passenger chose holds for the new trip; the other one follows the new route.
    if (didUpdateAddress || didUpdatePassengerOption) {
        m_orderInformation->keepOnlyTheChosenTime();
    }
    if (didUpdateAddress) {
        // A new address invalidates the collision token.
        m_orderInformation->resetCollisionToken();
        // With a pickup address the closest vehicle is requested; without one the closest-car cell
        // only redraws.
        if (travelInformation.travelFrom()) {
            performClosestVehicleRequest();
        } else {
            updateClosestCarInformationCell();
        }
    }
    // A new price is calculated after every kind of change, if the trip is valid.
    performTripCalculationIfTravelInformationIsValid();
    if (didUpdatePassengerOption && m_passengerOptionCell) {
        m_passengerOptionCell->updateWithPassengerOption(travelInformation.passengerOption());
    }
}

void ORVBookingViewController::modalTableViewDidSelectObject(const QVariant& object) {
    // The selection is either an order from the active-orders list or a passenger option; any
    // other value is ignored.
    if (const auto order = object.value<std::shared_ptr<DbOrder>>()) {
        presentOrderViewControllerForOrder(order);
    } else if (const auto option = object.value<std::shared_ptr<ORVPassengerOption>>()) {
        if (trip()) {
            trip()->setPassengerOption(option);
        }
    }
}

// The sender is ignored; the same guard as row taps keeps a double tap from pushing two
// confirmations.
void ORVBookingViewController::bookCab(QObject*) {
    if (!mayNavigate() || !navigationController()) {
        return;
    }
    // Fills default values for the current user into the shared order information, which the
    // confirmation screen then edits.
    m_orderInformation->populateDefaultOrderValuesForUser(currentUser(), false);
    navigationController()->pushViewController(
        ORVBookingConfirmationViewController::controllerWithOrderInformation(m_orderInformation), true);
}

// ============================================================================================
// orders
// ============================================================================================

void ORVBookingViewController::presentOrderWithOrderNumber(const QVariant& orderNumber) {
    // Kept as pending as well, so an order that cannot be shown now is shown at the next appear.
    m_presentedOrderNumber = orderNumber;
    m_orderNumberToShowAtAppear = orderNumber;
    presentOrderViewControllerIfThereIsAnOrderToShow();
}

void ORVBookingViewController::presentOrderViewControllerIfThereIsAnOrderToShow() {
    // Taken before it is shown: an order that must wait for a dialog is pending again.
    const QVariant orderNumber = std::exchange(m_orderNumberToShowAtAppear, QVariant());
    // An empty or null variant names no order.
    if (orderNumber.isValid() && !orderNumber.isNull()) {
        fetchOrderThenShowOrderViewControllerForOrderNumber(orderNumber);
    }
}

void ORVBookingViewController::fetchOrderThenShowOrderViewControllerForOrderNumber(
    const QVariant& orderNumber) {
    // Examples: " 42 " gives 42; 4.5, −3 or "abc" give nothing and the call does nothing.
    const std::optional<qint64> orderId = ORVLenientJson::wholeNumber(orderNumber, kOrderNumberRules);
    if (!orderId) {
        return;
    }
    auto& manager = ORVOrderManager::sharedManager();
    // An order already held by the manager is shown at once, without a fetch or overlay.
    if (const auto stored = manager.orderWithId(QVariant(*orderId))) {
        presentOrderViewControllerForOrder(stored);
        return;
    }
    // At most one fetch is pending: a newer one takes the place (and the overlay) of the older.
    const quint64 generation = ++m_orderFetchGeneration;
    // Example: fetch A takes generation 1 and fetch B takes 2; when A returns, finish sees 2 and
    // returns false, so A neither hides B's overlay nor shows its order.
    if (m_orderFetchHUD) {
        m_orderFetchHUD->hide(true);
    }
    // The overlay covers the screen and removes itself from the view when hidden.
    m_orderFetchHUD = kit::ProgressHUD::showHUDAddedTo(view(), true);
    if (m_orderFetchHUD) {
        m_orderFetchHUD->setRemoveFromSuperViewOnHide(true);
    }
    // A weak pointer, so replies arriving after the screen is gone are ignored.
    QPointer<ORVBookingViewController> screen = this;
    const auto finish = [screen, generation]() -> bool {
        if (!screen || screen->m_orderFetchGeneration != generation) {
            return false;
        }
        if (screen->m_orderFetchHUD) {
            screen->m_orderFetchHUD->hide(true);
        }
        return true;
    };
    // A successful reply with an order shows it; a failure shows a connection alert, both only for
    // the newest fetch.
    manager.updateOrder(
        *orderId,
        [screen, finish](const std::shared_ptr<DbOrder>& order) {
            if (finish() && order) {
                screen->presentOrderViewControllerForOrder(order);
            }
        },
        [finish](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (finish()) {
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
        });
}

void ORVBookingViewController::presentOrderViewControllerForOrder(const std::shared_ptr<DbOrder>& order) {
    if (!order) {
        return;
    }
    // Never dropped: while a dialog is up the order waits for the screen's next appearance,
    // which comes when the dialog has gone.
    if (presentedViewController()) {
        // The order id is stored as a number, which
        // fetchOrderThenShowOrderViewControllerForOrderNumber parses again at the next appear; an
        // order without an id is not stored.
        if (const auto orderId = order->orderId()) {
            m_orderNumberToShowAtAppear = QVariant(*orderId);
        }
        return;
    }
    // Shown inside its own navigation controller and closed by dismissal.
    presentViewController(ORVOrderViewController::orderViewControllerWrappedInNavigationControllerForOrder(
                              order, false, false, ORVOrderViewController::ClosingStyleDismiss),
                          true);
}

void ORVBookingViewController::presentViewControllerForCurrentBooking() {
    if (!mayNavigate()) {
        return;
    }
    // No active orders means the tap does nothing; a single order opens directly, and more open a
    // list in ascending order.
    const auto orders = ORVOrderManager::sharedManager().activeOrdersForCurrentUserSortedAscending();
    if (orders.isEmpty()) {
        return;
    }
    if (orders.size() == 1) {
        presentOrderViewControllerForOrder(orders.first());
        return;
    }
    QPointer<ORVBookingViewController> screen = this;
    presentViewController(kit::makeShared<ORVActiveOrdersModalViewController>(
                              orders,
                              [screen](const QVariant& object) {
                                  if (screen) {
                                      screen->modalTableViewDidSelectObject(object);
                                  }
                              }),
                          true);
}

// ============================================================================================
// life cycle
// ============================================================================================

void ORVBookingViewController::setupObservers() {
    // All three observers share one key, so the destructor removes them in one call.
    QPointer<ORVBookingViewController> screen = this;
    auto& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), ORVOrderManager::UserHasActiveBookingsChangedNotification,
                       [screen](const kit::Notification&) {
                           if (screen) {
                               screen->updateCurrentBookingView();
                           }
                       });
    center.addObserver(m_observer.get(), OrderWasPlacedNotification, [screen](const kit::Notification&) {
        if (screen) {
            screen->resetTimeAndPriceViews();
        }
    });
    // A configuration update first adjusts the rows, then the passenger option held in the trip.
    center.addObserver(m_observer.get(), ORVClientConfigManager::ClientConfigUpdatedNotification,
                       [screen](const kit::Notification&) {
                           if (screen) {
                               screen->updateClientConfigRelatedCells();
                               screen->updateClientConfigRelatedDataInOrderInformation();
                           }
                       });
}

// Removing first means repeated appears never register these handlers twice.
void ORVBookingViewController::observeApplication() {
    auto& center = kit::NotificationCenter::defaultCenter();
    center.removeObserver(m_applicationObserver.get());
    QPointer<ORVBookingViewController> screen = this;
    center.addObserver(m_applicationObserver.get(), kit::Application::DidBecomeActiveNotification,
                       [screen](const kit::Notification&) {
                           if (screen) {
                               screen->appDidBecomeActive();
                           }
                       });
    center.addObserver(m_applicationObserver.get(), kit::Application::WillResignActiveNotification,
                       [screen](const kit::Notification&) {
                           if (screen) {
                               screen->appWillResignActive();
                           }
                       });
}

void ORVBookingViewController::viewWillAppear(bool animated) {
    // A language changed elsewhere is applied before the screen shows.
    const QString language = ORVLocalization::sharedLocalization().currentLocale();
    if (language != m_lastKnownLocale) {
        m_lastKnownLocale = language;
        localizeView();
    }
    // The banner is updated before the base class's appear work runs.
    updateCurrentBookingView();
    ORVViewControllerWithBurgerMenuAndElasticHeader::viewWillAppear(animated);
}

void ORVBookingViewController::viewDidAppear(bool animated) {
    ORVViewControllerWithBurgerMenuAndElasticHeader::viewDidAppear(animated);
    auto& orders = ORVOrderManager::sharedManager();
    // The first appear refreshes on timeout or an active booking; later appears only when there is
    // an active booking and the timeout has passed.
    if (!m_hasFetchedBookingsOnce) {
        orders.refreshFromRemoteIfTimeoutOrHasActiveBooking();
        m_hasFetchedBookingsOnce = true;
    } else {
        orders.refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached();
    }
    // Shows an order left pending by presentOrderWithOrderNumber or by a dialog that was up.
    presentOrderViewControllerIfThereIsAnOrderToShow();
    resetTimeAndPriceViewsIfNeeded();
    const auto user = currentUser();
    // Locked addresses are put back at each appear, replacing any address that differs from them.
    if (user && user->hasLockedPickupOrDestination()) {
        const auto pickup = user->lockedPickupAddress();
        if (pickup && !pickup->isEqualToAddress(fromAddress().get())) {
            trip()->setTravelFrom(pickup);
        }
        const auto destination = user->lockedDestinationAddress();
        if (destination && !destination->isEqualToAddress(toAddress().get())) {
            trip()->setTravelTo(destination);
        }
    }
    // The pickup check runs after the addresses are set and before the price update, so the price
    // is for travel now when the time has passed.
    resetToBookNowIfPickupDateHasPassed();
    observeApplication();
    showLocationAlertsIfNeeded();
    updatePriceOnViewDidAppear();
    // Last, so the cells show every change made above.
    updateTableData();
}

void ORVBookingViewController::showLocationAlertsIfNeeded() {
    const bool firstRun =
        kit::UserDefaults::standardUserDefaults().boolForKey(ORVAppDelegate::IsFirstLaunchKey);
    // On the first launch no location alerts are shown and no updates start.
    if (firstRun) {
        return;
    }
    if (ORVLocationManager::isServiceEnabled()) {
        auto& locations = ORVLocationManager::sharedManager();
        QPointer<ORVBookingViewController> screen = this;
        // Registered once, however often the screen appears.
        locations.unregisterForNotifications(m_locationObserver.get());
        locations.registerForUpdateNotifications(m_locationObserver.get(),
                                                 [screen](const kit::Notification& notification) {
                                                     if (screen) {
                                                         screen->locationManagerNotification(notification);
                                                     }
                                                 });
        locations.startUpdates();
        return;
    }
    // With location services off, the alert is shown at most once per interval.
    if (alertIsDue(LocationServicesDisabledKey, kDisabledAlertIntervalSeconds)) {
        UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(text("activate_location_services_header"),
                                                             text("activate_location_services_body"),
                                                             QStringLiteral("OK"));
        storeNow(LocationServicesDisabledKey);
    }
}

void ORVBookingViewController::locationManagerNotification(const kit::Notification& notification) {
    // Only notifications without an object are considered.
    if (notification.object.isValid() && !notification.object.isNull()) {
        return;
    }
    // The denied alert appears only when location is denied and its own interval has passed; the
    // time is stored before the alert is shown.
    if (!ORVLocationManager::sharedManager().locationDenied() ||
        !alertIsDue(LocationServicesDisallowedKey, kDeniedAlertIntervalSeconds)) {
        return;
    }
    storeNow(LocationServicesDisallowedKey);
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        text("allow_positioning"), text("allow_positioning_message"), QStringLiteral("OK"));
}

void ORVBookingViewController::appDidBecomeActive() {
    // Returning to the foreground refreshes orders on timeout or an active booking, like the first
    // appear.
    ORVOrderManager::sharedManager().refreshFromRemoteIfTimeoutOrHasActiveBooking();
    resetTimeAndPriceViewsIfNeeded();
    // For travel now, stale times are cleared so the next price uses the current time.
    if (!m_orderInformation->isTravelLater()) {
        trip()->setPickupDateAndTimeZone(std::nullopt);
        trip()->setArrivalDateAndTimeZone(std::nullopt);
    }
    // The price is updated only while the screen is visible.
    if (isVisible()) {
        updatePriceOnViewDidAppear();
    }
}

void ORVBookingViewController::appWillResignActive() {
    // Hidden at once, so the banner is not shown out of date when the app returns.
    hideCurrentBookingViewAnimated(false);
}

// ============================================================================================
// banner, Next button and the brand background
// ============================================================================================

void ORVBookingViewController::setupCurrentBookingView() {
    if (m_currentBookingView) {
        QPointer<ORVBookingViewController> screen = this;
        // The weak pointer makes a tap after destruction do nothing.
        auto* tap = new kit::TapGestureRecognizer(this, [screen](kit::GestureRecognizer&) {
            if (screen) {
                screen->presentViewControllerForCurrentBooking();
            }
        });
        kit::GestureRecognizer::addGestureRecognizer(m_currentBookingView, tap);
    }
    // The banner starts below the screen; updateCurrentBookingView decides later whether it shows.
    hideCurrentBookingViewAnimated(false);
}

void ORVBookingViewController::setupAppSpecificViews() {
    if (!m_dunstaveBackgroundImageView) {
        return;
    }
    // Only these three apps show the background; for any other app it stays hidden.
    if (!(ORVAppUtil::isDunstaveApp() || ORVAppUtil::isMarrowindApp() || ORVAppUtil::isAmbrethApp())) {
        m_dunstaveBackgroundImageView->hide();
        return;
    }
    // The image name differs for the first app; a suffix may be added by the helper.
    const QString name =
        ORVAppUtil::isDunstaveApp() ? QStringLiteral("bg_blur") : QStringLiteral("bg_blur_start");
    m_dunstaveBackgroundImageView->setImage(kit::Image::named(
        ORVBackgroundImageHelper::addBackgroundImageSuffixIfNeeded(name), kit::Bundle::mainBundle()));
}

void ORVBookingViewController::updateCurrentBookingView() {
    updateCurrentBookingViewAnimateHide(false, true);
}

// Hides the banner when the user has no active orders, or on a short phone while travel later is
// set; otherwise shows it and refreshes its texts and images.
void ORVBookingViewController::updateCurrentBookingViewAnimateHide(bool animateHide, bool animateShow) {
    if (!isViewLoaded()) {
        return;
    }
    if (ORVOrderManager::sharedManager().userActiveOrderCount() == 0) {
        hideCurrentBookingViewAnimated(animateHide);
        return;
    }
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    if (ORVDeviceScreen::isShortPhone(profile) && m_orderInformation->isTravelLater()) {
        hideCurrentBookingViewAnimated(animateHide);
        return;
    }
    showCurrentBookingViewAnimated(animateShow);
    if (m_currentBookingView) {
        m_currentBookingView->updateViewTextsAndImages();
    }
}

void ORVBookingViewController::showCurrentBookingViewAnimated(bool animated) {
    showBlurredDunstBackground();
    // A constant of 0 puts the banner's bottom on the screen's bottom edge.
    setConstraint(m_spaceBetweenCurrentBookingAndBottom, 0, animated);
    m_isShowingCurrentOrderView = true;
}

// The background stays while Next is still shown, since either one needs it.
void ORVBookingViewController::hideCurrentBookingViewAnimated(bool animated) {
    m_isShowingCurrentOrderView = false;
    if (!m_isShowingNextButton) {
        hideBlurredDunstBackground();
    }
    const int height = m_currentBookingView ? m_currentBookingView->height() : 0;
    // Example: a 70-high banner gets −70, so layoutBottomViews places its top at the screen's
    // bottom edge, out of sight.
    setConstraint(m_spaceBetweenCurrentBookingAndBottom, -height, animated);
}

void ORVBookingViewController::showNextButtonAnimated(bool animated) {
    showBlurredDunstBackground();
    // Next sits kNextButtonMargin above the banner's top, wherever the banner currently is.
    setConstraint(m_nextButtonCurrentBookingMarginConstraint, kNextButtonMargin, animated);
    m_isShowingNextButton = true;
}

void ORVBookingViewController::hideNextButtonAnimated(bool animated) {
    m_isShowingNextButton = false;
    if (!m_isShowingCurrentOrderView) {
        hideBlurredDunstBackground();
    }
    const int height = m_nextButton ? m_nextButton->height() : 0;
    // Next's margin becomes minus its height, putting it just below the banner's top and so out of
    // sight when the banner is hidden.
    setConstraint(m_nextButtonCurrentBookingMarginConstraint, -height, animated);
}

void ORVBookingViewController::setConstraint(kit::LayoutConstraint* constraint, double constant,
                                             bool animated) {
    if (!constraint) {
        return;
    }
    // Without animation, any running animation of the same constant is cancelled first, so a later
    // frame cannot overwrite the value set here.
    if (!animated) {
        kit::Animator::shared().cancel(constraint, "constant");
        constraint->setConstant(constant);
        layoutBottomViews();
        return;
    }
    kit::AnimatedChange change;
    change.target = constraint;
    change.key = "constant";
    change.to = constant;
    QPointer<kit::LayoutConstraint> target = constraint;
    // Getter and setter go through a weak pointer, so a constraint destroyed mid-animation is
    // skipped; each frame lays the bottom views out again.
    change.get = [target] { return QVariant(target ? target->constant() : 0.0); };
    change.set = [this, target](const QVariant& value) {
        if (target) {
            target->setConstant(value.toDouble());
            layoutBottomViews();
        }
    };
    kit::AnimationOptions options;
    options.duration = kAnimationSeconds;
    kit::Animator::shared().animate(options, {change});
}

// Places the banner from its constant, then Next above the banner, then the background under both,
// and finally shrinks the space left for the price and table.
void ORVBookingViewController::layoutBottomViews() {
    QWidget* root = isViewLoaded() ? view() : nullptr;
    if (!root) {
        return;
    }
    const int width = root->width();
    const int height = root->height();
    int bannerTop = height;
    if (m_currentBookingView) {
        const int bannerHeight = m_currentBookingView->height();
        // Without the constraint the banner is treated as hidden: bottom equals minus its height.
        const int bottom =
            m_spaceBetweenCurrentBookingAndBottom
                ? static_cast<int>(std::lround(m_spaceBetweenCurrentBookingAndBottom->constant()))
                : -bannerHeight;
        // Example: root 600 high, banner 70, constant 0 gives a top of 530; a constant of −70
        // gives 600.
        bannerTop = height - bannerHeight - bottom;
        m_currentBookingView->setGeometry(kBottomSideInset, bannerTop, width - 2 * kBottomSideInset,
                                          bannerHeight);
    }
    int nextTop = bannerTop;
    const bool besideThePrice = nextStandsBesideThePrice();
    if (m_nextButton) {
        const int margin =
            m_nextButtonCurrentBookingMarginConstraint
                ? static_cast<int>(std::lround(m_nextButtonCurrentBookingMarginConstraint->constant()))
                : -kNextButtonHeight;
        // Example: banner top 530, margin 10 and Next 50 high give a top of 470; when hidden with
        // a margin of −50 and the banner top at 600, it gives 600.
        nextTop = bannerTop - margin - kNextButtonHeight;
        if (besideThePrice) {
            m_nextButton->setGeometry(width - kBottomSideInset - kBesidePriceNextButtonWidth, nextTop,
                                      kBesidePriceNextButtonWidth, kNextButtonHeight);
        } else {
            m_nextButton->setGeometry(kBottomSideInset, nextTop, width - 2 * kBottomSideInset,
                                      kNextButtonHeight);
        }
    }
    // The higher of the two tops, kept within the root; with both hidden it equals the root
    // height.
    const int coveredTop = std::clamp(std::min(nextTop, bannerTop), 0, height);
    // Beside the price, Next takes no room of its own: only the banner pushes the price up.
    const int pushedTop = besideThePrice ? std::clamp(bannerTop, 0, height) : coveredTop;
    if (m_dunstaveBackgroundImageView) {
        // The background covers everything from just above the covered top down to the bottom.
        m_dunstaveBackgroundImageView->setGeometry(0, coveredTop - 8, width, height - coveredTop + 8);
        // Raised in this order, so the banner ends on top, then Next, then the background.
        m_dunstaveBackgroundImageView->raise();
    }
    if (m_nextButton) {
        m_nextButton->raise();
    }
    if (m_currentBookingView) {
        m_currentBookingView->raise();
    }
    // The price area and the table stay above what covers the bottom (beside the price, Next
    // shares the price's row).
    const int covered = height - pushedTop;
    // Set only on a change, since every animation frame runs this layout.
    if (m_bottomSpaceHeightConstraint && m_bottomSpaceHeightConstraint->constant() != covered) {
        m_bottomSpaceHeightConstraint->setConstant(covered);
    }
}

void ORVBookingViewController::showBlurredDunstBackground() {
    if (!m_dunstaveBackgroundImageView ||
        !(ORVAppUtil::isDunstaveApp() || ORVAppUtil::isMarrowindApp() || ORVAppUtil::isAmbrethApp())) {
        return;
    }
    // Shown before the fade to full opacity, so the fade is visible.
    m_dunstaveBackgroundImageView->show();
    kit::AnimationOptions options;
    options.duration = kAnimationSeconds;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_dunstaveBackgroundImageView, 1)});
}

void ORVBookingViewController::hideBlurredDunstBackground() {
    if (!m_dunstaveBackgroundImageView ||
        !(ORVAppUtil::isDunstaveApp() || ORVAppUtil::isMarrowindApp() || ORVAppUtil::isAmbrethApp())) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = kAnimationSeconds;
    QPointer<kit::ImageView> background = m_dunstaveBackgroundImageView;
    // Hidden only if the fade reports it finished, so a show that cuts the fade short is not
    // undone.
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(background, 0)},
                                    [background](bool finished) {
                                        if (background && finished) {
                                            background->hide();
                                        }
                                    });
}
