/*
 * Drives one request through Qt's network stack and turns its reply into a JSON value or a
 * transport error. start sends through the shared access manager and arms a timeout. While data
 * arrives, the reply's signals feed checkResponseSize; at its end they feed replyFinished, which
 * judges head and body through validatedResponse and hands long bodies to the thread pool. Every
 * end (cancel, timeout, oversize, failure, decoded body) goes through finish, which releases the
 * reply, uncounts the request and runs at most one callback. The state field guards each entry
 * point, so signals, timers and queued work arriving after the end do nothing.
 */
#include "kit/net/HTTPRequestOperation.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/net/HTTPMethodName.h"
#include "kit/net/NetworkActivityIndicator.h"
#include "kit/net/PassengerChanges.h"
#include "kit/net/URLError.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>

namespace kit {

namespace {

// Descriptions are fixed texts: the transport's own error strings name the URL, and a URL of
// this application carries credentials in its query.
QString describe(int code) {
    // Each listed code gets a fixed text; any other code falls to the generic sentence.
    switch (code) {
    case URLError::Cancelled:
        return QStringLiteral("cancelled");
    case URLError::TimedOut:
        return QStringLiteral("The request timed out.");
    case URLError::UnsupportedURL:
        return QStringLiteral("unsupported URL");
    case URLError::CannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case URLError::CannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case URLError::NetworkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case URLError::NotConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case URLError::HTTPTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case URLError::SecureConnectionFailed:
        return QStringLiteral("A secure connection to the server could not be made.");
    case URLError::DataNotAllowed:
        return QStringLiteral("The network is not available to this application.");
    case URLError::BadServerResponse:
        return QStringLiteral("The server's reply could not be read.");
    case URLError::CannotDecodeContentData:
        return QStringLiteral("The reply is not of a JSON content type.");
    case URLError::CannotParseResponse:
        return QStringLiteral("The reply's body is not JSON.");
    case URLError::DataLengthExceedsMaximum:
        return QStringLiteral("The reply is larger than this request takes.");
    default:
        return QStringLiteral("An unknown network error occurred.");
    }
}

// A description the caller passes is kept, as for the "Request failed" text in validatedResponse;
// describe fills in only when none is given.
Error transportError(int code, QVariantMap userInfo = {}) {
    if (!userInfo.contains(Error::LocalizedDescriptionKey)) {
        userInfo.insert(Error::LocalizedDescriptionKey, describe(code));
    }
    return Error{URLError::Domain, code, std::move(userInfo)};
}

// Proxy variants map like their direct counterparts; anything unlisted becomes URLError::Unknown.
int codeForNetworkError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return URLError::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return URLError::NetworkConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return URLError::CannotFindHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return URLError::TimedOut;
    case QNetworkReply::OperationCanceledError:
        return URLError::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return URLError::SecureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return URLError::NotConnectedToInternet;
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return URLError::DataNotAllowed;
    case QNetworkReply::TooManyRedirectsError:
        return URLError::HTTPTooManyRedirects;
    case QNetworkReply::ProtocolUnknownError:
        return URLError::UnsupportedURL;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::InsecureRedirectError:
        return URLError::BadServerResponse;
    default:
        return URLError::Unknown;
    }
}

// Failures below the HTTP layer: the connection, the proxy, the name lookup.
bool isBelowHTTP(QNetworkReply::NetworkError error) {
    // Qt numbers connection errors below 100 and proxy errors from 101 to 199, with content and
    // protocol errors from ContentAccessDenied (201) up. So a 404 is not below HTTP and is judged
    // by its status instead.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

HTTPHeaderFields headerFieldsOf(const QNetworkReply& reply) {
    HTTPHeaderFields fields;
    // Repeated header fields stay separate entries in arrival order.
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        fields.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    }
    return fields;
}

} // namespace

HTTPRequestOperation::HTTPRequestOperation(URLRequest request) : m_request(std::move(request)) {
    // The scope is checked when the operation is built, not when it starts, so a later start still
    // carries the change.
    if (PassengerChanges::isInScope()) {
        m_request.setCarriesPassengerChange(true);
    }
}

