/*
 * Wires the in-memory booking service together. The constructor builds the HTTP server with answer
 * as its only handler, and installRoutes registers every endpoint on the shared Router. answer
 * turns a raw request into a Request and records a masked copy. It then tries the envelope check,
 * the scripts and the router in turn. now() feeds the collaborators given it.
 */
#include "sim/BookingService.h"

#include "sim/CityRoutes.h"
#include "sim/MailAndFeedbackRoutes.h"
#include "sim/http/HttpServer.h"
#include "sim/http/RequestTarget.h"

#include <QJsonParseError>

namespace sim {

namespace {

constexpr char Get[] = "GET";

// When the fixtures last changed, as the service reports it.
QDateTime fixturesLastModified() {
    // A fixed time, so the fixtures report the same modification time on every run.
    return QDateTime(QDate(2024, 1, 15), QTime(8, 0), QTimeZone::utc());
}

// A body is JSON unless its "Content-Type" names something else.
bool isJsonBody(const QByteArray& body, const HeaderList& headers) {
    const QByteArray contentType = headerValue(headers, ContentTypeHeader);
    // With no Content-Type the body counts as JSON; "application/json; charset=utf-8" counts too.
    // An empty body is never parsed.
    return !body.isEmpty() && (contentType.isEmpty() || contentType.toLower().contains("json"));
}

} // namespace

// The server's handler captures this; m_server is declared last, so it is destroyed before
// everything its handler uses.
BookingService::BookingService(QObject* parent)
    : QObject(parent), m_clientConfig(ConditionalResource::fromFixture(QStringLiteral("clientconfig.json"),
                                                                       fixturesLastModified())),
      m_strings(ConditionalResource::fromFixture(QStringLiteral("strings.json"), fixturesLastModified())),
      m_server(std::make_unique<HttpServer>([this](const RawRequest& raw) { return answer(raw); })) {
    // Routes are installed only once every member they bind to has been constructed.
    installRoutes();
}

BookingService::~BookingService() = default;

void BookingService::installRoutes() {
    route(Get, QStringLiteral("clientconfig"),
          [this](const Request& request) { return m_clientConfig.answer(request); });
    route(Get, QStringLiteral("strings"),
          [this](const Request& request) { return m_strings.answer(request); });
    // Router::add replaces an existing route, so a later install wins for the same method and
    // pattern.
    MailAndFeedbackRoutes::install(*this);
    m_users.install(*this);
    CityRoutes::install(*this);
    m_phoneVerification.install(*this);
    m_socialLogin.install(*this);
    m_payments.install(*this);
    m_processors.install(*this);
    m_orders.install(*this);
    // Keeps a passenger's orders attached when the account's e-mail address changes.
    m_users.whenEmailChanges([this](const QString& formerEmail, const QString& email) {
        m_orders.changeOwner(formerEmail, email);
    });
}

void BookingService::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

QDateTime BookingService::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

quint16 BookingService::listen(quint16 port) {
    return m_server->listen(port);
}

quint16 BookingService::port() const {
    return m_server->port();
}

QUrl BookingService::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port()));
}

QList<Request> BookingService::requests(const QString& method, const QString& path) const {
    // The path goes through relativePath so it compares with the paths stored on recorded
    // requests.
    const QString relative = relativePath(path);
    QList<Request> found;
    std::copy_if(
        m_requests.begin(), m_requests.end(), std::back_inserter(found),
        [&](const Request& request) { return request.method == method && request.path == relative; });
    return found;
}

std::optional<Request> BookingService::lastRequest(const QString& method, const QString& path) const {
    const QList<Request> found = requests(method, path);
    return found.isEmpty() ? std::nullopt : std::optional<Request>(found.last());
}

void BookingService::setRequestLogLimit(qsizetype limit) {
    // A negative limit clamps to 0, which empties the log. Example: with 2000 entries and a limit
    // of 500, the oldest 1500 are removed.
    m_requestLogLimit = std::max<qsizetype>(limit, 0);
    if (m_requests.size() > m_requestLogLimit) {
        m_requests.remove(0, m_requests.size() - m_requestLogLimit);
    }
}

void BookingService::script(const QString& method, const QString& pathPattern, const Reply& reply,
                            Repeat repeat) {
    m_scripts.add(method, pathPattern, reply, repeat);
}

void BookingService::clearScripts() {
    m_scripts.clear();
    // Held connections are released too, so no client keeps waiting on a script that no longer
    // exists.
    m_server->releaseHeldConnections();
}

void BookingService::route(const QString& method, const QString& pathPattern, Router::Handler handler) {
    m_router.add(method, pathPattern, std::move(handler));
}

Reply BookingService::answer(const RawRequest& raw) {
    QString error;
    const std::optional<RequestTarget> target = RequestTarget::decode(raw.target, &error);
    if (!target) {
        // An undecodable target is refused before anything is recorded.
        return Reply::message(400, error);
    }
    Request request{QString::fromLatin1(raw.method),
                    target->path,
                    raw.target,
                    target->query,
                    raw.headers,
                    raw.body,
                    QJsonDocument(),
                    {}};
    if (isJsonBody(raw.body, raw.headers)) {
        QJsonParseError parseError;
        request.json = QJsonDocument::fromJson(raw.body, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            // A body that claims to be JSON but does not parse is refused with 400 and is not
            // recorded.
            return Reply::message(
                400, QStringLiteral("The request body is not valid JSON: %1.").arg(parseError.errorString()));
        }
    }
    // The log keeps no card data and only the newest requests: the stand-in may run for days.
    const Request recorded = CardProcessors::maskedForLog(request);
    m_requests.append(recorded);
    // Reapplying the limit after each append keeps the log at its cap: with the default of 2000,
    // the 2001st request drops the oldest.
    setRequestLogLimit(m_requestLogLimit);
    // Listeners get the masked copy, before any reply is chosen.
    Q_EMIT requestReceived(recorded);

    // The card processors' stand-ins are other services: they check their own credentials.
    const bool isProcessor = request.path.startsWith(QLatin1String("processors/"));
    if (std::optional<Reply> refused = isProcessor ? std::nullopt : m_envelope.refusal(request)) {
        return *refused;
    }
    // Scripted replies take precedence over the routes.
    if (std::optional<Reply> scripted = m_scripts.take(request.method, request.path)) {
        return *scripted;
    }
    if (std::optional<Reply> routed = m_router.answer(request)) {
        return *routed;
    }
    // Example: an unrouted GET to "foo" gets 404 with "No resource GET "foo".".
    return Reply::message(404, QStringLiteral("No resource %1 \"%2\".").arg(request.method, request.path));
}

} // namespace sim
