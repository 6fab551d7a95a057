// Decodes and stores a generated trip history answer (orders with handling companies, payment
// methods and addresses around a city) the way the list refresh does: the answer's bytes
// decoded to JSON, every order stored, the store saved once. First into an empty store, then
// over the same orders, which are then updated in place. Each is timed against a bare JSON
// parse of the same bytes and the ratios printed, for 1,000 and 10,000 orders (or the one
// size --orders names). Goal: at most 2x the bare parse at 1,000 and 10,000 orders.
//
//   bench_history [--runs N] [--orders N]
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVRemoteStringFileManager.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetRatio = 2.0;
const QString kOwner = QStringLiteral("anna.berg@brisvane.se");
const QDateTime kFirstOrder(QDate(2021, 1, 4), QTime(7, 30), QTimeZone::utc());

const char* const kStreets[] = {
    "Storgatan",        "Kvarngatan",     "Drottninggatan",  "Kungsgatan",     "Sveavägen",
    "Hornsgatan",       "Götgatan",       "Vasagatan",       "Birger Jarls",   "Odengatan",
    "Fleminggatan",     "Karlavägen",     "Valhallavägen",   "Ringvägen",      "Folkungagatan",
    "Sankt Eriksgatan", "Torsgatan",      "Upplandsgatan",   "Regeringsgatan", "Strandvägen",
    "Narvavägen",       "Linnégatan",     "Östermalmsgatan", "Tegnérgatan",    "Rörstrandsgatan",
    "Norrtullsgatan",   "Västmannagatan", "Tulegatan",       "Surbrunnsgatan", "Döbelnsgatan"};
constexpr int kStreetCount = static_cast<int>(sizeof(kStreets) / sizeof(kStreets[0]));
constexpr int kNumbersPerStreet = 20;

/// A small deterministic generator, so every run stores the same history.
class Sequence {
public:
    explicit Sequence(quint32 seed) : m_state(seed) {}
    int next(int bound) {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<quint32>(bound));
    }

private:
    quint32 m_state;
};

QJsonObject address(Sequence& sequence, bool airport = false) {
    if (airport) {
        return QJsonObject{{"Id", 9001},           {"StreetName", "Arlanda Terminal 5"},
                           {"City", "Stockholm"},  {"Type", "poi"},
                           {"SubType", "airport"}, {"FlightNo", "SK 1417"},
                           {"Latitude", 59.6497},  {"Longitude", 17.9238}};
    }
    const int street = sequence.next(kStreetCount);
    const int number = 1 + sequence.next(kNumbersPerStreet);
    return QJsonObject{{"Id", 1000 + street},
                       {"StreetName", QString::fromUtf8(kStreets[street])},
                       {"StreetNumber", number},
                       {"City", "Stockholm"},
                       {"ZipCode", 11120 + street * 10},
                       {"Type", "street"},
                       {"Latitude", 59.30 + street * 0.004 + number * 1e-4},
                       {"Longitude", 18.02 + street * 0.003 - number * 1e-4}};
}

QJsonObject payment(int index) {
    switch (index % 4) {
    case 0:
        return {{"Id", 31}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}};
    case 1:
        return {{"Id", 32}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}};
    case 2:
        return {{"Id", 33}, {"Type", "travelaccount"}, {"Label", "Resekonto"}};
    default:
        return {{"Id", 0}, {"Type", "paycash"}};
    }
}

QString isoWithOffset(const QDateTime& utc) {
    return utc.toOffsetFromUtc(3600).toString(Qt::ISODate);
}