HTTPRequestOperation::~HTTPRequestOperation() {
    countAsPassengerChange(false);
    releaseReply();
}

void HTTPRequestOperation::countAsPassengerChange(bool counted) {
    // Only a change of state reaches PassengerChanges, so each count(true) is matched by one
    // count(false) however often finish, abandon and the destructor call this.
    if (counted == m_countedAsPassengerChange) {
        return;
    }
    m_countedAsPassengerChange = counted;
    PassengerChanges::count(counted);
}

QNetworkAccessManager& HTTPRequestOperation::sharedNetworkAccessManager() {
    return shared<QNetworkAccessManager>();
}

bool HTTPRequestOperation::isAcceptableContentType(const QString& MIMEType) {
    return MIMEType == QLatin1String("application/json") || MIMEType == QLatin1String("text/json") ||
           MIMEType == QLatin1String("text/javascript");
}

void HTTPRequestOperation::setCompletionBlockWithSuccess(Success success, Failure failure) {
    m_success = std::move(success);
    m_failure = std::move(failure);
}

void HTTPRequestOperation::start() {
    // A second start, or a start after abandon, returns here.
    if (m_state != State::Ready) {
        return;
    }
    m_state = State::Executing;
    // Counting and the activity increment happen before the ending check, so the queued finish
    // below has both to balance.
    countAsPassengerChange(m_request.carriesPassengerChange());
    NetworkActivityIndicator::sharedManager().incrementActivityCount();
    if (!m_request.carriesPassengerChange() && PassengerChanges::isEnding()) {
        // The end starts nothing the passenger did not ask for (a screen's own request as it
        // appears: a code by SMS, a search): such a request is not sent, and never calls back.
        m_success = nullptr;
        m_failure = nullptr;
        m_cancelled = true;
    }
    // Also reached when cancel ran before start. The finish is queued so that start returns before
    // the failure callback runs; Qt drops the call if this, its context, is destroyed first.
    if (m_cancelled) {
        QMetaObject::invokeMethod(
            this, [this] { finish(transportError(URLError::Cancelled)); }, Qt::QueuedConnection);
        return;
    }

    m_reply = send(sharedNetworkAccessManager());
    connect(m_reply, &QNetworkReply::finished, this, &HTTPRequestOperation::replyFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HTTPRequestOperation::checkResponseSize);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HTTPRequestOperation::checkResponseSize);
    // A timeout of zero or less arms no timer, leaving the request to the transport alone.
    if (m_request.timeoutInterval() > 0) {
        m_timeout = Scheduler::shared().after(m_request.timeoutInterval(), this, [this] { timeOut(); });
    }
}

QNetworkReply* HTTPRequestOperation::send(QNetworkAccessManager& manager) const {
    QNetworkRequest request = m_request.networkRequest();
    // A redirect is followed only within the origin the request went to: elsewhere it would
    // carry the body (a password among it) to another host, or take another host's answer
    // for ours. An unfollowed redirect ends the request as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    const QString& method = m_request.HTTPMethod();
    const QByteArray& body = m_request.HTTPBody();
    // A request without a body goes without an upload device, which the transport would
    // otherwise set up and drain for nothing.
    if (body.isEmpty()) {
        if (method == HTTPMethodName::Get) {
            return manager.get(request);
        }
        if (method == HTTPMethodName::Head) {
            return manager.head(request);
        }
        if (method == HTTPMethodName::Delete) {
            return manager.deleteResource(request);
        }
        // Methods without a dedicated call, such as a POST or PUT with no body, go as custom
        // requests by their Latin-1 name.
        return manager.sendCustomRequest(request, method.toLatin1());
    }
    return manager.sendCustomRequest(request, method.toLatin1(), body);
}

void HTTPRequestOperation::cancel() {
    // Before start this only sets the flag, and start then ends the request on the next event-loop
    // turn.
    if (m_state == State::Finished || m_cancelled) {
        return;
    }
    m_cancelled = true;
    if (m_state == State::Executing) {
        finish(transportError(URLError::Cancelled));
    }
}

