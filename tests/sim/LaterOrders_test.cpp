// An order booked for later stays booked while its pickup time is far off: the clock moves it on
// only when its car must set off to arrive at the pickup time. An order for now moves on at once.
#include "SimClient.h"

#include "kit/foundation/Clock.h"
#include "sim/BookingService.h"
#include "sim/StateFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr char Anna[] = "u=anna%40example.se";
const QMap<QByteArray, QByteArray> kJson{{"Content-Type", "application/json"}};

QJsonObject pickupAddress() {
    return QJsonObject{{"Id", 101}, {"StreetNumber", 3}, {"DisplayName", "Storgatan"}};
}

/// The wall-clock text of the city's zone the application sends for a trip time.
QString localTime(const QDateTime& moment) {
    return moment.toTimeZone(QTimeZone("Europe/Stockholm")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

/// A stand-in on loopback that reads the kit's virtual clock; `tick()` is the stand-in's pace.
struct StandIn {
    explicit StandIn(const QString& statePath = {}) {
        service.envelope().setEnforced(false);
        service.setClock([] { return kit::Clock::now(); });
        EXPECT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
        if (!statePath.isEmpty()) {
            state.emplace(service, statePath);
        }
    }

    /// Places an order from Storgatan 3 to Storgatan 12 (id 103); `pickup` as the application
    /// sends it, or none.
    qint64 place(const QString& token, const std::optional<QDateTime>& pickup) {
        QJsonObject body{{"From", pickupAddress()},
                         {"To", QJsonObject{{"Id", 103}, {"StreetNumber", 12}}},
                         {"CollisionToken", token}};
        if (pickup) {
            body.insert("PickupTime", localTime(*pickup));
        }
        const auto placed = client->exchange("POST", QStringLiteral("booking?%1").arg(Anna),
                                             QJsonDocument(body).toJson(QJsonDocument::Compact), kJson);
        EXPECT_EQ(placed.status, 200) << placed.body.toStdString();
        return QJsonDocument::fromJson(placed.body).object().value("OrderId").toInteger();
    }
    QString status(qint64 id) {
        return service.orders().order(id).value_or(QJsonObject()).value("Status").toString();
    }
    /// One beat of the stand-in's pace.
    void tick() { service.orders().advanceAll(); }
    /// The closest car's estimate to the pickup.
    qint64 carEstimate() const {
        return service.city().closestVehicle(pickupAddress())->value("EstimatedPickupInSeconds").toInteger();
    }

    sim::BookingService service;
    std::optional<simtest::HttpClient> client;
    std::optional<sim::StateFile> state;
};

const QDateTime kStart(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

/// Ticks every `step` seconds until `until` (exclusive), expecting the order booked throughout.
void expectBookedUntil(StandIn& standIn, qint64 id, const QDateTime& until, qint64 step) {
    while (kit::Clock::now().secsTo(until) > step) {
        testsupport::advance(static_cast<double>(step));
        standIn.tick();
        ASSERT_EQ(standIn.status(id), "pending") << kit::Clock::now().toString(Qt::ISODate).toStdString();
    }
    kit::Clock::setNow(until.addSecs(-1));
    standIn.tick();
    ASSERT_EQ(standIn.status(id), "pending") << "a second before its car must set off";
}

} // namespace

TEST(LaterOrders, AnOrderForNowMovesOnAtTheFirstBeat) {
    kit::Clock::setNow(kStart);
    StandIn standIn;
    // As the application sends it: the pickup of the price answer (the city's usual wait on),
    // none, or a pickup that passed while the passenger confirmed.
    const QJsonObject priced =
        QJsonDocument::fromJson(standIn.client
                                    ->exchange("POST", QStringLiteral("tripcalculation?%1").arg(Anna),
                                               QJsonDocument(QJsonObject{{"From", pickupAddress()}}).toJson(),
                                               kJson)
                                    .body)
            .object();
    const QDateTime pricedPickup = QDateTime::fromString(priced.value("PickupTime").toString(), Qt::ISODate);
    ASSERT_TRUE(pricedPickup.isValid());
    ASSERT_GT(kStart.secsTo(pricedPickup), 60) << "the price answer's pickup lies ahead";
    const struct {
        const char* name;
        std::optional<QDateTime> pickup;
    } cases[] = {
        {"priced pickup", pricedPickup}, {"no pickup", std::nullopt}, {"passed", kStart.addSecs(-600)}};
    for (const auto& c : cases) {
        const qint64 id = standIn.place(QString::fromLatin1(c.name), c.pickup);
        standIn.tick();
        EXPECT_EQ(standIn.status(id), "underway") << c.name;
        standIn.tick();
        standIn.tick();
        EXPECT_EQ(standIn.status(id), "completed") << c.name;
    }
}

TEST(LaterOrders, AnOrderForLaterStaysBookedUntilItsCarMustSetOffToArriveInTime) {
    const struct {
        const char* name;
        qint64 ahead;
        qint64 step;
    } cases[] = {{"in 30 minutes", 1800, 60}, {"in three days", 3 * 86400, 3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Clock::setNow(kStart);
        StandIn standIn;
        const QDateTime pickup = kStart.addSecs(c.ahead);
        const qint64 id = standIn.place(QStringLiteral("later"), pickup);
        const QDateTime setOff = pickup.addSecs(-standIn.carEstimate());
        expectBookedUntil(standIn, id, setOff, c.step);
        EXPECT_TRUE(standIn.service.orders().order(id)->value("CanCancel").toBool());

        kit::Clock::setNow(setOff);
        standIn.tick();
        const QJsonObject underway = *standIn.service.orders().order(id);
        EXPECT_EQ(underway.value("Status").toString(), "underway");
        EXPECT_EQ(underway.value("VehicleETA").toInteger(), kit::Clock::now().secsTo(pickup))
            << "the car arrives at the pickup time";
        standIn.tick();
        EXPECT_EQ(standIn.status(id), "withCustomer");
        standIn.tick();
        EXPECT_EQ(standIn.status(id), "completed");
    }
}

TEST(LaterOrders, AnOrderForLaterCanBeCancelledWhileBooked) {
    kit::Clock::setNow(kStart);
    StandIn standIn;
    const QDateTime pickup = kStart.addSecs(2 * 86400);
    const qint64 id = standIn.place(QStringLiteral("later"), pickup);
    testsupport::advance(3600);
    standIn.tick();
    EXPECT_EQ(standIn.client->exchange("DELETE", QStringLiteral("booking/%1?%2").arg(id).arg(Anna)).status,
              200);
    kit::Clock::setNow(pickup);
    standIn.tick();
    EXPECT_EQ(standIn.status(id), "deleted");
}

TEST(LaterOrders, AnOrderForLaterStaysBookedAfterARestart) {
    const QString path = QDir(testsupport::dataRoot()).filePath(QStringLiteral("orvanta-sim-state.json"));
    kit::Clock::setNow(kStart);
    const QDateTime pickup = kStart.addSecs(86400);
    qint64 id = 0;
    {
        StandIn first(path);
        id = first.place(QStringLiteral("later"), pickup);
        first.tick();
        ASSERT_TRUE(first.state->save());
    }
    testsupport::advance(600);
    StandIn second(path);
    ASSERT_TRUE(second.state->restore());
    ASSERT_EQ(second.status(id), "pending");
    const QDateTime setOff = pickup.addSecs(-second.carEstimate());
    expectBookedUntil(second, id, setOff, 3600);
    kit::Clock::setNow(setOff);
    second.tick();
    EXPECT_EQ(second.status(id), "underway");
}
