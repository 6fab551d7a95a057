#pragma once

#include "kit/services/calendar/EventEditViewController.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <memory>

class DbOrder;

namespace kit {
class EventStore;
}

/// What the calendar entry of an order is made of, read from the stored order on the main
/// thread so that the entry can be composed anywhere.
struct ORVCalendarEntryValues {
    QString title;
    QDateTime start;
    /// Invalid when the order has no arrival time.
    QDateTime end;
    QString location;
};

/// The calendar entry of a booked trip: asks for access to the calendar, composes the event
/// from the order and shows the calendar's event editor with it (or, without access, an alert
/// that says how to allow it). The editor is its own delegate: adding saves the event in the
/// store and says so; cancelling saves nothing.
class ORVEventEditViewController : public kit::EventEditViewController, public kit::EventEditViewDelegate {
    Q_OBJECT
public:
    ORVEventEditViewController();

    /// Reads the order's values here (main thread), then asks for access; the answer arrives on
    /// the calendar service's thread and the editor or the alert is shown on the main thread, by
    /// `viewController` while it lives.
    static void newCalendarEventForOrder(const std::shared_ptr<DbOrder>& order,
                                         const std::shared_ptr<kit::ViewController>& viewController);
    /// Composes the event from `values` in `store` (on any thread) and presents the editor on the
    /// main thread.
    static void createEventWithEventStore(const std::shared_ptr<kit::EventStore>& store,
                                          const ORVCalendarEntryValues& values,
                                          const QPointer<kit::ViewController>& viewController);
    /// The entry's title, start, end and location of `order`.
    static ORVCalendarEntryValues calendarEntryValuesForOrder(const DbOrder& order);

    void eventEditViewControllerDidCompleteWithAction(kit::EventEditViewController& controller,
                                                      kit::EventEditViewAction action) override;
    /// Saves the event for this occurrence and closes the editor; a failed save leaves it open.
    void save();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};