void HTTPRequestOperation::abandon() {
    // Unlike finish, this emits no finished signal and runs no callback. Setting Finished directly
    // makes later reply signals, the timer and a pending decode find the operation ended.
    m_success = nullptr;
    m_failure = nullptr;
    m_cancelled = true;
    m_state = State::Finished;
    countAsPassengerChange(false);
    releaseReply();
}

void HTTPRequestOperation::timeOut() {
    // The timer may fire after another path ended the request; the state check makes that a no-op.
    if (m_state != State::Executing) {
        return;
    }
    m_timedOut = true;
    finish(transportError(URLError::TimedOut));
}

void HTTPRequestOperation::checkResponseSize() {
    if (m_state != State::Executing || !m_reply) {
        return;
    }
    // Checked at every head update and progress step. Example: with a maximum of 1,048,576 bytes,
    // a Content-Length of 2,000,000 fails at the head, before any body arrives. A reply with no
    // Content-Length fails once more than 1,048,576 unread bytes are buffered.
    const qint64 maximum = m_request.maximumResponseBytes();
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const bool tooLarge =
        (announced.isValid() && announced.toLongLong() > maximum) || m_reply->bytesAvailable() > maximum;
    if (!tooLarge) {
        return;
    }
    // What arrived is dropped unread: only the reply's head is kept.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QVariantMap userInfo;
    if (status.isValid()) {
        m_response = HTTPURLResponse(m_request.url(), status.toInt(), headerFieldsOf(*m_reply));
        userInfo.insert(URLError::StatusCodeKey, status.toInt());
    }
    finish(transportError(URLError::DataLengthExceedsMaximum, userInfo));
}

void HTTPRequestOperation::replyFinished() {
    if (m_state != State::Executing || !m_reply) {
        return;
    }
    // The reply is here: however long decoding it waits for a worker, it did not time out.
    Scheduler::shared().cancel(m_timeout);
    m_timeout = 0;
    // An error ends the request at once; no error with a long body defers finish to the worker's
    // result.
    const std::optional<Error> error = validatedResponse();
    if (!error && m_decodesElsewhere) {
        decodeElsewhere();
        return;
    }
    finish(error);
}

std::optional<QJsonValue> HTTPRequestOperation::decodedBody(const QByteArray& data) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // A bare scalar such as 42 is refused along with text that does not parse, so a decoded body
    // is always an object or an array.
    if (parseError.error != QJsonParseError::NoError || (!document.isObject() && !document.isArray())) {
        return std::nullopt;
    }
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

void HTTPRequestOperation::decodeElsewhere() {
    // The reply is released before the worker starts, since everything needed is already in
    // m_responseData. The worker gets those bytes by value and never touches the operation.
    releaseReply();
    QPointer<HTTPRequestOperation> operation(this);
    QThreadPool::globalInstance()->start([operation, data = m_responseData] {
        std::optional<QJsonValue> decoded = decodedBody(data);
        // Back on the main thread; an operation gone or ended by then takes nothing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [operation, decoded = std::move(decoded)] {
                // The QPointer turns null once the operation is destroyed. The queued call runs on
                // the application object's thread, so decodedElsewhere never runs on the worker.
                if (operation) {
                    operation->decodedElsewhere(decoded);
                }
            },
            Qt::QueuedConnection);
    });
}

void HTTPRequestOperation::decodedElsewhere(const std::optional<QJsonValue>& decoded) {
    // A cancel that came while the worker decoded has already finished the operation, and the
    // result is dropped here.
    if (m_state != State::Executing) {
        return;
    }
    if (!decoded) {
        finish(transportError(URLError::CannotParseResponse,
                              {{URLError::StatusCodeKey, m_response.statusCode()}}));
        return;
    }
    m_responseObject = *decoded;
    finish(std::nullopt);
}

