/*
 * Tests adding an order to the calendar from the order screen. The calendar button asks the
 * calendar service for access; once access is granted, it presents an event editor filled from the
 * order. The editor's add button writes an iCalendar file into the event store's folder, hands
 * that file's URL to the application's URL opener, and shows a saved alert. The fixture records
 * every opened URL and lets a test decide whether the desktop accepts it. It also captures console
 * messages, so that save failures can be checked. The tests cover granted and refused access, time
 * formats, adding, cancelling, a failing store, line breaks in the address, and a missing app
 * name.
 */
#include "orders/screen/OrderScreenFixture.h"
#include "support/Glass.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "orders/ORVEventEditViewController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/foundation/Bundle.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/calendar/CalendarService.h"
#include "kit/services/calendar/EventEditForm.h"
#include "kit/services/calendar/EventStore.h"
#include "kit/services/calendar/ICalendarWriter.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace orderscreentest;
using kit::CalendarService;
using Status = kit::CalendarService::AuthorizationStatus;

namespace {

/// The texts that went to the console while the handler was installed.
QStringList consoleLines;

void captureConsole(QtMsgType, const QMessageLogContext&, const QString& message) {
    // Appends every message whatever its type. The list is global because a Qt message handler is
    // a plain function pointer and cannot capture the fixture.
    consoleLines << message;
}

/// An order picked up 30 minutes from now at Storgatan 12 in Stockholm.
QJsonObject stockholmOrder(qint64 id, const QString& streetName = "Storgatan") {
    // The From address is replaced with a street address. The streetName parameter lets a test put
    // arbitrary text into the calendar location.
    QJsonObject order = orderJson(id, "pending");
    order.insert("From", QJsonObject{{"Id", 201},
                                     {"StreetName", streetName},
                                     {"StreetNumber", 12},
                                     {"City", "Stockholm"},
                                     {"Type", "street"}});
    return order;
}

class OrderCalendarTest : public OrderScreenTest {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        kit::Application::sharedApplication().setURLOpener([this](const QUrl& url) {
            opened << url;
            // Returning desktopHasCalendar lets a test make the desktop report that it cannot open
            // the written calendar file.
            return desktopHasCalendar;
        });
        // The previous handler is kept so TearDown can restore it. The lines are cleared after
        // installing, so earlier output does not count.
        previousHandler = qInstallMessageHandler(captureConsole);
        consoleLines.clear();
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        OrderScreenTest::TearDown();
    }

    /// Opens the order screen for `json` and touches its calendar button.
    void addToCalendar(const QJsonObject& json) {
        // The stored order is kept in the fixture so tests can compare the editor's values with
        // it.
        order = store(json);
        open(order);
        QTest::mouseClick(screen->addToCalendarButton(), Qt::LeftButton);
    }

    /// Waits for the editor to be presented over the order screen and to finish appearing.
    std::shared_ptr<ORVEventEditViewController> waitForEditor() {
        std::shared_ptr<ORVEventEditViewController> editor;
        // Polls until the editor is presented. The one-second advance then lets its appearance
        // finish. If the wait times out, the EXPECT fails and null is returned, which the callers'
        // ASSERT_TRUE catches.
        EXPECT_TRUE(testsupport::waitFor([&] {
            editor = std::dynamic_pointer_cast<ORVEventEditViewController>(screen->presentedViewController());
            return editor != nullptr;
        }));
        testsupport::advance(1);
        return editor;
    }

    bool editorShown() const {
        return std::dynamic_pointer_cast<ORVEventEditViewController>(screen->presentedViewController()) !=
               nullptr;
    }

    static QStringList calendarFiles() {
        // Only the number of files and their contents are checked, never their names.
        return QDir(kit::EventStore::calendarFolder()).entryList(QDir::Files);
    }

    static QString title() {
        // The title is a localized prefix, a space and the app name. When the app name is empty,
        // the title therefore ends in a space.
        return text("taxi_booked_with") + " " + kit::Bundle::mainBundle().localizedString("AppName");
    }

    QtMessageHandler previousHandler = nullptr;
    std::shared_ptr<DbOrder> order;
    QList<QUrl> opened;
    bool desktopHasCalendar = true;
};

} // namespace

