#include "sim/http/HttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace sim {

namespace {

const QString kIdleTimerName = QStringLiteral("sim-idle-timer");

// One idle timer per connection, restarted for each request; its earlier callback is dropped,
// which changes nothing since a connection heeds only its latest idle timer. A fresh timer for
// every request would leave thousands pending on a busy connection, and every timer started or
// stopped on the thread (the client's own among them) would then take longer.
void restartIdleTimer(QObject* context, int milliseconds, std::function<void()> callback) {
    auto* timer = context->findChild<QTimer*>(kIdleTimerName, Qt::FindDirectChildrenOnly);
    if (timer == nullptr) {
        timer = new QTimer(context);
        timer->setObjectName(kIdleTimerName);
        timer->setSingleShot(true);
    }
    QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(timer, &QTimer::timeout, context, std::move(callback));
    timer->setTimerType(milliseconds >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer);
    timer->start(milliseconds);
}

} // namespace

HttpServer::HttpServer(HttpConnection::Handler handler, QObject* parent)
    : QObject(parent),
      m_handler(std::move(handler)), m_idleLimit{DefaultIdleTimeoutMilliseconds, restartIdleTimer},
      m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

quint16 HttpServer::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port) ? m_server->serverPort() : 0;
}

quint16 HttpServer::port() const {
    return m_server->isListening() ? m_server->serverPort() : 0;
}

void HttpServer::releaseHeldConnections() {
    const QList<QPointer<HttpConnection>> connections = m_connections; // aborting shortens the list
    for (const QPointer<HttpConnection>& connection : connections) {
        if (connection && connection->isHeld()) {
            connection->abort();
        }
    }
}

bool HttpServer::dropOldestWaitingConnection() {
    // The list is in the order the connections were accepted.
    const auto oldest = std::find_if(m_connections.cbegin(), m_connections.cend(),
                                     [](const QPointer<HttpConnection>& connection) {
                                         return connection && connection->isWaitingForRequest();
                                     });
    if (oldest == m_connections.cend()) {
        return false;
    }
    const QPointer<HttpConnection> dropped = *oldest;
    m_connections.removeAll(dropped);
    dropped->abort();
    return true;
}

void HttpServer::acceptConnections() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_connections.size() >= m_maxConnections && !dropOldestWaitingConnection()) {
            auto* refused = new HttpConnection(socket, m_handler, {}, this);
            connect(refused, &HttpConnection::finished, refused, &QObject::deleteLater);
            refused->refuse(Reply::message(503, QStringLiteral("Too many connections; try again shortly.")));
            continue;
        }
        auto* connection = new HttpConnection(socket, m_handler, m_idleLimit, this);
        m_connections.append(connection);
        connect(connection, &HttpConnection::finished, this, [this, connection] {
            m_connections.removeAll(connection);
            connection->deleteLater();
        });
    }
}

} // namespace sim
