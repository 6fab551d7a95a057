#pragma once

#include <QObject>
#include <QTcpServer>
#include <QVariantMap>
#include <functional>

class QTcpSocket;

namespace kit {

/// The local push channel: a listener on 127.0.0.1 only, through which another program on the
/// same machine (`orvanta-sim --push <port> '<payload>'`) hands payloads to the running
/// application, as the phone's push service would.
///
/// The protocol is one payload per line: a JSON object in UTF-8 ended by "\n", at most
/// `MaximumLineBytes` long. Each line is answered with one line, "ok" when the payload was
/// delivered and "error: <reason>" otherwise; a line that is too long is answered and the
/// connection closed. Blank lines are ignored.
class PushChannel : public QObject {
    Q_OBJECT
public:
    /// Delivers one payload; false when there was nobody to deliver it to.
    using Handler = std::function<bool(const QVariantMap& payload)>;

    static constexpr qint64 MaximumLineBytes = 64 * 1024;

    explicit PushChannel(Handler handler, QObject* parent = nullptr);

    /// Listens on 127.0.0.1 (port 0 takes any free port). Returns the port, or 0 when it could
    /// not listen. A channel that listens already keeps its port.
    quint16 listen(quint16 port = 0);
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    /// Stops listening; open connections are closed.
    void close();

private:
    void accept();
    void read(QTcpSocket* socket);
    QByteArray answer(const QByteArray& line);

    QTcpServer m_server;
    Handler m_handler;
};

} // namespace kit
