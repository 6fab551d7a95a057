#pragma once

#include "sim/http/HttpConnection.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;

namespace sim {

/// A small HTTP/1.1 server on 127.0.0.1 that hands every well-framed request to one handler.
class HttpServer : public QObject {
    Q_OBJECT
public:
    explicit HttpServer(HttpConnection::Handler handler, QObject* parent = nullptr);

    /// Listens on 127.0.0.1 (port 0: any free port); the port taken, or 0 when it cannot listen.
    quint16 listen(quint16 port);
    quint16 port() const;

    /// Drops every connection whose request is being held unanswered.
    void releaseHeldConnections();

private:
    void acceptConnections();

    HttpConnection::Handler m_handler;
    QTcpServer* m_server;
    QList<QPointer<HttpConnection>> m_connections;
};

} // namespace sim
