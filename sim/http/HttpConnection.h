#pragma once

#include "sim/Reply.h"
#include "sim/http/HttpRequestParser.h"

#include <QByteArray>
#include <QObject>
#include <functional>

class QTcpSocket;

namespace sim {

/// One client connection: reads requests one after another, hands each to the handler and writes
/// its reply (at once, after the reply's delay, or never when the reply is held). A malformed
/// request is answered with 400 and the connection is closed.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<Reply(const RawRequest&)>;
    /// Calls `callback` once after `milliseconds`, unless `context` is gone by then.
    using StartTimer =
        std::function<void(QObject* context, int milliseconds, std::function<void()> callback)>;

    /// How long a connection may wait for a complete request before it is dropped, and the
    /// timer that measures it.
    struct IdleLimit {
        int milliseconds = 10000;
        StartTimer startTimer;
    };

    /// Takes `socket` over (it becomes a child). The idle limit runs from the start and again
    /// after every answer that keeps the connection open; bytes of an unfinished request do
    /// not restart it.
    HttpConnection(QTcpSocket* socket, Handler handler, IdleLimit idleLimit, QObject* parent = nullptr);

    /// Whether a request waits for a reply that will never come.
    bool isHeld() const { return m_state == State::Held; }
    /// Whether the connection waits for the client's next request (none is being answered).
    bool isWaitingForRequest() const { return m_state == State::Reading; }
    /// Drops the connection at once, unanswered.
    void abort();
    /// Answers `reply` without reading a request and closes the connection.
    void refuse(const Reply& reply);

Q_SIGNALS:
    /// The connection is over; the owner may delete it.
    void finished();

private:
    enum class State { Reading, Answering, Held, Closing };

    void readIncoming();
    void processBuffer();
    void deliver(const Reply& reply, const RawRequest& request);
    enum class AfterReply { KeepOpen, Close, Linger };

    void write(const Reply& reply, bool bodyAllowed, AfterReply after);
    void startIdleTimer();

    QTcpSocket* m_socket;
    Handler m_handler;
    HttpRequestParser m_parser;
    QByteArray m_buffer;
    State m_state = State::Reading;
    bool m_processing = false;
    IdleLimit m_idleLimit;
    /// Counts the idle timers started; only the latest one may drop the connection.
    quint64 m_idleTimers = 0;
};

} // namespace sim
