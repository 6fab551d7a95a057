#pragma once

#include "sim/http/HttpConnection.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;

namespace sim {

/// A small HTTP/1.1 server on 127.0.0.1 that hands every well-framed request to one handler.
/// So that one client cannot starve the others, a connection that waits longer than the idle
/// timeout for a complete request is dropped. At the cap on open connections a new connection
/// takes the place of the oldest one still waiting for its request, which is dropped; when
/// every open connection is being answered, the new one is answered 503 at once and closed.
class HttpServer : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultIdleTimeoutMilliseconds = 10000;
    static constexpr int DefaultMaxConnections = 64;

    explicit HttpServer(HttpConnection::Handler handler, QObject* parent = nullptr);

    /// Applies to connections accepted from now on.
    void setIdleTimeout(int milliseconds) { m_idleLimit.milliseconds = milliseconds; }
    int idleTimeout() const { return m_idleLimit.milliseconds; }
    /// The timer of the idle timeout (QTimer unless a test drives its own time).
    void setTimerSource(HttpConnection::StartTimer startTimer) {
        m_idleLimit.startTimer = std::move(startTimer);
    }
    void setMaxConnections(int connections) { m_maxConnections = connections; }
    int maxConnections() const { return m_maxConnections; }
    /// The connections open now (refused ones are not counted).
    int openConnections() const { return static_cast<int>(m_connections.size()); }

    /// Listens on 127.0.0.1 (port 0: any free port); the port taken, or 0 when it cannot listen.
    quint16 listen(quint16 port);
    quint16 port() const;

    /// Drops every connection whose request is being held unanswered.
    void releaseHeldConnections();

private:
    void acceptConnections();
    /// Drops the longest-open connection that waits for a request; false when none does.
    bool dropOldestWaitingConnection();

    HttpConnection::Handler m_handler;
    HttpConnection::IdleLimit m_idleLimit;
    int m_maxConnections = DefaultMaxConnections;
    QTcpServer* m_server;
    QList<QPointer<HttpConnection>> m_connections;
};

} // namespace sim
