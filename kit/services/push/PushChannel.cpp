#include "kit/services/push/PushChannel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTcpSocket>

namespace kit {

namespace {

const QByteArray OkAnswer = QByteArrayLiteral("ok\n");

QByteArray errorAnswer(const QString& reason) {
    return "error: " + reason.toUtf8() + "\n";
}

} // namespace

PushChannel::PushChannel(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, &PushChannel::accept);
}

quint16 PushChannel::listen(quint16 port) {
    if (m_server.isListening()) {
        return m_server.serverPort();
    }
    return m_server.listen(QHostAddress::LocalHost, port) ? m_server.serverPort() : 0;
}

void PushChannel::close() {
    m_server.close();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        socket->abort();
        socket->deleteLater();
    }
}

void PushChannel::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The server listens on the loopback address only; anything else is not ours to serve.
        if (!socket->peerAddress().isLoopback()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        // A line never grows past the limit in memory: a full buffer without a line end is refused.
        socket->setReadBufferSize(MaximumLineBytes + 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void PushChannel::read(QTcpSocket* socket) {
    while (socket->canReadLine()) {
        socket->write(answer(socket->readLine()));
    }
    if (!socket->canReadLine() && socket->bytesAvailable() > MaximumLineBytes) {
        socket->readAll(); // the rest of the refused line, so the answer is not lost to a reset
        socket->write(errorAnswer(QStringLiteral("payload too large")));
        socket->disconnectFromHost();
    }
}

QByteArray PushChannel::answer(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        return errorAnswer(QStringLiteral("a payload is one JSON object"));
    }
    if (!m_handler || !m_handler(document.object().toVariantMap())) {
        return errorAnswer(QStringLiteral("no application to deliver to"));
    }
    return OkAnswer;
}

} // namespace kit
