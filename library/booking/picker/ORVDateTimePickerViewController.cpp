/*
 * Runs the travel-time dialog. viewDidLoad binds the layout's outlets, styles and sizes the
 * pickers, places the departure and arrival panels side by side in a paging scroll view, and wires
 * every button to an action. Tab touches, swipes and resizes all go through m_secondPageShown,
 * which layoutPages reads to keep the chosen page in view. Each outcome action first checks and
 * sets m_finished, then tells the delegate if it still exists, and only then dismisses the dialog,
 * so at most one outcome is reported.
 */
#include "booking/picker/ORVDateTimePickerViewController.h"

#include "core/NSDate_Helper.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/constraints/ORVDeviceScreen.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVDesignMetrics.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/scroll/ScrollView.h"

#include <QEvent>

namespace {

/// Room on either side of a page's panel.
constexpr qreal kPanelMargin = 12;
// On phones lower than 568 points the pickers give up this much height, so the dialog leaves
// room for its close text below the title bar of the screen it covers.
constexpr int kShortPhonePickerSaving = 64;
/// The quick buttons' fill: the secondary buttons' black, deeper. Their own light fill is made
/// for dark backgrounds; on the white panel it would leave the white titles unreadable. At this
/// depth white titles read at 4.7:1 on it (half black gave 4.0:1).
constexpr qreal kQuickButtonFillAlpha = 0.55;

// Fixes the widget's height at its current maximum less `points`; a picker whose maximum is 216
// ends fixed at 152 with the short-phone saving. A null widget, such as an outlet the layout
// lacks, is skipped.
void shortenBy(QWidget* widget, int points) {
    if (widget) {
        widget->setFixedHeight(widget->maximumHeight() - points);
    }
}

using ORVTexts::text;

// Sets only the normal-state title and tolerates a missing outlet, so localizeView needs no null
// check per button.
void setNormalTitle(kit::Button* button, const QString& title) {
    if (button) {
        button->setTitle(title, kit::Control::Normal);
    }
}

} // namespace

// Hands the controller out as a shared_ptr; viewDidLoad relies on shared_from_this when it makes
// the controller the scroll view's delegate.
std::shared_ptr<ORVDateTimePickerViewController>
ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
    const std::weak_ptr<ORVDateTimePickerDelegate>& delegate,
    const std::optional<ORVDateAndTimeZone>& dateAndTimeZone, bool isArrivalTime) {
    return kit::makeShared<ORVDateTimePickerViewController>(delegate, dateAndTimeZone, isArrivalTime);
}

ORVDateTimePickerViewController::ORVDateTimePickerViewController(
    const std::weak_ptr<ORVDateTimePickerDelegate>& delegate,
    const std::optional<ORVDateAndTimeZone>& dateAndTimeZone, bool isArrivalTime)
    : m_delegate(delegate), m_startDateAndTimeZone(dateAndTimeZone), m_startWithArrivalTime(isArrivalTime) {}

// Detaches the controller from the scroll view and the root view, so neither a late scroll
// callback nor a resize event reaches an object being destroyed. The root view is touched only if
// it was loaded, since the filter is installed only in viewDidLoad.
ORVDateTimePickerViewController::~ORVDateTimePickerViewController() {
    if (m_scrollView) {
        m_scrollView->setDelegate({});
        m_scrollView->removeEventFilter(this);
    }
    if (isViewLoaded()) {
        view()->removeEventFilter(this);
    }
}

void ORVDateTimePickerViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // Outlets must be bound first. Every step below reads the QPointer members, and any name the
    // layout does not have leaves its member null.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"switchToFirstViewButton", m_switchToFirstViewButton},
                             {"switchToSecondViewButton", m_switchToSecondViewButton},
                             {"scrollView", m_scrollView},
                             {"departureView", m_departureView},
                             {"arrivalView", m_arrivalView},
                             {"departureDatePicker", m_departureDatePicker},
                             {"arrivalDatePicker", m_arrivalDatePicker},
                             {"departureConfirmButton", m_departureConfirmButton},
                             {"arrivalConfirmButton", m_arrivalConfirmButton},
                             {"travelNowButton", m_travelNowButton},
                             {"travelInFifteenMinutesButton", m_travelInFifteenMinutesButton},
                             {"travelInThirtyMinutesButton", m_travelInThirtyMinutesButton},
                             {"travelNowButtonOnTravelLaterView", m_travelNowButtonOnTravelLaterView},
                             {"closeLabel", m_closeLabel},
                             {"cancelView", m_cancelView}});
    }
    localizeView();
    // Only quick buttons that really are ORVActionButton get the deeper fill. For any other type
    // qobject_cast yields null, and the button keeps its look.
    for (kit::Button* quick : {m_travelInFifteenMinutesButton.data(), m_travelInThirtyMinutesButton.data()}) {
        if (auto* button = qobject_cast<ORVActionButton*>(quick)) {
            button->setColor(colorWithAlphaComponent(Qt::black, kQuickButtonFillAlpha), Qt::white);
        }
    }
    const kit::DeviceProfile profile = kit::DeviceProfile::current();
    // Shortening happens before the pickers are set up and before layoutPages, so the page frames
    // take the reduced scroll view height.
    if (ORVDeviceScreen::isPhone(profile) &&
        ORVDeviceScreen::height(profile) < ORVDeviceScreen::kShortPhoneHeight) {
        shortenBy(m_departureDatePicker, kShortPhonePickerSaving);
        shortenBy(m_arrivalDatePicker, kShortPhonePickerSaving);
        shortenBy(m_scrollView, kShortPhonePickerSaving);
    }

    if (m_scrollView) {
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setBackgroundColor(Qt::transparent);
        // The aliasing shared_ptr shares ownership with the controller but points at its
        // ScrollViewDelegate base, so the delegate the scroll view holds stays valid as long as
        // that pointer does; the destructor clears it.
        auto self = std::static_pointer_cast<ORVDateTimePickerViewController>(shared_from_this());
        m_scrollView->setDelegate(std::shared_ptr<kit::ScrollViewDelegate>(self, this));
        // The scroll view places the two panels itself, side by side.
        for (QWidget* panel :
             {static_cast<QWidget*>(m_departureView), static_cast<QWidget*>(m_arrivalView)}) {
            if (panel) {
                m_scrollView->addSubview(panel, QRectF(panel->geometry()));
            }
        }
        // A resize of either the scroll view or the root view re-runs layoutPages through
        // eventFilter, since the page frames depend on both sizes.
        m_scrollView->installEventFilter(this);
        view()->installEventFilter(this);
    }
    // Both pickers start from the same requested time, so switching pages shows the same value.
    updateDatePickersWithDateAndTimeZone(m_startDateAndTimeZone);

    ORVDialogButtons::onTouch(m_switchToFirstViewButton, this,
                              [this](QObject* sender) { switchToFirstLayoutTouched(sender); });
    ORVDialogButtons::onTouch(m_switchToSecondViewButton, this,
                              [this](QObject* sender) { switchToSecondLayoutTouched(sender); });
    ORVDialogButtons::onTouch(m_departureConfirmButton, this,
                              [this](QObject* sender) { didTouchDepartureConfirmButton(sender); });
    ORVDialogButtons::onTouch(m_arrivalConfirmButton, this,
                              [this](QObject* sender) { didTouchArrivalConfirmButton(sender); });
    ORVDialogButtons::onTouch(m_travelNowButton, this,
                              [this](QObject* sender) { didTouchTravelNowButton(sender); });
    // The travel-now button on the later page shares the first page's handler and outcome.
    ORVDialogButtons::onTouch(m_travelNowButtonOnTravelLaterView, this,
                              [this](QObject* sender) { didTouchTravelNowButton(sender); });
    ORVDialogButtons::onTouch(m_travelInFifteenMinutesButton, this,
                              [this](QObject* sender) { didTouchTravelInFifteenMinutesButton(sender); });
    ORVDialogButtons::onTouch(m_travelInThirtyMinutesButton, this,
                              [this](QObject* sender) { didTouchTravelInThirtyMinutesButton(sender); });
    if (m_cancelView) {
        // A tap anywhere on the cancel area, not just on the close label, cancels the dialog.
        kit::GestureRecognizer::addGestureRecognizer(
            m_cancelView, new kit::TapGestureRecognizer(
                              this, [this](kit::GestureRecognizer&) { didTouchCancelView(m_cancelView); }));
    }

    // Frames are placed before the first page is chosen, because changeToSecondLayoutAnimated
    // scrolls to pageWidth and needs the pages laid out. The dialog opens on that page without
    // animation.
    layoutPages();
    if (m_startWithArrivalTime) {
        changeToSecondLayoutAnimated(false);
    } else {
        changeToFirstLayoutAnimated(false);
    }
}

