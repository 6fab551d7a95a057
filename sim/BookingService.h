#pragma once

#include "sim/City.h"
#include "sim/ConditionalResource.h"
#include "sim/Envelope.h"
#include "sim/OrderRoutes.h"
#include "sim/PaymentRoutes.h"
#include "sim/PhoneVerification.h"
#include "sim/Reply.h"
#include "sim/Request.h"
#include "sim/Router.h"
#include "sim/ScriptBook.h"
#include "sim/SocialLogin.h"
#include "sim/UserAccounts.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace sim {

class HttpServer;
struct RawRequest;

/// The in-memory booking service on loopback that the application and the tests talk to.
///
/// Every well-formed request is recorded and announced, then refused when its envelope (key,
/// credentials, "deviceos") is wrong, else answered by a scripted reply when one matches its
/// method and path, else by the route for it, else with 404. Requests that are
/// malformed (framing, target, JSON body) are answered with 400 and not recorded.
class BookingService : public QObject {
    Q_OBJECT
public:
    explicit BookingService(QObject* parent = nullptr);
    ~BookingService() override;

    /// Starts listening on 127.0.0.1 (port 0 takes any free port). Returns the port, or 0
    /// when it could not listen.
    quint16 listen(quint16 port = 0);
    quint16 port() const;
    /// The HTTP server underneath: its idle timeout and cap on open connections.
    HttpServer& httpServer() { return *m_server; }
    /// "http://127.0.0.1:<port>/".
    QUrl baseUrl() const;

    /// The requests received, oldest first: the newest `requestLogLimit()` of them. The bodies of
    /// the card processors' requests are kept with the card number and code masked.
    const QList<Request>& requests() const { return m_requests; }
    static constexpr qsizetype DefaultRequestLogLimit = 2000;
    qsizetype requestLogLimit() const { return m_requestLogLimit; }
    /// Keeps at most `limit` requests from now on, dropping the oldest.
    void setRequestLogLimit(qsizetype limit);
    /// The requests received for `method` and `path` (relative to the root), oldest first.
    QList<Request> requests(const QString& method, const QString& path) const;
    std::optional<Request> lastRequest(const QString& method, const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    /// Answers requests for `method` and `pathPattern` (placeholders allowed: "booking/<id>")
    /// with `reply` ahead of the endpoints: once, or until the scripts are cleared.
    void script(const QString& method, const QString& pathPattern, const Reply& reply,
                Repeat repeat = Repeat::Once);
    /// Forgets every scripted reply and drops the connections of requests held unanswered.
    void clearScripts();

    /// Adds or replaces the endpoint for `method` and `pathPattern`.
    void route(const QString& method, const QString& pathPattern, Router::Handler handler);

    /// The keys and passengers the service accepts.
    Envelope& envelope() { return m_envelope; }

    /// The passenger accounts ("user" and "user/<name>", "user/<id>").
    UserAccounts& users() { return m_users; }

    /// The city the service serves: addresses, prices, cars, discount codes.
    const City& city() const { return m_city; }
    /// SMS codes, forgotten passwords and masked e-mail addresses.
    PhoneVerification& phoneVerification() { return m_phoneVerification; }

    /// The social sign-in ("sociallogin", "socialconnect") and its identities.
    SocialLogin& socialLogin() { return m_socialLogin; }

    /// The passengers' payment methods and discounts ("paymentmethod", "discount", ...).
    PaymentRoutes& payments() { return m_payments; }

    /// The stand-ins of the card processors ("processors/...").
    CardProcessors& cardProcessors() { return m_processors; }

    /// The passengers' orders ("booking", "booking/<id>", "vehicleevent/<id>").
    OrderRoutes& orders() { return m_orders; }

    /// Where the service reads "now" (prices, order times, the cars' progress); real time
    /// until a clock is set. An empty function returns to real time.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

    /// GET "clientconfig": the client configuration.
    ConditionalResource& clientConfig() { return m_clientConfig; }
    /// GET "strings": the texts by two-letter language.
    ConditionalResource& strings() { return m_strings; }

Q_SIGNALS:
    /// A request arrived (already recorded, as recorded; not yet answered).
    void requestReceived(const sim::Request& request);

private:
    Reply answer(const RawRequest& raw);
    void installRoutes();

    QList<Request> m_requests;
    qsizetype m_requestLogLimit = DefaultRequestLogLimit;
    Envelope m_envelope;
    UserAccounts m_users{m_envelope};
    City m_city = City::fromFixture();
    PhoneVerification m_phoneVerification{m_users, [this] { return now(); }};
    SocialLogin m_socialLogin{m_envelope, m_users};
    CardProcessors m_processors;
    PaymentRoutes m_payments{m_users, m_city, m_processors};
    std::function<QDateTime()> m_clock;
    OrderRoutes m_orders{m_users, m_city, m_phoneVerification, [this] { return now(); }};
    ScriptBook m_scripts;
    Router m_router;
    ConditionalResource m_clientConfig;
    ConditionalResource m_strings;
    // Last, so it goes first: no connection outlives what answers it.
    std::unique_ptr<HttpServer> m_server;
};

} // namespace sim
