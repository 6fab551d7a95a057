/*
 * Tests EventStore's access requests and saves against CalendarService's shared, settable state.
 * The fixture fixes the clock, swaps the application's URL opener for one that records each URL
 * and returns openerTakes, and builds an event with title, location and start. A successful save
 * writes an .ics file named by a new UUID into the calendar folder and offers it through the
 * opener. A failed save leaves the event's identifier empty, writes no file and opens nothing.
 * Access answers arrive on another thread, so ask() waits for them with waitFor.
 */
#include "kit/foundation/Clock.h"
#include "kit/services/calendar/CalendarService.h"
#include "kit/services/calendar/Event.h"
#include "kit/services/calendar/EventStore.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>

using kit::CalendarService;
using kit::EventStore;
using Status = kit::CalendarService::AuthorizationStatus;

namespace {

class EventStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // With a fixed now, anything the store derives from the current time is the same on every
        // run.
        kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
        kit::Application::sharedApplication().setURLOpener([this](const QUrl& url) {
            opened << url;
            // The opener's result is openerTakes, so a test chooses whether the URL counts as
            // taken.
            return openerTakes;
        });
        event.setTitle("Taxi booked with Brisvane");
        event.setLocation("Storgatan 12, Stockholm");
        event.setStartDate(QDateTime(QDate(2026, 3, 10), QTime(13, 0), QTimeZone::utc()));
    }

    struct Answer {
        bool granted = false;
        bool onMainThread = true;
    };

    /// Asks for access and waits for the answer.
    Answer ask() {
        // Both are shared_ptrs captured by value so the callback can still write them if it runs
        // after ask() returns; done is atomic because the callback runs on another thread while
        // waitFor reads it.
        auto answer = std::make_shared<Answer>();
        auto done = std::make_shared<std::atomic_bool>(false);
        QThread* mainThread = QCoreApplication::instance()->thread();
        store.requestAccessToEntityType(EventStore::EntityType::Event,
                                        [answer, done, mainThread](bool granted, std::optional<kit::Error>) {
                                            answer->granted = granted;
                                            // Compared with the application object's thread, so
                                            // the test can require the answer to come from
                                            // elsewhere.
                                            answer->onMainThread = QThread::currentThread() == mainThread;
                                            done->store(true);
                                        });
        // EXPECT because ask returns a value; on timeout the default Answer, not granted and on
        // the main thread, is returned and fails the caller's checks.
        EXPECT_TRUE(testsupport::waitFor([done] { return done->load(); }));
        return *answer;
    }

    QStringList savedFiles() const { return QDir(EventStore::calendarFolder()).entryList(QDir::Files); }

    EventStore store;
    kit::Event event;
    QList<QUrl> opened;
    bool openerTakes = true;
};

} // namespace

TEST_F(EventStoreTest, AccessIsAskedOnceAndAnsweredOnAWorkerThread) {
    struct Case {
        const char* name;
        Status before;
        bool promptAnswer;
        bool granted;
        Status after;
    };
    // Each case sets the status and the prompt answer, asks, then checks the grant and the status
    // after. The prompt answer only counts when undetermined: Denied stays denied despite a yes,
    // and Authorized stays granted despite a no.
    const Case cases[] = {
        {"first time, allowed", Status::NotDetermined, true, true, Status::Authorized},
        {"first time, refused", Status::NotDetermined, false, false, Status::Denied},
        {"refused earlier: not asked again", Status::Denied, true, false, Status::Denied},
        {"restricted", Status::Restricted, true, false, Status::Restricted},
        {"allowed earlier", Status::Authorized, false, true, Status::Authorized},
    };
    for (const Case& c : cases) {
        CalendarService::shared().setStatus(c.before);
        CalendarService::shared().setPromptAnswer(c.promptAnswer);
        const Answer answer = ask();
        EXPECT_EQ(answer.granted, c.granted) << c.name;
        EXPECT_FALSE(answer.onMainThread) << c.name;
        EXPECT_EQ(EventStore::authorizationStatusForEntityType(EventStore::EntityType::Event), c.after)
            << c.name;
    }
}