// Fills every title from the text table. The quick actions and the close label are upper-cased,
// and both confirm buttons read the same key.
void ORVDateTimePickerViewController::localizeView() {
    if (m_switchToFirstViewButton) {
        m_switchToFirstViewButton->setTitle(text("travel_now_button_title"), kit::Control::Normal);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setTitle(text("travel_later_button_title"), kit::Control::Normal);
    }
    setNormalTitle(m_departureConfirmButton, text("pick_date"));
    setNormalTitle(m_arrivalConfirmButton, text("pick_date"));
    setNormalTitle(m_travelNowButton, text("travel_now").toUpper());
    setNormalTitle(m_travelNowButtonOnTravelLaterView, text("travel_now").toUpper());
    setNormalTitle(m_travelInFifteenMinutesButton, text("travel_in_15_min").toUpper());
    setNormalTitle(m_travelInThirtyMinutesButton, text("travel_in_30_min").toUpper());
    if (m_closeLabel) {
        m_closeLabel->setText(text("close").toUpper());
    }
}

void ORVDateTimePickerViewController::updateDatePickersWithDateAndTimeZone(
    const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    setupDatePicker(m_departureDatePicker, dateAndTimeZone);
    setupDatePicker(m_arrivalDatePicker, dateAndTimeZone);
}

void ORVDateTimePickerViewController::setupDatePicker(
    kit::DatePicker* datePicker, const std::optional<ORVDateAndTimeZone>& dateAndTimeZone) {
    if (!datePicker) {
        return;
    }
    // Read once, so the minimum and the fallback date are the same instant.
    const QDateTime now = kit::Clock::now();
    // The wheels show the brand's wall clock, summer time included, also for a time an answer
    // gave with an offset: that offset is an hour off on the other side of a change of the clocks.
    const QTimeZone zone =
        NSDate_Helper::wallClockZone(dateAndTimeZone ? dateAndTimeZone->timeZone() : QTimeZone());
    // A missing or invalid requested date falls back to now.
    const QDateTime date =
        dateAndTimeZone && dateAndTimeZone->date().isValid() ? dateAndTimeZone->date() : now;
    datePicker->setLocale(QLocale(ORVLocalization::sharedLocalization().currentLocale()));
    datePicker->setTimeZone(zone);
    // The earliest allowed time is the moment the picker was set up, not the moment of confirming.
    datePicker->setMinimumDate(now);
    datePicker->setDate(date);
}

// Zero before the view exists, which collapses the page frames until a later resize lays them out
// again.
qreal ORVDateTimePickerViewController::pageWidth() {
    return view() ? view()->width() : 0;
}

void ORVDateTimePickerViewController::layoutPages() {
    if (!m_scrollView) {
        return;
    }
    // With a view 375 wide: departure at x 12 with width 351, arrival at x 387 with width 351,
    // content 750 wide, and offset 375 when the second page is shown.
    const qreal width = pageWidth();
    const qreal height = m_scrollView->height();
    if (m_departureView) {
        m_scrollView->setSubviewFrame(m_departureView,
                                      QRectF(kPanelMargin, 0, width - 2 * kPanelMargin, height));
    }
    if (m_arrivalView) {
        m_scrollView->setSubviewFrame(m_arrivalView,
                                      QRectF(width + kPanelMargin, 0, width - 2 * kPanelMargin, height));
    }
    // Content height follows the root view when there is one, otherwise the scroll view's own
    // height.
    m_scrollView->setContentSize(QSizeF(2 * width, view() ? view()->height() : height));
    // Restores the page named by m_secondPageShown, so a resize never leaves the view between
    // pages.
    m_scrollView->setContentOffset(QPointF(m_secondPageShown ? width : 0, 0));
}

bool ORVDateTimePickerViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the two watched objects trigger a relayout. Every event still goes on to the
    // base filter, and its answer is returned.
    if (event->type() == QEvent::Resize && (watched == m_scrollView || watched == view())) {
        layoutPages();
    }
    return ORVModalViewController::eventFilter(watched, event);
}

void ORVDateTimePickerViewController::switchToFirstLayoutTouched(QObject*) {
    changeToFirstLayoutAnimated(true);
}

