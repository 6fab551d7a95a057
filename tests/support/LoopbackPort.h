#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace testsupport {

/// A loopback port that nothing listens on (taken, then given back): connecting to it is
/// refused.
inline quint16 closedLoopbackPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace testsupport