TEST_F(OrderCalendarTest, AllowedAccessOpensTheEditorFilledFromTheOrder) {
    ASSERT_FALSE(kit::Bundle::mainBundle().localizedString("AppName").isEmpty());
    struct Case {
        const char* name;
        QString arrival; // none when empty
    };
    const Case cases[] = {{"no arrival: no end", {}}, {"an arrival: the end", "2026-03-10T13:05:00+01:00"}};
    qint64 id = 9100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A DestinationTime of 13:05 at +01:00 must become an end of 12:05 UTC. Without one, the
        // event has no end date. The location is built from street, number and city.
        QJsonObject json = stockholmOrder(++id);
        if (!c.arrival.isEmpty()) {
            json.insert("DestinationTime", c.arrival);
        }
        addToCalendar(json);
        const auto editor = waitForEditor();
        ASSERT_TRUE(editor);
        const kit::Event event = editor->event();
        EXPECT_EQ(event.title(), title());
        EXPECT_EQ(event.startDate(), order->pickupTime());
        EXPECT_EQ(event.hasEndDate(), !c.arrival.isEmpty());
        if (!c.arrival.isEmpty()) {
            EXPECT_EQ(event.endDate(), QDateTime(QDate(2026, 3, 10), QTime(12, 5), QTimeZone::utc()));
        }
        EXPECT_EQ(event.location(),
                  DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*order->fromAddress()));
        EXPECT_EQ(event.location(), "Storgatan 12, Stockholm");
        EXPECT_EQ(editor->form().titleField()->text(), title());
        EXPECT_EQ(editor->navigationBar().barTintColor(), QColor(Qt::red));
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).last(), "Kalender");
        EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventAction).last(), "open");
        EXPECT_EQ(CalendarService::shared().status(), Status::Authorized);
        editor->cancel();
        settle();
    }
}

TEST_F(OrderCalendarTest, TheEditorWritesDatesAndTimesAsTheRestOfTheApplicationIn24Hours) {
    // The English locale is chosen so the check confirms that the labels still avoid AM/PM times
    // and slash-separated dates.
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    QJsonObject json = stockholmOrder(9200);
    json.insert("DestinationTime", "2026-03-10T13:05:00+01:00");
    addToCalendar(json);
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    for (const kit::Label* value : {editor->form().startValueLabel(), editor->form().endValueLabel()}) {
        SCOPED_TRACE(value->text().toStdString());
        EXPECT_FALSE(value->text().contains(QLatin1String("AM")) ||
                     value->text().contains(QLatin1String("PM")))
            << "no 12-hour times beside the 24-hour times of the order screen";
        EXPECT_FALSE(value->text().contains(QLatin1Char('/'))) << "no month-first dates";
    }
    // The brand's wall clock, as the order screen shows it, whatever zone the phone is set to.
    EXPECT_TRUE(editor->form().startValueLabel()->text().contains(QLatin1String("13:30")))
        << editor->form().startValueLabel()->text().toStdString();
    EXPECT_TRUE(editor->form().endValueLabel()->text().contains(QLatin1String("13:05")))
        << editor->form().endValueLabel()->text().toStdString();
    editor->cancel();
    settle();
}

TEST_F(OrderCalendarTest, RefusedAccessExplainsHowToAllowIt) {
    // With the prompt answered no, the alert fills the app name into the body's placeholder. No
    // editor opens and no file is written.
    CalendarService::shared().setPromptAnswer(false);
    addToCalendar(stockholmOrder(9201));
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::anyVisible(); }));
    const auto alert = kit::AlertView::visibleAlert();
    EXPECT_EQ(alert->title(), text("enable_calendar_header"));
    const QString message = alert->message();
    EXPECT_EQ(message,
              NSString_OrvantaLibrary::stringByFillingPlaceholder(
                  text("enable_calendar_body"), kit::Bundle::mainBundle().localizedString("AppName")));
    EXPECT_TRUE(message.contains(kit::Bundle::mainBundle().localizedString("AppName")));
    EXPECT_FALSE(message.contains("%@"));
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), text("ok"));
    shownAlerts();
    settle();
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(calendarFiles().isEmpty());
}

TEST_F(OrderCalendarTest, AddingSavesTheEntryHandsItOnAndSaysSo) {
    addToCalendar(stockholmOrder(9301));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    QTest::mouseClick(editor->navigationBar().rightButton(), Qt::LeftButton);

    const QStringList files = calendarFiles();
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(kit::EventStore::calendarFolder()).filePath(files.first());
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // Lines end in CRLF, and the comma in the location is escaped as "\,". Without an arrival, no
    // DTEND is written.
    EXPECT_TRUE(contents.contains("\r\nLOCATION:Storgatan 12\\, Stockholm\r\n"));
    EXPECT_TRUE(
        contents.contains(QByteArray("\r\nSUMMARY:" + kit::ICalendarWriter::escapedText(title()).toUtf8())));
    EXPECT_TRUE(contents.contains("\r\nDTSTART:20260310T123000Z\r\n"));
    EXPECT_FALSE(contents.contains("DTEND"));

    ASSERT_TRUE(kit::AlertView::anyVisible());
    EXPECT_EQ(kit::AlertView::visibleAlert()->title(), text("saved"));
    EXPECT_EQ(shownAlerts(), QStringList{text("calendar_saved")});
    EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventLabel).last(), "Spara");
    settle();
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(consoleLines.filter("failed to save").isEmpty());
}

