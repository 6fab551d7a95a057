#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

namespace sim {

/// Hands one push payload to a running application's local push channel on 127.0.0.1, as
/// the phone's push service would deliver it, and reports the channel's answer.
///
/// The channel reads one JSON object per line and answers each with one line: "ok", or
/// "error: <reason>". No answer within `TimeoutMilliseconds` counts as a failure.
class PushSender : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMilliseconds = 5000;

    explicit PushSender(QObject* parent = nullptr);

    /// Sends `payload` to the channel on `port`; `finished` follows exactly once.
    void send(quint16 port, const QJsonObject& payload);

Q_SIGNALS:
    /// `delivered` when the channel answered "ok"; `answer` is its answer or what went wrong.
    void finished(bool delivered, const QString& answer);

private:
    void readAnswer();
    void finish(bool delivered, const QString& answer);

    QTcpSocket m_socket;
    QTimer m_timeout;
    QByteArray m_line;
    bool m_finished = true;
};

} // namespace sim