/// One order of the history: the newest ones still pending or under way.
QJsonObject order(int index, int orders, Sequence& sequence) {
    const QDateTime ordered = kFirstOrder.addSecs(3LL * 3600 * index + 60LL * sequence.next(90));
    const QDateTime pickup = ordered.addSecs(600 + 60LL * sequence.next(60));
    const int fromNewest = orders - 1 - index;
    const char* status = fromNewest == 0   ? "pending"
                         : fromNewest == 1 ? "underway"
                         : index % 23 == 0 ? "noShow"
                                           : "completed";
    QJsonObject object{
        {"OrderId", 5000000 + index},
        {"OrderDate", isoWithOffset(ordered)},
        {"PickupTime", isoWithOffset(pickup)},
        {"DestinationTime", isoWithOffset(pickup.addSecs(900 + 60LL * sequence.next(30)))},
        {"Status", status},
        {"CanModify", fromNewest < 2},
        {"CanCancel", fromNewest < 2},
        {"Price", 129.0 + sequence.next(400) + 0.5 * sequence.next(2)},
        {"Currency", "SEK"},
        {"VehicleETA", sequence.next(15)},
        {"VehicleLatitude", 59.33 + sequence.next(100) * 1e-4},
        {"VehicleLongitude", 18.06 - sequence.next(100) * 1e-4},
        {"From", address(sequence, index % 17 == 0)},
        {"To", address(sequence)},
        {"PassengersOption", sequence.next(3)},
        {"PaymentType", payment(index)},
    };
    if (index % 5 == 0) {
        object.insert("Via", address(sequence));
    }
    if (index % 3 == 0) {
        object.insert("Comment", QStringLiteral("Porten på baksidan, ring när du är här"));
    }
    if (index % 4 == 0) {
        object.insert("OrderAttributes", QJsonArray{"StationWagon", "EnvironmentallyFriendlyCar"});
    }
    QJsonArray companies{QJsonObject{{"Name", QStringLiteral("Taxi Stockholm %1").arg(index % 7)},
                                     {"Identifier", QStringLiteral("TS%1").arg(index % 7)},
                                     {"VehicleId", QString::number(400 + sequence.next(300))},
                                     {"Status", status},
                                     {"PhoneNr", "+46 8-150 000"},
                                     {"Color", "#ffcc00"},
                                     {"ShortName", "TS"}}};
    if (index % 2 == 0) {
        companies.append(QJsonObject{{"Name", "Taxi Kurir"},
                                     {"Identifier", "TK"},
                                     {"VehicleId", QString::number(100 + sequence.next(100))},
                                     {"Status", status},
                                     {"PhoneNr", "+46 8-300 000"},
                                     {"Color", "#000000"},
                                     {"ShortName", "TK"}});
    }
    object.insert("DeliveryCompanyInformation", companies);
    return object;
}

/// The bytes of the list answer, newest order first as the service sends them.
QByteArray historyAnswer(int orders) {
    Sequence sequence(27);
    QJsonArray list;
    for (int index = orders - 1; index >= 0; --index) {
        list.append(order(index, orders, sequence));
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// What a reply's body becomes before the refresh sees it: the decoded list.
QJsonValue decode(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

/// Decodes and stores the answer once; the time in milliseconds.
double storeAnswer(const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    const std::optional<kit::Error> error =
        ORVOrderManager::sharedManager().saveOrdersUsingJSONList(decode(bytes), kOwner);
    const double ms = elapsedMs(timer);
    if (error) {
        std::fprintf(stderr, "bench_history: the answer was refused: %s\n",
                     qPrintable(error->localizedDescription()));
        std::exit(1);
    }
    return ms;
}

/// The fastest of a few bare parses of the bytes.
double parseAnswer(const QByteArray& bytes) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        const double ms = elapsedMs(timer);
        if (!document.isArray()) {
            std::fprintf(stderr, "bench_history: the answer does not parse\n");
            std::exit(1);
        }
        best = round == 0 ? ms : std::min(best, ms);
    }
    return best;
}

qint64 stored(const QString& entityName) {
    return NSManagedObjectContext_OrvantaLibrary::sharedContext()
        .countForFetchRequest(kit::FetchRequest(entityName))
        .value_or(-1);
}

/// Every order stored once, with its companies and one payment record, and nothing left unsaved.
void check(int orders, qint64 companies) {
    const bool complete = stored(DbOrder::entityName()) == orders &&
                          stored(DbDeliveryStatus::entityName()) == companies &&
                          stored(DbOrderPaymentType::entityName()) == orders &&
                          !NSManagedObjectContext_OrvantaLibrary::sharedContext().hasChanges();
    if (!complete) {
        std::fprintf(stderr, "bench_history: the store does not hold the history as sent\n");
        std::exit(1);
    }
}

struct Run {
    double parseMs;
    double emptyMs;
    double againMs;
};

/// The texts the service sends, as a running application has them downloaded: the names of
/// the extras and of the payment methods.
void downloadTexts() {
    const QJsonObject texts{{"booking_option_station_wagon", "Kombi"},
                            {"booking_option_environmental_car", "Miljöbil"},
                            {"booking_option_fossil_free_car", "Fossilfri bil"},
                            {"payment_type_credit_card", "Kort"},
                            {"payment_type_pay_in_car", "Betala i bilen"},
                            {"payment_type_travel_account", "Resekonto"},
                            {"payment_type_invoice", "Faktura"}};
    QDir().mkpath(kit::Paths::documentsDirectory());
    QFile file(ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion()));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{"sv", texts}, {"en", texts}, {"nb", texts}}).toJson()) < 0) {
        std::fprintf(stderr, "bench_history: the texts could not be written\n");
        std::exit(1);
    }
}

