/*
 * The client for the booking service, built on kit::HTTPRequestOperationManager. Every verb method
 * funnels into one of two builders. requestWithHeaders uses the serializer without explicit
 * credentials and adds extra headers; requestAsUser passes given credentials to the serializer.
 * Both end in executeRequest, which wraps the callbacks and enqueues the operation. The wrappers
 * run the server-message handler after success, swallow failures of cancelled operations and
 * convert transport errors with mappedError. The current-user provider is shared state, read on
 * each call to currentUser.
 */
#include "core/ORVHTTPRequestOperationManager.h"

#include "kit/net/HTTPMethodName.h"
#include "kit/net/URLError.h"

#include <QJsonDocument>
#include <array>

namespace {

// Transport codes counted as a lost network. Each becomes the single
// NetworkErrorDomain/NetworkErrorCode error, which ORVErrorMessageHelper answers with the
// connection texts.
constexpr std::array kNetworkRelatedCodes = {
    kit::URLError::TimedOut,
    kit::URLError::NetworkConnectionLost,
    kit::URLError::CannotConnectToHost,
    kit::URLError::InternationalRoamingOff,
    kit::URLError::CallIsActive,
    kit::URLError::NotConnectedToInternet,
    kit::URLError::DataNotAllowed,
    // What a machine without a network answers for any host name.
    kit::URLError::CannotFindHost,
};

} // namespace

ORVHTTPRequestOperationManager::ORVHTTPRequestOperationManager(const QUrl& baseURL)
    : kit::HTTPRequestOperationManager(baseURL) {
    // The serializer gets this manager by reference. requestSerializer() relies on the installed
    // serializer being this type, since it casts to it unchecked.
    setRequestSerializer(std::make_unique<ORVRequestSerializer>(*this));
}

ORVRequestSerializer& ORVHTTPRequestOperationManager::requestSerializer() const {
    return static_cast<ORVRequestSerializer&>(kit::HTTPRequestOperationManager::requestSerializer());
}

void ORVHTTPRequestOperationManager::setCurrentUserProvider(
    std::shared_ptr<const ORVCurrentUserProvider> provider) {
    // The provider may be null; currentUser then returns nothing.
    m_currentUserProvider = std::move(provider);
}

std::optional<ORVRequestCredentials> ORVHTTPRequestOperationManager::currentUser() const {
    // The provider is asked on every call, so a change of user applies from the next request on.
    return m_currentUserProvider ? m_currentUserProvider->currentUserCredentials() : std::nullopt;
}

kit::URLRequest ORVHTTPRequestOperationManager::requestWithHeaders(const QString& method, const QString& path,
                                                                   const kit::HTTPHeaderFields& headers,
                                                                   const QJsonValue& parameters,
                                                                   Carries carries) const {
    kit::URLRequest request =
        requestSerializer().requestWithMethod(method, URLStringForPath(path), parameters);
    // Extra headers are applied after the serializer has built the request, in the order the map
    // gives them.
    for (const auto& [field, value] : headers) {
        request.setValue(value, field);
    }
    // Every request built here carries the passenger-change mark, true or false, taken from
    // `carries`.
    request.setCarriesPassengerChange(carries == Carries::PassengerChange);
    return request;
}

