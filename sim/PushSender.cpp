/*
 * Delivers one JSON line to a port on the local machine and reports the single-line answer through
 * `finished`. The constructor wires the socket and the timer once. Connecting writes the prepared
 * line, a complete answer line ends the exchange, and a socket error or the timer ends it as a
 * failure. `finish` lets only the first of these emit.
 */
#include "sim/PushSender.h"

#include <QHostAddress>
#include <QJsonDocument>

namespace sim {

PushSender::PushSender(QObject* parent) : QObject(parent) {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(false, QStringLiteral("the push channel did not answer")); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] { m_socket.write(m_line); });
    connect(&m_socket, &QTcpSocket::readyRead, this, &PushSender::readAnswer);
    connect(&m_socket, &QTcpSocket::errorOccurred, this,
            [this] { finish(false, QStringLiteral("push channel: %1").arg(m_socket.errorString())); });
}

void PushSender::send(quint16 port, const QJsonObject& payload) {
    // Ends any earlier connection before the flag is cleared, so each send starts from a closed
    // socket.
    m_socket.abort();
    m_finished = false;
    // The trailing newline ends the one line the channel reads, and Compact keeps the JSON itself
    // on that line.
    m_line = QJsonDocument(payload).toJson(QJsonDocument::Compact) + '\n';
    m_timeout.start(TimeoutMilliseconds);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

void PushSender::readAnswer() {
    // An answer can arrive in pieces; until a whole line is buffered, the next readyRead tries
    // again.
    if (!m_socket.canReadLine()) {
        return;
    }
    const QString answer = QString::fromUtf8(m_socket.readLine()).trimmed();
    finish(answer == QLatin1String("ok"), answer);
}

void PushSender::finish(bool delivered, const QString& answer) {
    // Timeout, error and answer can all fire for one send; only the first reports. The flag starts
    // true, so nothing reports before any send.
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_timeout.stop();
    m_socket.disconnectFromHost();
    Q_EMIT finished(delivered, answer);
}

} // namespace sim