Run run(const QByteArray& bytes, int orders, qint64 companies) {
    QTemporaryDir root;
    kit::Paths::setDataRoot(root.path());
    downloadTexts();
    // What a running application has at hand before its first refresh: the store open, the
    // configuration and the texts loaded.
    NSManagedObjectContext_OrvantaLibrary::sharedContext();
    ORVClientConfigManager::sharedManager();
    ORVOrderManager::localizedNameForAddon(QStringLiteral("StationWagon"));

    Run timing{};
    timing.parseMs = parseAnswer(bytes);
    timing.emptyMs = storeAnswer(bytes);
    check(orders, companies);
    timing.againMs = storeAnswer(bytes);
    check(orders, companies);
    kit::SharedRegistry::instance().reset();
    return timing;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int argument(const QStringList& arguments, const QString& name, int fallback) {
    const int at = static_cast<int>(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments[at + 1].toInt()) : fallback;
}

} // namespace

/// The worst of the two ratios for `orders` orders, after printing the size's figures.
double measure(int orders, int runs) {
    const QByteArray bytes = historyAnswer(orders);
    qint64 companies = 0;
    for (const QJsonValue& element : QJsonDocument::fromJson(bytes).array()) {
        companies += element.toObject().value("DeliveryCompanyInformation").toArray().size();
    }

    std::vector<double> parse, empty, again;
    for (int index = 0; index < runs; ++index) {
        const Run timing = run(bytes, orders, companies);
        parse.push_back(timing.parseMs);
        empty.push_back(timing.emptyMs);
        again.push_back(timing.againMs);
    }
    const double parseMs = median(parse);
    const double emptyMs = median(empty);
    const double againMs = median(again);
    std::printf("%d orders (%.0f kB answer, %lld handling companies), median of %d runs\n", orders,
                bytes.size() / 1024.0, static_cast<long long>(companies), runs);
    std::printf("bare JSON parse:           %9.2f ms\n", parseMs);
    std::printf("decode and store, empty:   %9.2f ms  ratio %7.2fx\n", emptyMs, emptyMs / parseMs);
    std::printf("decode and store, again:   %9.2f ms  ratio %7.2fx\n", againMs, againMs / parseMs);
    return std::max(emptyMs, againMs) / parseMs;
}

int main(int argc, char** argv) {
    // Nothing of the session's own keychain is touched: the secrets stay under the data root.
    kit::Keychain::setBackend(kit::Keychain::Backend::File);
    QCoreApplication application(argc, argv);
    const int runs = argument(application.arguments(), "--runs", 5);
    const int only = argument(application.arguments(), "--orders", 0);
    double worst = 0;
    for (const int orders : only > 0 ? std::vector<int>{only} : std::vector<int>{1000, 10000}) {
        worst = std::max(worst, measure(orders, runs));
    }
    std::printf("goal: decode and store at most %.1fx the bare parse at 1,000 and 10,000 orders: %s\n",
                kTargetRatio, worst <= kTargetRatio ? "met" : "missed");
    return 0;
}
