#include "sim/http/HttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace sim {

HttpServer::HttpServer(HttpConnection::Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QTcpServer(this)) {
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

void HttpServer::acceptConnections() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* connection = new HttpConnection(socket, m_handler, this);
        m_connections.append(connection);
        connect(connection, &HttpConnection::finished, this, [this, connection] {
            m_connections.removeAll(connection);
            connection->deleteLater();
        });
    }
}

} // namespace sim
