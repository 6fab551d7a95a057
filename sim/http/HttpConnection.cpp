#include "sim/http/HttpConnection.h"

#include <QTcpSocket>
#include <QTimer>

namespace sim {

namespace {

// How much a client may send while its request is still being answered.
constexpr qsizetype MaxBufferedBytes =
    HttpRequestParser::MaxHeaderBytes + HttpRequestParser::MaxBodyBytes + HttpRequestParser::MaxLineBytes;
// How long a connection keeps reading (and dropping) what the client still sends after a malformed
// request, so that closing it does not reset the connection before the client has read the 400.
constexpr int LingerMilliseconds = 2000;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool statusHasBody(int status) {
    return status >= 200 && status != 204 && status != 304;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, Handler handler, IdleLimit idleLimit, QObject* parent)
    : QObject(parent), m_socket(socket), m_handler(std::move(handler)), m_idleLimit(std::move(idleLimit)) {
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::finished);
    if (m_socket->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, &HttpConnection::readIncoming);
    }
    startIdleTimer();
}

void HttpConnection::abort() {
    m_state = State::Closing;
    m_socket->abort();
}

void HttpConnection::refuse(const Reply& reply) {
    write(reply, true, AfterReply::Linger);
}

void HttpConnection::startIdleTimer() {
    if (!m_idleLimit.startTimer) {
        return;
    }
    const quint64 timer = ++m_idleTimers;
    m_idleLimit.startTimer(this, m_idleLimit.milliseconds, [this, timer] {
        // Only while the connection waits for a request: a request being answered or held
        // is the service's doing, not the client's.
        if (timer == m_idleTimers && m_state == State::Reading) {
            abort();
        }
    });
}

void HttpConnection::readIncoming() {
    const QByteArray incoming = m_socket->readAll();
    if (m_state == State::Closing) {
        return; // dropped: the answer is out and the connection is going
    }
    m_buffer += incoming;
    if (m_buffer.size() > MaxBufferedBytes) {
        abort();
        return;
    }
    processBuffer();
}

void HttpConnection::processBuffer() {
    if (m_processing) {
        return; // the loop below goes on once the current handler returns
    }
    m_processing = true;
    while (m_state == State::Reading) {
        const HttpRequestParser::Progress progress = m_parser.parse(m_buffer);
        if (progress == HttpRequestParser::Progress::NeedMore) {
            break;
        }
        if (progress == HttpRequestParser::Progress::Malformed) {
            write(Reply::message(400, m_parser.error()), true, AfterReply::Linger);
            break;
        }
        const RawRequest request = m_parser.takeRequest();
        m_state = State::Answering;
        deliver(m_handler(request), request);
    }
    m_processing = false;
}

void HttpConnection::deliver(const Reply& reply, const RawRequest& request) {
    if (reply.delivery == Reply::Delivery::Hold) {
        m_state = State::Held;
        return;
    }
    const bool bodyAllowed = request.method != "HEAD";
    const auto answer = [this, reply, bodyAllowed, keepAlive = request.keepAlive] {
        write(reply, bodyAllowed, keepAlive ? AfterReply::KeepOpen : AfterReply::Close);
        if (m_state == State::Answering) {
            m_state = State::Reading;
            startIdleTimer();
            processBuffer();
        }
    };
    if (reply.delayMilliseconds > 0) {
        QTimer::singleShot(reply.delayMilliseconds, this, answer);
    } else {
        answer();
    }
}

void HttpConnection::write(const Reply& reply, bool bodyAllowed, AfterReply after) {
    QByteArray message =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        message += name + ": " + value + "\r\n";
    }
    const bool hasBody = statusHasBody(reply.status);
    if (hasBody) {
        message += QByteArray(ContentLengthHeader) + ": " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    if (after != AfterReply::KeepOpen) {
        message += QByteArray(ConnectionHeader) + ": close\r\n";
    }
    message += "\r\n";
    if (hasBody && bodyAllowed) {
        message += reply.body;
    }
    m_socket->write(message);
    // Out to the system now: a client that half-closes after its request makes the socket drop
    // whatever is still buffered here.
    m_socket->flush();
    if (after == AfterReply::KeepOpen) {
        return;
    }
    m_state = State::Closing;
    m_buffer.clear();
    if (after == AfterReply::Close) {
        m_socket->disconnectFromHost(); // after what is written has gone out
    } else {
        QTimer::singleShot(LingerMilliseconds, m_socket, &QTcpSocket::disconnectFromHost);
    }
}

} // namespace sim
