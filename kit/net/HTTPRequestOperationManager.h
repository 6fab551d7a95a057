#pragma once

#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/JSONRequestSerializer.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

namespace kit {

/// Runs requests relative to a base address: builds them with its request serializer, creates
/// operations and keeps those in flight in its operation list, from which they can be listed
/// and cancelled by method and path.
class HTTPRequestOperationManager {
public:
    explicit HTTPRequestOperationManager(QUrl baseURL);
    virtual ~HTTPRequestOperationManager();

    HTTPRequestOperationManager(const HTTPRequestOperationManager&) = delete;
    HTTPRequestOperationManager& operator=(const HTTPRequestOperationManager&) = delete;

    QUrl baseURL() const { return m_baseURL; }
    void setBaseURL(const QUrl& baseURL) { m_baseURL = baseURL; }

    JSONRequestSerializer& requestSerializer() const { return *m_requestSerializer; }
    void setRequestSerializer(std::unique_ptr<JSONRequestSerializer> serializer);

    /// The absolute URL text of `path` resolved against the base address (a path may carry a
    /// query of its own after "?").
    QString URLStringForPath(const QString& path) const;

    /// An operation for `request` with the given callbacks, not started yet.
    std::shared_ptr<HTTPRequestOperation>
    HTTPRequestOperationWithRequest(const URLRequest& request, HTTPRequestOperation::Success success,
                                    HTTPRequestOperation::Failure failure);
    /// Adds the operation to the operation list and starts it; it leaves the list when it ends.
    void enqueueOperation(const std::shared_ptr<HTTPRequestOperation>& operation);

    /// The operations in flight, oldest first.
    QList<std::shared_ptr<HTTPRequestOperation>> operations() const { return m_operations; }
    /// Cancels every operation in flight whose method equals `method` and whose URL path equals
    /// `URLPath` exactly.
    void cancelOperations(const QString& method, const QString& URLPath);

private:
    void remove(const HTTPRequestOperation* operation);

    QUrl m_baseURL;
    std::unique_ptr<JSONRequestSerializer> m_requestSerializer;
    QList<std::shared_ptr<HTTPRequestOperation>> m_operations;
    QObject m_context;
};

} // namespace kit
