/*
 * Saves calendar events as iCalendar files in a folder under the documents directory, with access
 * decided by the shared calendar service. `requestAccessToEntityType` turns a not-yet-determined
 * status into Authorized or Denied from the service's prompt answer. `saveEvent` checks, in order,
 * that status, the event's dates and any failure the service holds, then writes the file, opens it
 * as a local file address and gives its random identifier to the event.
 */
#include "kit/services/calendar/EventStore.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/services/calendar/Event.h"
#include "kit/services/calendar/ICalendarWriter.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QDir>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>
#include <utility>

namespace kit {

namespace {

// Fills `error` only when the caller passed one, and always returns false, so a check can end with
// `return fail(...)`.
bool fail(Error* error, EventStore::ErrorCode code, const QString& description) {
    if (error) {
        *error = Error{EventStore::ErrorDomain, code, {{Error::LocalizedDescriptionKey, description}}};
    }
    return false;
}

} // namespace

CalendarService::AuthorizationStatus EventStore::authorizationStatusForEntityType(EntityType) {
    return CalendarService::shared().status();
}

void EventStore::requestAccessToEntityType(EntityType, AccessCompletion completion) {
    CalendarService& service = CalendarService::shared();
    if (service.status() == CalendarService::AuthorizationStatus::NotDetermined) {
        service.setStatus(service.promptAnswer() ? CalendarService::AuthorizationStatus::Authorized
                                                 : CalendarService::AuthorizationStatus::Denied);
    }
    const bool granted = service.status() == CalendarService::AuthorizationStatus::Authorized;
    // The completion runs on a pool thread with the status decided above and never carries an
    // error.
    QThreadPool::globalInstance()->start([completion = std::move(completion), granted] {
        if (completion) {
            completion(granted, std::nullopt);
        }
    });
}

QString EventStore::calendarFolder() {
    return QDir(Paths::documentsDirectory()).filePath(QStringLiteral("Calendar"));
}

bool EventStore::saveEvent(Event& event, Span, Error* error) {
    const CalendarService& service = CalendarService::shared();
    if (service.status() != CalendarService::AuthorizationStatus::Authorized) {
        return fail(error, AccessDenied, QStringLiteral("The calendar may not be used."));
    }
    if (!event.startDate().isValid()) {
        return fail(error, NoStartDate, QStringLiteral("The event has no start."));
    }
    if (event.hasEndDate() && event.endDate() < event.startDate()) {
        return fail(error, EndBeforeStart, QStringLiteral("The event ends before it starts."));
    }
    // A failure the service holds is copied out as it is, before any file is touched.
    if (const auto failure = service.saveFailure()) {
        if (error) {
            *error = *failure;
        }
        return false;
    }
    // Each call makes a fresh identifier, so saving the same event twice writes two files.
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString folder = calendarFolder();
    const QString path = QDir(folder).filePath(uid + QStringLiteral(".ics"));
    if (!PrivateFiles::ensureFolder(folder) ||
        !PrivateFiles::write(path, ICalendarWriter::calendarObject(event, uid, Clock::now()))) {
        return fail(error, NotWritten, QStringLiteral("The event could not be written."));
    }
    // Offered, not handed over: a desktop without a calendar of its own keeps the event here.
    Application::sharedApplication().openURL(QUrl::fromLocalFile(path));
    // The identifier is set only after the file is written, so a failed save leaves the event
    // unchanged.
    event.setEventIdentifier(uid);
    return true;
}

} // namespace kit