TEST_F(OrderCalendarTest, AddClickedOnADesktopWithoutACalendarSavesSaysSoAndCloses) {
    // The opener reports failure, but the file is still written, the saved alert still shows and
    // the editor still closes.
    desktopHasCalendar = false;
    addToCalendar(stockholmOrder(9311));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(glass::click(*editor->navigationBar().rightButton()));
    settle();
    EXPECT_EQ(calendarFiles().size(), 1);
    ASSERT_TRUE(kit::AlertView::anyVisible());
    EXPECT_EQ(kit::AlertView::visibleAlert()->title(), text("saved"));
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(consoleLines.filter("failed to save").isEmpty());
}

TEST_F(OrderCalendarTest, CancellingSavesNothing) {
    addToCalendar(stockholmOrder(9401));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    // The left button cancels: nothing is written, opened or announced, and only the close action
    // is recorded for analytics.
    QTest::mouseClick(editor->navigationBar().leftButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(calendarFiles().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(kit::AlertView::anyVisible());
    EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventAction).last(), "close");
    EXPECT_EQ(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventLabel).last(), "Avbryt");
}

TEST_F(OrderCalendarTest, AFailingStoreKeepsTheEditorOpen) {
    // While the store fails, adding logs "failed to save" exactly once, shows no alert, keeps the
    // editor open and records no save label. Once the failure is cleared, adding again writes the
    // file right away, without a settle.
    CalendarService::shared().setSaveFailure(kit::Error{"NSCocoaErrorDomain", 640, {}});
    addToCalendar(stockholmOrder(9501));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    editor->add();
    settle();
    EXPECT_EQ(consoleLines.filter("failed to save"), QStringList{"failed to save"});
    EXPECT_FALSE(kit::AlertView::anyVisible());
    EXPECT_TRUE(editorShown());
    EXPECT_TRUE(calendarFiles().isEmpty());
    EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::EventLabel).filter("Spara").isEmpty());

    CalendarService::shared().setSaveFailure(std::nullopt);
    editor->add();
    EXPECT_EQ(calendarFiles().size(), 1) << "a later try saves";
}

TEST_F(OrderCalendarTest, LineBreaksInTheAddressStayInsideTheLocation) {
    // The street holds a CRLF and a bare LF followed by calendar-like text. Each break must be
    // written as an escaped "\n" inside LOCATION, so the file keeps a single END:VEVENT line and
    // gains no BEGIN:VALARM line.
    addToCalendar(stockholmOrder(9601, "Storgatan\r\nEND:VEVENT\nBEGIN:VALARM"));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    editor->add();
    const QStringList files = calendarFiles();
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(kit::EventStore::calendarFolder()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_EQ(contents.count("\r\nEND:VEVENT\r\n"), 1);
    EXPECT_FALSE(contents.contains("\r\nBEGIN:VALARM"));
    EXPECT_TRUE(contents.contains("\r\nLOCATION:Storgatan\\nEND:VEVENT\\nBEGIN:VA")) << contents.constData();
    shownAlerts();
}

TEST_F(OrderCalendarTest, TheOrderIsReadBeforeAccessIsAsked) {
    order = store(stockholmOrder(9701));
    open(order);
    const QDateTime pickup = order->pickupTime();
    // Calls the entry point directly, so the pickup change below happens while the access request
    // is still pending.
    ORVEventEditViewController::newCalendarEventForOrder(order, screen);
    // A change after the question has gone out does not reach the entry being composed.
    order->setPickupTime(pickup.addSecs(3600));
    const auto editor = waitForEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->event().startDate(), pickup);
    editor->cancel();
    settle();
}

TEST_F(OrderCalendarTest, AMissingAppNameLeavesTheTitleWithATrailingSpace) {
    order = store(stockholmOrder(9801));
    // Pointing the main bundle at the data root makes the app name lookup come back empty. The
    // bundle is restored before the assertion, so a failure cannot leave it changed for later
    // tests.
    kit::Bundle::setMainBundleRoot(testsupport::dataRoot());
    const ORVCalendarEntryValues values = ORVEventEditViewController::calendarEntryValuesForOrder(*order);
    kit::Bundle::setMainBundleRoot(":/app");
    EXPECT_EQ(values.title, text("taxi_booked_with") + " ");
}
