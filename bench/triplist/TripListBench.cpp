// bench_triplist: how long the trips list takes to open over a long stored history, and to
// reload it after a refresh. The orders are stored for the current (anonymous) passenger before
// the screen is made; the screen's own refresh is held unanswered by the booking-service
// stand-in, so only the list's work is timed: opening it (reading the stored orders, laying the
// table out, showing the rows in view) and a reload (reading them again after a successful
// refresh). Target: both under a second for 10,000 trips. With --street-length, every street
// name is that long (a row lays out only what it can show: four rows of 200,000-character
// streets open as fast as short ones).
//
//   bench_triplist [--runs N] [--orders N] [--street-length N]
#include "LibraryImplementation.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/BookingService.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Keychain.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/table/TableView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetMs = 1000;
const QString kOwner = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF@anonymous.orvanta.invalid");

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QJsonObject address(qint64 id, const QString& street, int number) {
    return {{"Id", id},
            {"StreetName", street},
            {"StreetNumber", number},
            {"City", "Stockholm"},
            {"Type", "street"}};
}

/// A street name of `length` characters (its usual short one for 0).
QString streetName(const QString& name, int length) {
    return length > 0 ? name.repeated(length / name.size() + 1).left(length) : name;
}

/// `orders` trips of the passenger, one a day back from now; the newest ten still to come.
void storeTrips(int orders, int streetLength) {
    const QString from = streetName(QStringLiteral("Storgatan"), streetLength);
    const QString to = streetName(QStringLiteral("Kungsgatan"), streetLength);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int index = 0; index < orders; ++index) {
        const QDateTime pickup = now.addDays(10 - index);
        const QJsonObject order{{"OrderId", 100000 + index},
                                {"OrderDate", pickup.addSecs(-3600).toString(Qt::ISODate)},
                                {"PickupTime", pickup.toString(Qt::ISODate)},
                                {"Status", index < 10 ? "pending" : "completed"},
                                {"Price", 150 + index % 300},
                                {"Currency", "SEK"},
                                {"From", address(1 + index % 40, from, 1 + index % 30)},
                                {"To", address(100 + index % 40, to, 1 + index % 20)}};
        ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(order, kOwner, false);
    }
    NSManagedObjectContext_OrvantaLibrary::sharedContext().save();
}

int rowsShown(ORVBookingHistoryViewController& screen) {
    kit::TableView& table = *screen.tableView();
    int rows = 0;
    for (int section = 0; section < table.numberOfSections(); ++section) {
        rows += table.numberOfRowsInSection(section);
    }
    return rows;
}

struct Run {
    double openMs;
    double reloadMs;
};

Run run(int orders, int streetLength) {
    QTemporaryDir root;
    kit::Paths::setDataRoot(root.path());
    sim::BookingService service;
    service.envelope().setEnforced(false);
    service.script(QStringLiteral("GET"), QStringLiteral("booking"), sim::Reply::hold(), sim::Repeat::Always);
    if (service.listen(0) == 0) {
        std::fprintf(stderr, "bench_triplist: the stand-in cannot listen\n");
        std::exit(1);
    }
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVUserManager::sharedManager().persistUser(
        *ORVUser::anonymousUserWithUsername(kOwner, QStringLiteral("8D1B5E0A-44C1-4F4B-9E0E-3D2C1B0A9F8E")));
    storeTrips(orders, streetLength);

    Run timing{};
    QElapsedTimer timer;
    timer.start();
    const auto screen = ORVBookingHistoryViewController::viewController();
    auto window = std::make_unique<kit::Window>();
    window->setRootViewController(kit::makeShared<ORVNavigationViewController>(screen));
    window->makeKeyAndVisible();
    QApplication::processEvents();
    timing.openMs = elapsedMs(timer);
    if (rowsShown(*screen) != orders || screen->tableView()->visibleCells().empty()) {
        std::fprintf(stderr, "bench_triplist: the list does not show the stored trips\n");
        std::exit(1);
    }

    timer.restart();
    screen->doneLoadingTableViewData(true);
    QApplication::processEvents();
    timing.reloadMs = elapsedMs(timer);

    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kit::SharedRegistry::instance().reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return timing;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Nothing of the session's own keychain is touched: the secrets stay under the data root.
    kit::Keychain::setBackend(kit::Keychain::Backend::File);
    QApplication application(argc, argv);
    ORVArchiveClasses::registerArchiveClasses();
    ORVStyledControls::registerLayoutClasses();
    QCommandLineParser parser;
    const QCommandLineOption runsOption("runs", "How many runs (median taken).", "N", "3");
    const QCommandLineOption ordersOption("orders", "How many stored trips.", "N", "10000");
    const QCommandLineOption streetOption("street-length",
                                          "Characters of every street name (0: short names).", "N", "0");
    parser.addOptions({runsOption, ordersOption, streetOption});
    parser.process(application);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int orders = std::max(1, parser.value(ordersOption).toInt());
    const int streetLength = std::max(0, parser.value(streetOption).toInt());

    std::vector<double> open, reload;
    for (int index = 0; index < runs; ++index) {
        const Run timing = run(orders, streetLength);
        open.push_back(timing.openMs);
        reload.push_back(timing.reloadMs);
    }
    const double openMs = median(open);
    const double reloadMs = median(reload);
    std::printf("%d stored trips, streets of %s, median of %d runs\n", orders,
                streetLength > 0 ? qPrintable(QString::number(streetLength) + QStringLiteral(" characters"))
                                 : "their usual length",
                runs);
    std::printf("open the list:   %9.2f ms\n", openMs);
    std::printf("reload the list: %9.2f ms\n", reloadMs);
    std::printf("target under %.0f ms for both: %s\n", kTargetMs,
                std::max(openMs, reloadMs) < kTargetMs ? "met" : "missed");
    return 0;
}
