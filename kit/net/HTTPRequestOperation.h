#pragma once

#include "kit/foundation/Error.h"
#include "kit/foundation/Scheduler.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/net/URLRequest.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kit {

/// One request on the shared network access manager. It ends exactly once: in the success
/// callback with the decoded JSON body (null for an empty body), or in the failure callback
/// with a transport error (code `URLError::Cancelled` when it was cancelled). Both run on the
/// main thread. A reply fails when its status lies outside 200-299, when a non-empty body is
/// not of a JSON content type, or when it does not parse as a JSON object or array. A reply
/// whose announced or received body passes the request's `maximumResponseBytes` is aborted
/// at once and fails with `URLError::DataLengthExceedsMaximum`; its body is not kept. The
/// request's timeout runs until the whole reply has arrived: decoding a long body on a worker
/// thread afterwards never ends it as timed out, however long it waits for a worker.
/// A request that carries a passenger's change (`URLRequest::carriesPassengerChange`) is counted
/// while it runs, and what its callbacks send carries the change too; any other request that
/// ends while the application ends calls neither callback (`PassengerChanges`). A request made
/// within a `PassengerChanges::Scope` carries a passenger's change.
class HTTPRequestOperation : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void(HTTPRequestOperation& operation, const QJsonValue& responseObject)>;
    using Failure = std::function<void(HTTPRequestOperation& operation, const Error& error)>;

    explicit HTTPRequestOperation(URLRequest request);
    ~HTTPRequestOperation() override;

    /// The network access manager of the process, shared by every operation.
    static QNetworkAccessManager& sharedNetworkAccessManager();
    /// The content types a JSON reply may carry.
    static bool isAcceptableContentType(const QString& MIMEType);

    const URLRequest& request() const { return m_request; }
    /// The reply's head; status 0 until a reply arrived.
    const HTTPURLResponse& response() const { return m_response; }
    QByteArray responseData() const { return m_responseData; }
    QString responseString() const { return QString::fromUtf8(m_responseData); }
    QJsonValue responseObject() const { return m_responseObject; }
    std::optional<Error> error() const { return m_error; }

    void setCompletionBlockWithSuccess(Success success, Failure failure);

    /// Sends the request; calling it again does nothing.
    void start();
    /// Stops the request; it then fails with `URLError::Cancelled`. Nothing once finished.
    void cancel();

    /// Drops the request without calling back and without touching any shared instance: for
    /// an owner that is going away.
    void abandon();

    bool isExecuting() const { return m_state == State::Executing; }
    bool isFinished() const { return m_state == State::Finished; }
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    /// Emitted when the operation ends, just before its callback runs.
    void finished();

private:
    enum class State { Ready, Executing, Finished };

    QNetworkReply* send(QNetworkAccessManager& manager) const;
    /// Bodies at least this long are decoded on a worker thread.
    static constexpr qsizetype kDecodeElsewhereBytes = 256 * 1024;

    void replyFinished();
    /// The body as JSON (an object or an array); none when it is not one.
    static std::optional<QJsonValue> decodedBody(const QByteArray& data);
    void decodeElsewhere();
    void decodedElsewhere(const std::optional<QJsonValue>& decoded);
    void checkResponseSize();
    void timeOut();
    void finish(std::optional<Error> error);
    /// Runs the callback the outcome calls for.
    void callBack(const Success& success, const Failure& failure);
    std::optional<Error> validatedResponse();
    void releaseReply();
    /// Counts the operation among the passenger's changes in flight while it runs, when its
    /// request carries one (`PassengerChanges::inFlight`).
    void countAsPassengerChange(bool counted);

    URLRequest m_request;
    HTTPURLResponse m_response;
    QByteArray m_responseData;
    QJsonValue m_responseObject;
    std::optional<Error> m_error;
    Success m_success;
    Failure m_failure;
    QPointer<QNetworkReply> m_reply;
    Scheduler::Handle m_timeout = 0;
    State m_state = State::Ready;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_decodesElsewhere = false;
    bool m_countedAsPassengerChange = false;
};

} // namespace kit