ORVHTTPRequestOperationManager::Operation ORVHTTPRequestOperationManager::requestWithMethod(
    const QString& method, const QString& urlString, const kit::HTTPHeaderFields& headers,
    const QJsonValue& parameters, Success success, Failure failure, Carries carries) {
    // Builds the request, then executes it; this path always goes through requestWithHeaders and
    // so never takes explicit credentials.
    return executeRequest(requestWithHeaders(method, urlString, headers, parameters, carries),
                          std::move(success), std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::GET(const QString& path, const kit::HTTPHeaderFields& headers,
                                    const QJsonValue& parameters, Success success, Failure failure) {
    return requestWithMethod(kit::HTTPMethodName::Get, path, headers, parameters, std::move(success),
                             std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::POST(const QString& path, const kit::HTTPHeaderFields& headers,
                                     const QJsonValue& parameters, Success success, Failure failure,
                                     Carries carries) {
    return requestWithMethod(kit::HTTPMethodName::Post, path, headers, parameters, std::move(success),
                             std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::PUT(const QString& path, const kit::HTTPHeaderFields& headers,
                                    const QJsonValue& parameters, Success success, Failure failure,
                                    Carries carries) {
    return requestWithMethod(kit::HTTPMethodName::Put, path, headers, parameters, std::move(success),
                             std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::GET(const QString& path, const kit::HTTPHeaderFields& headers,
                                    const QJsonValue& parameters, bool ignoreCachedData, Success success,
                                    Failure failure) {
    // Built here rather than through requestWithMethod so the cache policy can be set before
    // enqueueing. This is the only GET that can bypass the local cache.
    kit::URLRequest request = requestWithHeaders(kit::HTTPMethodName::Get, path, headers, parameters);
    if (ignoreCachedData) {
        request.setCachePolicy(kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    }
    return executeRequest(request, std::move(success), std::move(failure));
}

ORVHTTPRequestOperationManager::Operation ORVHTTPRequestOperationManager::requestAsUser(
    const QString& method, const QString& path, const std::optional<ORVRequestCredentials>& user,
    const QJsonValue& parameters, Success success, Failure failure, Carries carries) {
    // No extra headers on this path. A nullopt user is passed to the serializer as it is.
    kit::URLRequest request =
        requestSerializer().requestWithMethod(method, URLStringForPath(path), user, parameters);
    request.setCarriesPassengerChange(carries == Carries::PassengerChange);
    return executeRequest(request, std::move(success), std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::GETAsUser(const QString& path,
                                          const std::optional<ORVRequestCredentials>& user,
                                          const QJsonValue& parameters, Success success, Failure failure) {
    return requestAsUser(kit::HTTPMethodName::Get, path, user, parameters, std::move(success),
                         std::move(failure), Carries::NoPassengerChange);
}

ORVHTTPRequestOperationManager::Operation ORVHTTPRequestOperationManager::POSTAsUser(
    const QString& path, const std::optional<ORVRequestCredentials>& user, const QJsonValue& parameters,
    Success success, Failure failure, Carries carries) {
    return requestAsUser(kit::HTTPMethodName::Post, path, user, parameters, std::move(success),
                         std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation ORVHTTPRequestOperationManager::PUTAsUser(
    const QString& path, const std::optional<ORVRequestCredentials>& user, const QJsonValue& parameters,
    Success success, Failure failure, Carries carries) {
    return requestAsUser(kit::HTTPMethodName::Put, path, user, parameters, std::move(success),
                         std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation ORVHTTPRequestOperationManager::GET(const QString& path,
                                                                              const QJsonValue& parameters,
                                                                              Success success,
                                                                              Failure failure) {
    // The header-less overloads pass an empty header map and otherwise behave like the variants
    // that take headers.
    return requestWithMethod(kit::HTTPMethodName::Get, path, {}, parameters, std::move(success),
                             std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::POST(const QString& path, const QJsonValue& parameters, Success success,
                                     Failure failure, Carries carries) {
    return requestWithMethod(kit::HTTPMethodName::Post, path, {}, parameters, std::move(success),
                             std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::PUT(const QString& path, const QJsonValue& parameters, Success success,
                                    Failure failure, Carries carries) {
    return requestWithMethod(kit::HTTPMethodName::Put, path, {}, parameters, std::move(success),
                             std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::DELETE(const QString& path, const QJsonValue& parameters, Success success,
                                       Failure failure, Carries carries) {
    // Only DELETE has no variant with headers or credentials.
    return requestWithMethod(kit::HTTPMethodName::Delete, path, {}, parameters, std::move(success),
                             std::move(failure), carries);
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::executeRequest(const kit::URLRequest& request, Success success,
                                               Failure failure) {
    // The operation is created before it is enqueued and is returned so the caller can keep or
    // cancel it.
    Operation operation = HTTPRequestOperationWithRequest(request, std::move(success), std::move(failure));
    enqueueOperation(operation);
    return operation;
}

ORVHTTPRequestOperationManager::Operation
ORVHTTPRequestOperationManager::HTTPRequestOperationWithRequest(const kit::URLRequest& request,
                                                                Success success, Failure failure) {
    // The handler is captured by value when the operation is built, so a handler set later does
    // not reach operations already made. The caller's success runs before the handler.
    auto succeeded = [success = std::move(success), handler = m_serverMessageHandler](
                         kit::HTTPRequestOperation& operation, const QJsonValue& responseObject) {
        if (success) {
            success(operation, responseObject);
        }
        if (handler) {
            handler(responseObject, operation);
        }
    };
    auto failed = [failure = std::move(failure)](kit::HTTPRequestOperation& operation,
                                                 const kit::Error& error) {
        // Once an operation is cancelled, the caller's failure callback never runs.
        if (operation.isCancelled()) {
            return;
        }
        if (failure) {
            // mappedError can return nullopt, so the failure callback may receive no error at all.
            failure(operation, mappedError(operation, error));
        }
    };
    return kit::HTTPRequestOperationManager::HTTPRequestOperationWithRequest(request, std::move(succeeded),
                                                                             std::move(failed));
}

void ORVHTTPRequestOperationManager::cancelHTTPOperationsWithMethod(const QString& method,
                                                                    const QString& path) {
    // Paths are given without a leading slash, and cancelOperations matches on the slashed form.
    // For example "a/b" becomes "/a/b".
    cancelOperations(method, QLatin1Char('/') + path);
}

bool ORVHTTPRequestOperationManager::errorIsNetworkRelated(const kit::Error& error) {
    // Both the domain and the code must match; the same code from another domain is not counted.
    return error.domain == kit::URLError::Domain &&
           std::find(kNetworkRelatedCodes.begin(), kNetworkRelatedCodes.end(), error.code) !=
               kNetworkRelatedCodes.end();
}

std::optional<kit::Error>
ORVHTTPRequestOperationManager::mappedError(const kit::HTTPRequestOperation& operation,
                                            const kit::Error& transportError) {
    if (errorIsNetworkRelated(transportError)) {
        // The mapped error has empty userInfo, so no server body survives a network failure.
        return kit::Error{NetworkErrorDomain, NetworkErrorCode, {}};
    }
    if (operation.responseString().isEmpty()) {
        // An empty body yields no error value; ORVErrorMessageHelper then has neither a server
        // message nor body data to read.
        return std::nullopt;
    }
    kit::Error error = transportError;
    // A body that is not JSON leaves the transport error without ServerResponseKey. An object or
    // an array is attached as it was parsed.
    const QJsonDocument body = QJsonDocument::fromJson(operation.responseData());
    if (body.isObject()) {
        error.userInfo.insert(ServerResponseKey, body.object());
    } else if (body.isArray()) {
        error.userInfo.insert(ServerResponseKey, body.array());
    }
    return error;
}