TEST_F(EventStoreTest, ASavedEventIsWrittenUnderARandomNameAndHandedToTheCalendar) {
    CalendarService::shared().setStatus(Status::Authorized);
    kit::Error error;
    // The error is filled through the pointer, and its description is printed on failure.
    ASSERT_TRUE(store.saveEvent(event, EventStore::Span::ThisEvent, &error))
        << error.localizedDescription().toStdString();

    const QStringList files = savedFiles();
    ASSERT_EQ(files.size(), 1);
    // saveEvent writes a new identifier into the passed event; it must parse as a UUID and name
    // the file as uid plus ".ics".
    const QString uid = event.eventIdentifier();
    EXPECT_FALSE(QUuid::fromString(uid).isNull());
    EXPECT_EQ(files.first(), uid + ".ics");
    EXPECT_TRUE(EventStore::calendarFolder().startsWith(QDir(testsupport::dataRoot()).filePath("Documents")));
    const QString path = QDir(EventStore::calendarFolder()).filePath(files.first());
    // The saved file is offered exactly once, as a local-file URL.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // iCalendar text uses CRLF line ends and escapes the location's comma with a backslash; the
    // start is written in UTC with a Z suffix.
    EXPECT_TRUE(contents.contains(QByteArray("\r\nUID:" + uid.toUtf8() + "\r\n")));
    EXPECT_TRUE(contents.contains("\r\nLOCATION:Storgatan 12\\, Stockholm\r\n"));
    EXPECT_TRUE(contents.contains("\r\nDTSTART:20260310T130000Z\r\n"));
    // Neither group nor others may read the file.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Saving a copy of an already-saved event gives it a new identifier and a second file instead
    // of overwriting the first.
    kit::Event again = event;
    ASSERT_TRUE(store.saveEvent(again, EventStore::Span::ThisEvent));
    EXPECT_NE(again.eventIdentifier(), uid);
    EXPECT_EQ(savedFiles().size(), 2);
}

TEST_F(EventStoreTest, AFailedSaveLeavesNoFileAndSaysWhy) {
    const kit::Error diskFull{"NSCocoaErrorDomain", 640, {}};
    struct Case {
        const char* name;
        Status status;
        std::function<void(kit::Event&)> change;
        std::optional<kit::Error> storeFailure;
        QString domain;
        qint64 code;
    };
    // The cases fail at different stages: access, a missing start, an end one minute before the
    // start, and the calendar service's own save, whose error domain and code must pass through
    // unchanged.
    const Case cases[] = {
        {"no access", Status::Denied, {}, {}, EventStore::ErrorDomain, EventStore::AccessDenied},
        {"no start",
         Status::Authorized,
         [](kit::Event& e) { e.setStartDate({}); },
         {},
         EventStore::ErrorDomain,
         EventStore::NoStartDate},
        {"end before start",
         Status::Authorized,
         [](kit::Event& e) { e.setEndDate(e.startDate().addSecs(-60)); },
         {},
         EventStore::ErrorDomain,
         EventStore::EndBeforeStart},
        {"a failing store", Status::Authorized, {}, diskFull, diskFull.domain, diskFull.code},
    };
    for (const Case& c : cases) {
        opened.clear();
        CalendarService::shared().setStatus(c.status);
        // Set on every case, so an empty failure clears the one a previous case set.
        CalendarService::shared().setSaveFailure(c.storeFailure);
        kit::Event changed = event;
        if (c.change) {
            c.change(changed);
        }
        kit::Error error;
        EXPECT_FALSE(store.saveEvent(changed, EventStore::Span::ThisEvent, &error)) << c.name;
        EXPECT_EQ(error.domain, c.domain) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
        // Whatever the stage, a failed save leaves the identifier empty, opens nothing and leaves
        // the folder empty.
        EXPECT_TRUE(changed.eventIdentifier().isEmpty()) << c.name;
        EXPECT_TRUE(opened.isEmpty()) << c.name;
        EXPECT_TRUE(savedFiles().isEmpty()) << c.name;
    }
}

TEST_F(EventStoreTest, AnEventNoDesktopCalendarTakesStaysSaved) {
    CalendarService::shared().setStatus(Status::Authorized);
    // The opener refuses the file, yet the save still succeeds and the file stays in the folder.
    openerTakes = false;
    ASSERT_TRUE(store.saveEvent(event, EventStore::Span::ThisEvent));
    EXPECT_FALSE(event.eventIdentifier().isEmpty());
    EXPECT_EQ(savedFiles(), QStringList{event.eventIdentifier() + ".ics"});
    EXPECT_EQ(opened.size(), 1) << "offered all the same";
}