void ORVDateTimePickerViewController::switchToSecondLayoutTouched(QObject*) {
    changeToSecondLayoutAnimated(true);
}

void ORVDateTimePickerViewController::changeToFirstLayoutAnimated(bool animated) {
    // The flag is set before scrolling, so a resize during the animation lays out toward the new
    // page.
    m_secondPageShown = false;
    if (m_scrollView) {
        m_scrollView->setContentOffset(QPointF(0, 0), animated);
    }
    setFirstButtonSelected();
}

void ORVDateTimePickerViewController::changeToSecondLayoutAnimated(bool animated) {
    m_secondPageShown = true;
    if (m_scrollView) {
        // Scrolls one full page width, which matches the arrival panel's frame in layoutPages.
        m_scrollView->setContentOffset(QPointF(pageWidth(), 0), animated);
    }
    setSecondButtonSelected();
}

// Keeps the two tabs mutually exclusive.
void ORVDateTimePickerViewController::setFirstButtonSelected() {
    if (m_switchToFirstViewButton) {
        m_switchToFirstViewButton->setSelected(true);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setSelected(false);
    }
}

void ORVDateTimePickerViewController::setSecondButtonSelected() {
    if (m_switchToFirstViewButton) {
        m_switchToFirstViewButton->setSelected(false);
    }
    if (m_switchToSecondViewButton) {
        m_switchToSecondViewButton->setSelected(true);
    }
}

void ORVDateTimePickerViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    // After a paging swipe the offset rests on a page boundary. An offset of 0 selects the first
    // tab, and any offset of at least one page width (375 of 375) selects the second. The flag is
    // updated too, so later relayouts keep this page.
    m_secondPageShown = scrollView.contentOffset().x() >= pageWidth();
    if (m_secondPageShown) {
        setSecondButtonSelected();
    } else {
        setFirstButtonSelected();
    }
}

void ORVDateTimePickerViewController::didTouchDepartureConfirmButton(QObject*) {
    if (m_departureDatePicker) {
        // Reports the departure picker's value as a departure time; a missing picker makes the
        // touch do nothing.
        dismissAndTellDelegateTheNewDate(m_departureDatePicker->date(), false);
    }
}

void ORVDateTimePickerViewController::didTouchArrivalConfirmButton(QObject*) {
    if (m_arrivalDatePicker) {
        // Reports the arrival picker's value, flagged as an arrival time.
        dismissAndTellDelegateTheNewDate(m_arrivalDatePicker->date(), true);
    }
}

void ORVDateTimePickerViewController::didTouchTravelInFifteenMinutesButton(QObject*) {
    // Now plus 900 seconds, always as a departure time, taken from the clock at the moment of the
    // touch rather than from a picker.
    dismissAndTellDelegateTheNewDate(kit::Clock::now().addSecs(kFifteenMinutesSeconds), false);
}

void ORVDateTimePickerViewController::didTouchTravelInThirtyMinutesButton(QObject*) {
    dismissAndTellDelegateTheNewDate(kit::Clock::now().addSecs(kThirtyMinutesSeconds), false);
}

void ORVDateTimePickerViewController::didTouchTravelNowButton(QObject*) {
    // Returns early on a second touch while the dialog is dismissing.
    if (m_finished) {
        return;
    }
    m_finished = true;
    // An expired delegate is skipped, but the dialog still dismisses.
    if (auto delegate = m_delegate.lock()) {
        delegate->datepickerDidPickTravelNow();
    }
    dismissViewController(true);
}

void ORVDateTimePickerViewController::didTouchCancelView(QObject*) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    // Cancelling follows the same once-only order: flag, delegate, then dismissal.
    if (auto delegate = m_delegate.lock()) {
        delegate->datePickerDidCancel();
    }
    dismissViewController(true);
}

// Shared end for every timed outcome. m_finished is set first, so a touch that arrives during the
// delegate call or the dismissal returns early; then the delegate is told, then the dialog
// dismisses.
void ORVDateTimePickerViewController::dismissAndTellDelegateTheNewDate(const QDateTime& date,
                                                                       bool isArrivalTime) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (auto delegate = m_delegate.lock()) {
        delegate->datePickerDidPickTravelLaterDateTime(date, isArrivalTime);
    }
    dismissViewController(true);
}
