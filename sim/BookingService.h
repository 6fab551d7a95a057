#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

class QHttpServer;

namespace sim {

/// The in-memory booking service on loopback that the application and the tests talk to.
class BookingService : public QObject {
    Q_OBJECT
public:
    explicit BookingService(QObject* parent = nullptr);
    ~BookingService() override;

    /// Starts listening on 127.0.0.1 (port 0 takes any free port). Returns the port, or 0
    /// when it could not listen.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    /// "http://127.0.0.1:<port>/".
    QUrl baseUrl() const;

private:
    void installRoutes();

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
};

} // namespace sim