std::optional<Error> HTTPRequestOperation::validatedResponse() {
    QNetworkReply& reply = *m_reply;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Head and body are kept only when an HTTP reply arrived; a refused connection leaves status 0
    // and empty data.
    if (status.isValid()) {
        m_response = HTTPURLResponse(m_request.url(), status.toInt(), headerFieldsOf(reply));
        m_responseData = reply.readAll();
    }
    // A reply with no status and no Qt error counts as an unreadable server reply. Example: a
    // refused connection gives URLError::CannotConnectToHost.
    if (isBelowHTTP(reply.error()) || !status.isValid()) {
        return transportError(reply.error() == QNetworkReply::NoError ? URLError::BadServerResponse
                                                                      : codeForNetworkError(reply.error()));
    }

    const int statusCode = m_response.statusCode();
    // Example: a 404 with reason "Not Found" fails as "Request failed: Not Found (404)". Its body
    // stays readable through responseString.
    if (statusCode < 200 || statusCode > 299) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return transportError(URLError::BadServerResponse,
                              {{Error::LocalizedDescriptionKey,
                                QStringLiteral("Request failed: %1 (%2)").arg(reason).arg(statusCode)},
                               {URLError::StatusCodeKey, statusCode}});
    }
    // A body of only whitespace succeeds with a null responseObject, whatever its content type.
    if (m_responseData.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // MIMEType has dropped parameters and lower-cased, so "Application/JSON; charset=utf-8"
    // passes.
    if (!isAcceptableContentType(m_response.MIMEType())) {
        return transportError(URLError::CannotDecodeContentData, {{URLError::StatusCodeKey, statusCode}});
    }
    // A long body (a trip history of thousands of orders) is decoded on a worker thread, so the
    // interface thread is not held while it is read.
    if (m_responseData.size() >= kDecodeElsewhereBytes) {
        m_decodesElsewhere = true;
        return std::nullopt;
    }
    const std::optional<QJsonValue> decoded = decodedBody(m_responseData);
    if (!decoded) {
        return transportError(URLError::CannotParseResponse, {{URLError::StatusCodeKey, statusCode}});
    }
    m_responseObject = *decoded;
    return std::nullopt;
}

void HTTPRequestOperation::finish(std::optional<Error> error) {
    // The state is set first, so any signal, timer or queued call triggered during the rest of
    // this method finds the operation ended.
    m_state = State::Finished;
    countAsPassengerChange(false);
    m_error = std::move(error);
    Scheduler::shared().cancel(m_timeout);
    releaseReply();
    NetworkActivityIndicator::sharedManager().decrementActivityCount();

    // The callbacks are moved out before the signal, so a listener or a re-entrant call cannot run
    // them a second time.
    const Success success = std::move(m_success);
    const Failure failure = std::move(m_failure);
    m_success = nullptr;
    m_failure = nullptr;
    // The manager removes the operation from its list on this signal, before any callback. Its
    // deleteLater deleter keeps the object alive until the callbacks return.
    Q_EMIT finished();
    if (m_request.carriesPassengerChange()) {
        // What the callbacks of a passenger's change send is part of that change.
        const PassengerChanges::Scope change;
        callBack(success, failure);
    } else if (!PassengerChanges::isEnding()) {
        // While the application ends, any other request ends without calling back: its answer
        // is of no use any more, and its callbacks could start something (an anonymous account,
        // a further search) as the application goes.
        callBack(success, failure);
    }
}

void HTTPRequestOperation::callBack(const Success& success, const Failure& failure) {
    // With no matching callback the request ends silently, and the error stays readable through
    // error().
    if (m_error) {
        if (failure) {
            failure(*this, *m_error);
        }
    } else if (success) {
        success(*this, m_responseObject);
    }
}

void HTTPRequestOperation::releaseReply() {
    if (!m_reply) {
        return;
    }
    // m_reply is cleared before the abort, so nothing re-entered from it finds a reply to use.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Disconnecting first keeps the finished signal that abort emits from reaching replyFinished.
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning()) {
        reply->abort();
    }
    // deleteLater, because this may run inside the reply's own finished signal (replyFinished
    // reaches it through finish).
    reply->deleteLater();
}

} // namespace kit
