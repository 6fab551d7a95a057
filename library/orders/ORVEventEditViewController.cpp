/*
 * Adds a booked trip to the device calendar. newCalendarEventForOrder copies the order's values
 * and alert texts on the calling thread, then asks the calendar store for access. Its callback may
 * run on another thread: with access, createEventWithEventStore builds the event and posts the
 * editor's presentation to the main event loop; without access, an alert is posted there instead.
 * The presenter is held only weakly, so a screen that has gone gets nothing. The editor acts as
 * its own delegate and, once the passenger finishes, either saves the event through the same store
 * or closes, sending analytics either way.
 */
#include "orders/ORVEventEditViewController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "booking/DbOrder.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/services/calendar/Event.h"
#include "kit/services/calendar/EventStore.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaObject>

namespace {

// These are the analytics screen name, actions and labels sent when the editor opens and closes.
const QString kScreenName = QStringLiteral("Kalender");
const QString kOpen = QStringLiteral("open");
const QString kClose = QStringLiteral("close");
const QString kCancelLabel = QStringLiteral("Avbryt");
const QString kSaveLabel = QStringLiteral("Spara");

using ORVTexts::text;

// The application's display name comes from the main bundle. It is used in the entry title and in
// the access alert.
QString appName() {
    return kit::Bundle::mainBundle().localizedString(QStringLiteral("AppName"));
}

/// Runs `work` on the main thread's event loop, whatever thread calls.
void onMainQueue(std::function<void()> work) {
    // The work is queued to the application object, so it runs on the main thread's event loop
    // after the current event, even when the caller is already on that thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

// These are the editor's own captions and buttons, taken from the application's texts rather than
// the platform's.
kit::EventEditViewController::Texts editorTexts() {
    kit::EventEditViewController::Texts texts;
    texts.title = text(QStringLiteral("calendar_event_new"));
    texts.titlePlaceholder = text(QStringLiteral("calendar_event_title"));
    texts.locationPlaceholder = text(QStringLiteral("calendar_event_location"));
    texts.starts = text(QStringLiteral("calendar_event_starts"));
    texts.ends = text(QStringLiteral("calendar_event_ends"));
    texts.noEnd = text(QStringLiteral("calendar_event_no_end"));
    texts.cancel = text(QStringLiteral("cancel"));
    texts.add = text(QStringLiteral("calendar_event_add"));
    return texts;
}

/// The passenger's language written the way of the brand's country, as the rest of the
/// application writes dates and times (24-hour times): English in a Swedish brand is English as
/// written in Sweden.
QLocale editorLocale() {
    // Only the language is taken from the passenger's locale. The territory is taken from the
    // app's time zone, for example the passenger's English paired with the brand's country.
    const QLocale language(ORVLocalization::sharedLocalization().currentLocale());
    return QLocale(language.language(), ORVAppUtil::timeZoneForApp().territory());
}

void showAccessAlert(const QString& title, const QString& message, const QString& ok) {
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(title, message, ok);
}

} // namespace

ORVEventEditViewController::ORVEventEditViewController() {
    // Texts, locale and zone are set here, so every editor made with makeShared is set up before
    // an event is given to it.
    setTexts(editorTexts());
    setLocale(editorLocale());
    // The times the application shows everywhere else, on a phone set to any zone.
    setTimeZone(ORVAppUtil::timeZoneForApp());
}

ORVCalendarEntryValues ORVEventEditViewController::calendarEntryValuesForOrder(const DbOrder& order) {
    ORVCalendarEntryValues values;
    // The title is the localized "taxi booked with" text, a space and the app name.
    values.title = text(QStringLiteral("taxi_booked_with")) + QLatin1Char(' ') + appName();
    values.start = order.pickupTime();
    // An order without an arrival time gives an invalid end; the editor receives it unchanged.
    values.end = order.arrivalTime();
    // Without a pickup address the location stays empty.
    if (const auto from = order.fromAddress()) {
        values.location = DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*from);
    }
    return values;
}

