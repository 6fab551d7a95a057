#include "sim/BookingService.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonDocument>

namespace sim {

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(":/sim/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("{}");
}

} // namespace

BookingService::BookingService(QObject* parent) : QObject(parent), m_server(std::make_unique<QHttpServer>()) {
    installRoutes();
}

BookingService::~BookingService() = default;

void BookingService::installRoutes() {
    m_server->route(QStringLiteral("/clientconfig"), [] {
        return QHttpServerResponse(QByteArray("application/json"),
                                   fixture(QStringLiteral("clientconfig.json")));
    });
}

quint16 BookingService::listen(quint16 port) {
    m_port = static_cast<quint16>(m_server->listen(QHostAddress::LocalHost, port));
    return m_port;
}

QUrl BookingService::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

} // namespace sim
