#pragma once

#include "core/ORVCurrentUserProvider.h"
#include "core/ORVRequestCredentials.h"
#include "core/ORVRequestSerializer.h"
#include "kit/foundation/Error.h"
#include "kit/net/HTTPRequestOperationManager.h"

#include <QJsonValue>
#include <functional>
#include <memory>
#include <optional>

/// Runs the booking service's requests: every request is signed (service key, credentials),
/// its failure is mapped for the caller, and a cancelled request calls neither callback.
///
/// Failure mapping: a network failure (see `errorIsNetworkRelated`) becomes "ORVNetworkError"
/// 666 without user information; any other failure with a reply body keeps the transport's
/// domain, code and user information and adds the body parsed as JSON under
/// "ORVServerResponse" (absent when the body is not JSON); a failure with an empty body passes
/// no error value.
class ORVHTTPRequestOperationManager : public kit::HTTPRequestOperationManager {
public:
    using Operation = std::shared_ptr<kit::HTTPRequestOperation>;
    /// Receives the operation and the decoded JSON body (null for an empty body).
    using Success =
        std::function<void(kit::HTTPRequestOperation& operation, const QJsonValue& responseObject)>;
    /// Receives the operation and the mapped error value, or nothing when the body was empty.
    using Failure =
        std::function<void(kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error)>;
    /// Runs after the caller's success callback of every request.
    using ServerMessageHandler =
        std::function<void(const QJsonValue& responseObject, kit::HTTPRequestOperation& operation)>;

    static inline const QString NetworkErrorDomain = QStringLiteral("ORVNetworkError");
    static constexpr qint64 NetworkErrorCode = 666;
    static inline const QString ServerResponseKey = QStringLiteral("ORVServerResponse");

    /// Whether a request carries a change the passenger made to their account or trips, or
    /// something they sent for the service to act on (a mail, a form, a code)
    /// (`kit::URLRequest::carriesPassengerChange`): the application's end waits for those, and
    /// only for those. Each endpoint that sends such a change says so where it calls its verb;
    /// what their callbacks send, and what is sent within a `kit::PassengerChanges::Scope`,
    /// carries the change too.
    enum class Carries { NoPassengerChange, PassengerChange };

    explicit ORVHTTPRequestOperationManager(const QUrl& baseURL);

    /// The booking-service key written into every query.
    QString APIKey() const { return m_APIKey; }
    void setAPIKey(const QString& key) { m_APIKey = key; }

    ORVRequestSerializer& requestSerializer() const;

    /// Who the current user is; none by default, so requests then carry no credentials.
    void setCurrentUserProvider(std::shared_ptr<const ORVCurrentUserProvider> provider);
    std::optional<ORVRequestCredentials> currentUser() const;

    /// The handler of server messages in successful replies, run after the caller's success
    /// callback; none by default. Requests keep the handler that was set when they were made.
    void setServerMessageHandler(ServerMessageHandler handler) {
        m_serverMessageHandler = std::move(handler);
    }

    // Verbs with extra header fields, which replace default header fields of the same name.
    Operation GET(const QString& path, const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                  Success success, Failure failure);
    Operation POST(const QString& path, const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                   Success success, Failure failure, Carries carries = Carries::NoPassengerChange);
    Operation PUT(const QString& path, const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                  Success success, Failure failure, Carries carries = Carries::NoPassengerChange);
    /// A GET that, with `ignoreCachedData`, never takes a locally cached reply.
    Operation GET(const QString& path, const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                  bool ignoreCachedData, Success success, Failure failure);

    // Verbs signed with the given user's credentials (none for no user), not the current user's.
    Operation GETAsUser(const QString& path, const std::optional<ORVRequestCredentials>& user,
                        const QJsonValue& parameters, Success success, Failure failure);
    Operation POSTAsUser(const QString& path, const std::optional<ORVRequestCredentials>& user,
                         const QJsonValue& parameters, Success success, Failure failure,
                         Carries carries = Carries::NoPassengerChange);
    Operation PUTAsUser(const QString& path, const std::optional<ORVRequestCredentials>& user,
                        const QJsonValue& parameters, Success success, Failure failure,
                        Carries carries = Carries::NoPassengerChange);

    // Plain verbs.
    Operation GET(const QString& path, const QJsonValue& parameters, Success success, Failure failure);
    Operation POST(const QString& path, const QJsonValue& parameters, Success success, Failure failure,
                   Carries carries = Carries::NoPassengerChange);
    Operation PUT(const QString& path, const QJsonValue& parameters, Success success, Failure failure,
                  Carries carries = Carries::NoPassengerChange);
    Operation DELETE(const QString& path, const QJsonValue& parameters, Success success, Failure failure,
                     Carries carries = Carries::NoPassengerChange);

    /// The common body of the verbs with header fields.
    Operation requestWithMethod(const QString& method, const QString& urlString,
                                const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                                Success success, Failure failure,
                                Carries carries = Carries::NoPassengerChange);
    /// Creates the operation for a built request and starts it.
    Operation executeRequest(const kit::URLRequest& request, Success success, Failure failure);
    /// An operation whose callbacks are wrapped: success, then the server-message handler;
    /// failure mapped; neither when cancelled.
    Operation HTTPRequestOperationWithRequest(const kit::URLRequest& request, Success success,
                                              Failure failure);

    /// Cancels every request in flight with that method whose URL path is "/" + `path`.
    void cancelHTTPOperationsWithMethod(const QString& method, const QString& path);

    /// Whether a transport error means the network failed (timeout, lost or refused connection,
    /// no connection, host name not found, ...) rather than the server or the request.
    static bool errorIsNetworkRelated(const kit::Error& error);
    /// What the caller's failure callback receives for a transport error of `operation`.
    static std::optional<kit::Error> mappedError(const kit::HTTPRequestOperation& operation,
                                                 const kit::Error& transportError);

private:
    kit::URLRequest requestWithHeaders(const QString& method, const QString& path,
                                       const kit::HTTPHeaderFields& headers, const QJsonValue& parameters,
                                       Carries carries = Carries::NoPassengerChange) const;
    /// Sends a request signed with `user`'s credentials (none for no user).
    Operation requestAsUser(const QString& method, const QString& path,
                            const std::optional<ORVRequestCredentials>& user, const QJsonValue& parameters,
                            Success success, Failure failure, Carries carries);

    QString m_APIKey;
    std::shared_ptr<const ORVCurrentUserProvider> m_currentUserProvider;
    ServerMessageHandler m_serverMessageHandler;
};