void ORVEventEditViewController::newCalendarEventForOrder(
    const std::shared_ptr<DbOrder>& order, const std::shared_ptr<kit::ViewController>& viewController) {
    // A null order does nothing: no access request and no alert.
    if (!order) {
        return;
    }
    // The stored order belongs to the main thread: everything the entry needs is read here, as
    // are the texts of the alert, before the calendar service answers on its own thread.
    const ORVCalendarEntryValues values = calendarEntryValuesForOrder(*order);
    const QString alertTitle = text(QStringLiteral("enable_calendar_header"));
    const QString alertMessage = NSString_OrvantaLibrary::stringByFillingPlaceholder(
        text(QStringLiteral("enable_calendar_body")), appName());
    const QString ok = text(ORVTextKeys::Ok);
    // Only a weak QPointer to the presenter is kept. If the presenter is destroyed before the
    // answer comes, nothing is shown.
    const QPointer<kit::ViewController> presenter(viewController.get());

    // The store is captured by the callback, and later by the editor, which keeps it alive until
    // the event is saved.
    auto store = std::make_shared<kit::EventStore>();
    store->requestAccessToEntityType(
        kit::EventStore::EntityType::Event,
        [store, values, presenter, alertTitle, alertMessage, ok](bool granted, std::optional<kit::Error>) {
            if (granted) {
                createEventWithEventStore(store, values, presenter);
            } else {
                onMainQueue(
                    [alertTitle, alertMessage, ok] { showAccessAlert(alertTitle, alertMessage, ok); });
            }
        });
}

void ORVEventEditViewController::createEventWithEventStore(
    const std::shared_ptr<kit::EventStore>& store, const ORVCalendarEntryValues& values,
    const QPointer<kit::ViewController>& viewController) {
    // The event is built on whatever thread calls and is copied into the queued work.
    kit::Event event;
    event.setTitle(values.title);
    event.setStartDate(values.start);
    event.setEndDate(values.end);
    event.setLocation(values.location);
    onMainQueue([store, event, viewController] {
        // This is checked on the main thread, when the presenter is about to be used.
        if (!viewController) {
            return;
        }
        // makeShared gives the editor a shared owner, which shared_from_this needs for setting the
        // editor as its own delegate.
        auto editor = kit::makeShared<ORVEventEditViewController>();
        editor->setEvent(event);
        editor->setEventStore(store);
        editor->setEditViewDelegate(
            std::static_pointer_cast<ORVEventEditViewController>(editor->shared_from_this()));
        viewController->presentViewController(editor, true);
    });
}

void ORVEventEditViewController::viewDidLoad() {
    kit::EventEditViewController::viewDidLoad();
    // The base sets up its bar first; the red tint is applied over it.
    navigationBar().setBarTintColor(Qt::red);
    // The bar's shared title colour is meant for light bars; on red it would not read.
    navigationBar().setTitleColor(Qt::white);
}

void ORVEventEditViewController::viewDidAppear(bool animated) {
    kit::EventEditViewController::viewDidAppear(animated);
    // Both the screen name and an "open" event are sent each time the editor appears, not only the
    // first time.
    ORVGoogleAnalyticsHelper::sendScreenName(kScreenName, false);
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kScreenName, kOpen, QString(), std::nullopt);
}

void ORVEventEditViewController::eventEditViewControllerDidCompleteWithAction(
    kit::EventEditViewController&, kit::EventEditViewAction action) {
    // A save reports its own analytics and dismisses by itself, so this branch returns without the
    // cancel event.
    if (action == kit::EventEditViewAction::Saved) {
        save();
        return;
    }
    // Every action other than Saved is counted as a cancel with the label "Avbryt", and nothing is
    // stored.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kScreenName, kClose, kCancelLabel, std::nullopt);
    dismissViewController(true);
}

void ORVEventEditViewController::save() {
    kit::Event edited = event();
    const auto store = eventStore();
    // A missing store and a failed save are treated the same way: a warning is logged and the
    // editor stays open with the passenger's edits.
    if (!store || !store->saveEvent(edited, kit::EventStore::Span::ThisEvent)) {
        qWarning("failed to save");
        return;
    }
    // The alert, the analytics and the dismissal happen only after the store has accepted the
    // event.
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        text(QStringLiteral("saved")), text(QStringLiteral("calendar_saved")), text(ORVTextKeys::Ok));
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kScreenName, kClose, kSaveLabel, std::nullopt);
    dismissViewController(true);
}
