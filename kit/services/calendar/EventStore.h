#pragma once

#include "kit/foundation/Error.h"
#include "kit/services/calendar/CalendarService.h"

#include <QString>
#include <functional>
#include <optional>

namespace kit {

class Event;

/// The application's calendar. Access is asked once and kept by `CalendarService`. A saved event
/// is written as an iCalendar file under the documents folder (`Calendar/<identifier>.ics`,
/// named by a random identifier, replaced atomically), which is the saved event, and offered to
/// the desktop's calendar through `Application::openURL` as a file address; a desktop with no
/// calendar that takes it leaves the event saved here.
class EventStore {
public:
    enum class EntityType { Event };
    enum class Span { ThisEvent, FutureEvents };

    /// The error domain of the store's own failures.
    static inline const QString ErrorDomain = QStringLiteral("EventStoreErrorDomain");
    enum ErrorCode { AccessDenied = 1, NoStartDate = 2, EndBeforeStart = 3, NotWritten = 4 };

    using AccessCompletion = std::function<void(bool granted, std::optional<Error> error)>;

    static CalendarService::AuthorizationStatus authorizationStatusForEntityType(EntityType type);

    /// Asks for access to events. The question is asked (and answered by the passenger) only while
    /// the status is not determined. `completion` runs once on a worker thread, as the calendar
    /// service answers: it must move anything that touches screens or stored objects to the main
    /// thread itself. Call from the main thread.
    void requestAccessToEntityType(EntityType type, AccessCompletion completion);

    /// Writes `event` and offers it to the desktop's calendar; on success the event gets its
    /// identifier. False, with `error` set, when access is not granted, the event has no start
    /// or ends before it starts, or the file cannot be written. Main thread only.
    bool saveEvent(Event& event, Span span, Error* error = nullptr);

    /// The folder the events are written to.
    static QString calendarFolder();
};

} // namespace kit
