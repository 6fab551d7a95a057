/*
 * Client helpers for tests against the simulated service. HttpClient goes through
 * QNetworkAccessManager, appending the request envelope the service expects unless the caller
 * wrote one, and finished turns a reply into a Response once it completes. rawExchange, rawStatus
 * and rawBody work on bare bytes over a TCP socket, so malformed requests can be sent and the
 * answer split by hand.
 */
#include "SimClient.h"

#include "sim/Envelope.h"
#include "support/TestSupport.h"

#include <QNetworkRequest>
#include <QTcpSocket>

namespace simtest {

namespace {

// Whether `data` holds a whole response: its head and as many body bytes as it announces.
bool isWholeResponse(const QByteArray& data) {
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    qsizetype length = 0;
    // Header names are matched case-insensitively and mid(15) skips "content-length:"; with
    // several such lines the last wins, and without one the body counts as empty. Example: a head
    // ending at 40 with length 5 needs at least 49 bytes.
    for (const QByteArray& line : data.first(headEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    return data.size() >= headEnd + 4 + length;
}

// The envelope the service asks of every request, unless the test writes its own.
QString withEnvelope(const QString& pathAndQuery) {
    // A query that already names apiKey= or deviceos= is left as it is, so a test can send an
    // incomplete or wrong envelope.
    if (pathAndQuery.contains(QStringLiteral("apiKey=")) ||
        pathAndQuery.contains(QStringLiteral("deviceos="))) {
        return pathAndQuery;
    }
    // Joins with & when a query is already there, else with ?, and uses the first API key a
    // default Envelope holds.
    return pathAndQuery + (pathAndQuery.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           QStringLiteral("format=json&apiKey=%1&deviceos=ios").arg(sim::Envelope().APIKeys().value(0));
}

} // namespace

QNetworkReply* HttpClient::send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
                                const QMap<QByteArray, QByteArray>& headers) {
    QNetworkRequest request(m_baseUrl.resolved(QUrl(withEnvelope(pathAndQuery))));
    // AlwaysNetwork keeps a cached answer from being returned for a repeated request.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        request.setRawHeader(it.key(), it.value());
    }
    return m_manager.sendCustomRequest(request, method, body);
}

Response HttpClient::exchange(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body,
                              const QMap<QByteArray, QByteArray>& headers) {
    return finished(send(method, pathAndQuery, body, headers));
}

Response HttpClient::finished(QNetworkReply* reply) {
    testsupport::waitFor([reply] { return reply->isFinished(); });
    Response response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        // Names are lowered so lookups such as headers.value("warning") work whatever case the
        // server used.
        response.headers.insert(name.toLower(), value);
    }
    response.body = reply->readAll();
    response.error = reply->error();
    return response;
}

QByteArray rawExchange(quint16 port, const QByteArray& bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    testsupport::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; });
    socket.write(bytes);
    QByteArray received;
    testsupport::waitFor([&] {
        received += socket.readAll();
        return isWholeResponse(received) || socket.state() == QAbstractSocket::UnconnectedState;
    });
    // A last readAll picks up bytes that arrived after the final check.
    return received + socket.readAll();
}

int rawStatus(const QByteArray& response) {
    const QList<QByteArray> statusLine = response.left(response.indexOf("\r\n")).split(' ');
    return statusLine.size() >= 2 && statusLine[0] == "HTTP/1.1" ? statusLine[1].toInt() : 0;
}

QByteArray rawBody(const QByteArray& response) {
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : response.sliced(headEnd + 4);
}

} // namespace simtest
