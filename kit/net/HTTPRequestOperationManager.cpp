#include "kit/net/HTTPRequestOperationManager.h"

namespace kit {

namespace {

// Operations are QObjects: a finished one goes with the next turn of the event loop, after its
// callbacks have returned.
std::shared_ptr<HTTPRequestOperation> makeOperation(const URLRequest& request) {
    return std::shared_ptr<HTTPRequestOperation>(
        new HTTPRequestOperation(request), [](HTTPRequestOperation* operation) { operation->deleteLater(); });
}

} // namespace

HTTPRequestOperationManager::HTTPRequestOperationManager(QUrl baseURL)
    : m_baseURL(std::move(baseURL)), m_requestSerializer(std::make_unique<JSONRequestSerializer>()) {}

HTTPRequestOperationManager::~HTTPRequestOperationManager() {
    // Operations still in flight are dropped without calling back: their callbacks may refer
    // to what is being destroyed.
    for (const auto& operation : std::as_const(m_operations)) {
        QObject::disconnect(operation.get(), nullptr, &m_context, nullptr);
        operation->abandon();
    }
}

void HTTPRequestOperationManager::setRequestSerializer(std::unique_ptr<JSONRequestSerializer> serializer) {
    m_requestSerializer = std::move(serializer);
}

QString HTTPRequestOperationManager::URLStringForPath(const QString& path) const {
    QUrl relative;
    const qsizetype queryStart = path.indexOf(QLatin1Char('?'));
    // The path is URL text: escapes it already holds are kept (a user name in a path is sent
    // percent-encoded), anything not allowed in a path is escaped.
    relative.setPath(queryStart < 0 ? path : path.left(queryStart), QUrl::TolerantMode);
    if (queryStart >= 0) {
        relative.setQuery(path.mid(queryStart + 1));
    }
    return m_baseURL.resolved(relative).toString(QUrl::FullyEncoded);
}

std::shared_ptr<HTTPRequestOperation> HTTPRequestOperationManager::HTTPRequestOperationWithRequest(
    const URLRequest& request, HTTPRequestOperation::Success success, HTTPRequestOperation::Failure failure) {
    auto operation = makeOperation(request);
    operation->setCompletionBlockWithSuccess(std::move(success), std::move(failure));
    return operation;
}

void HTTPRequestOperationManager::enqueueOperation(const std::shared_ptr<HTTPRequestOperation>& operation) {
    if (!operation || operation->isExecuting() || operation->isFinished() ||
        m_operations.contains(operation)) {
        return;
    }
    m_operations.append(operation);
    const HTTPRequestOperation* identity = operation.get();
    QObject::connect(operation.get(), &HTTPRequestOperation::finished, &m_context,
                     [this, identity] { remove(identity); });
    operation->start();
}

void HTTPRequestOperationManager::cancelOperations(const QString& method, const QString& URLPath) {
    const auto inFlight = m_operations;
    for (const auto& operation : inFlight) {
        const URLRequest& request = operation->request();
        if (request.HTTPMethod() == method && request.url().path() == URLPath) {
            operation->cancel();
        }
    }
}

void HTTPRequestOperationManager::remove(const HTTPRequestOperation* operation) {
    m_operations.removeIf([operation](const auto& candidate) { return candidate.get() == operation; });
}

} // namespace kit
