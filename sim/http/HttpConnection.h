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

    /// Takes `socket` over (it becomes a child).
    HttpConnection(QTcpSocket* socket, Handler handler, QObject* parent = nullptr);

    /// Whether a request waits for a reply that will never come.
    bool isHeld() const { return m_state == State::Held; }
    /// Drops the connection at once, unanswered.
    void abort();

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

    QTcpSocket* m_socket;
    Handler m_handler;
    HttpRequestParser m_parser;
    QByteArray m_buffer;
    State m_state = State::Reading;
    bool m_processing = false;
};

} // namespace sim
