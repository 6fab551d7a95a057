/*
 * Drives whole-application tests against a simulated booking service. SetUp fixes the virtual
 * clock, starts the service, points the client at it and resets prices to metered. launch or
 * launchWithATrip then starts the real application delegate and waits until its requests are
 * answered. RequestLog reads the service's request list from where it last stopped, so each look
 * returns only new requests. relaunch tears the views, the delegate and the shared registry down
 * but keeps the data folder and the clock, then starts again.
 */
#include "support/BookingRoad.h"

#include "AppDelegate.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "core/ORVAddress.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimeZone>

namespace testsupport {

namespace {

// Every address built here has the same city and type; only id, street and number vary.
std::shared_ptr<ORVAddress> street(int id, const char* name, int number) {
    return ORVAddress::addressFromJsonDictionary(QJsonObject{
        {"Id", id}, {"StreetName", name}, {"StreetNumber", number}, {"City", "Vallby"}, {"Type", "road"}});
}

} // namespace

bool clientIdle() {
    return waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
}

// m_seen counts requests already returned. For example, with 3 seen and 5 logged, entries 3 and 4
// are returned and m_seen becomes 5. A request repeated within that span appears once.
QSet<QString> RequestLog::sinceLastLook() {
    QSet<QString> seen;
    const auto& requests = m_service.requests();
    for (qsizetype index = m_seen; index < requests.size(); ++index) {
        seen.insert(requests[index].method + QLatin1Char(' ') + requests[index].path);
    }
    m_seen = requests.size();
    return seen;
}

// Sorted so the failure message is the same on every run, whatever order the set holds its strings
// in.
std::string readable(const QSet<QString>& requests) {
    QStringList sorted = requests.values();
    sorted.sort();
    return '{' + sorted.join(QStringLiteral(", ")).toStdString() + '}';
}

void BookingRoad::SetUp() {
    // The service reads the time through this clock, so the service and the client share one
    // virtual time.
    kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
    service.setClock([] { return kit::Clock::now(); });
    // A zero result from listen fails SetUp here, before any client is pointed at the service.
    ASSERT_NE(service.listen(), 0);
    connectToService();
    // Each test starts at metered prices, whatever the configuration document held before.
    useFixedPrices(false);
}

void BookingRoad::addEva(const QString& email, const QString& password) {
    sim::UserAccount eva;
    eva.email = email;
    eva.password = password;
    eva.firstName = QStringLiteral("Eva");
    eva.lastName = QStringLiteral("Lind");
    eva.mobilePhoneNumber = QStringLiteral("+46701234567");
    service.users().addAccount(eva);
}

void BookingRoad::connectToService() {
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    // The push registration fails, so orders ask for no push messages.
    kit::PushService::sharedService().setRegistrationError(QStringLiteral("no push service"));
}

void BookingRoad::useFixedPrices(bool fixed) {
    // The whole document is read, changed in one key and written back, so its other keys are kept.
    QJsonObject configuration = service.clientConfig().document().object();
    configuration.insert("FixedPriceEnabled", fixed);
    service.clientConfig().setDocument(QJsonDocument(configuration));
}

void BookingRoad::launch() {
    ASSERT_NO_FATAL_FAILURE(startApplication());
    // The first look after a launch must include the anonymous passenger's registration.
    const QSet<QString> launched = log.sinceLastLook();
    EXPECT_TRUE(launched.contains("POST user")) << readable(launched);
    EXPECT_TRUE(ORVUserManager::sharedManager().currentUser()->isAnonymous());
    passenger = ORVUserManager::sharedManager().currentUser()->username();
}

void BookingRoad::relaunch(const std::function<void()>& prepare) {
    screen.reset();
    navigation.reset();
    root.reset();
    // The data root and the time are saved first and restored after the registry reset, so the new
    // start sees the same folder and clock.
    const QString data = kit::Paths::dataRoot();
    const QDateTime now = kit::Clock::now();
    kit::Application::sharedApplication().setDelegate(nullptr);
    // Runs the queued events after each teardown step, before the next step starts.
    processEvents();
    kit::SharedRegistry::instance().reset();
    processEvents();
    kit::Paths::setDataRoot(data);
    kit::Scheduler::useVirtualTime();
    kit::Clock::setNow(now);
    connectToService();
    // Runs after the client is reconnected and before the application starts, so anything it sets
    // up is in place for the start's requests.
    if (prepare) {
        prepare();
    }
    ASSERT_NO_FATAL_FAILURE(startApplication());
}

void BookingRoad::startApplication() {
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(std::make_shared<AppDelegate>());
    ASSERT_TRUE(application.launch());
    application.becomeActive();
    ASSERT_TRUE(waitFor([] { return ORVUserManager::sharedManager().currentUser() != nullptr; }));
    ASSERT_TRUE(clientIdle());
    // The wait, the virtual advance and the second wait let requests scheduled by the first
    // replies be answered too.
    advance(3);
    ASSERT_TRUE(clientIdle());
    root = ORVAppDelegate::sharedAppDelegate()->rootViewController();
    navigation = root->rootNavigationController();
    screen = root->bookViewController();
    // Fails unless the booking screen is on top of the main stack.
    ASSERT_EQ(navigation->topViewController(), screen);
}

void BookingRoad::launchWithATrip() {
    ASSERT_NO_FATAL_FAILURE(launch());
    // Only a first launch shows the guide, so a later launch skips this step.
    if (root->presentedViewController()) {
        root->dismissViewController(false); // the first launch's guide
        advance(1);
    }
    const auto trip = screen->orderInformation()->travelInformation();
    trip->setTravelFrom(street(101, "Storgatan", 12));
    trip->setTravelTo(street(102, "Kungsgatan", 5));
    // Setting both ends starts the price request; waiting, advancing and waiting again lets it
    // finish before the test goes on.
    ASSERT_TRUE(clientIdle());
    advance(2);
    ASSERT_TRUE(clientIdle());
}

} // namespace testsupport
