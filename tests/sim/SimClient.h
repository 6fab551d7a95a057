#pragma once

#include <QByteArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace simtest {

/// A finished HTTP exchange as a client saw it.
struct Response {
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

/// Talks to the stand-in through QNetworkAccessManager, as the application does.
class HttpClient {
public:
    explicit HttpClient(QUrl baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    /// Starts a request; the reply belongs to the client's network access manager.
    QNetworkReply* send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body = {},
                        const QMap<QByteArray, QByteArray>& headers = {});
    /// Sends a request and waits until it has finished.
    Response exchange(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body = {},
                      const QMap<QByteArray, QByteArray>& headers = {});
    static Response finished(QNetworkReply* reply);

private:
    QUrl m_baseUrl;
    QNetworkAccessManager m_manager;
};

/// Writes `bytes` on a fresh connection to 127.0.0.1:`port` and returns everything read until
/// one whole response has arrived (by its Content-Length) or the server closed the connection.
QByteArray rawExchange(quint16 port, const QByteArray& bytes);

/// The status of a raw response ("HTTP/1.1 400 Bad Request" gives 400), or 0.
int rawStatus(const QByteArray& response);
/// The body of a raw response.
QByteArray rawBody(const QByteArray& response);

} // namespace simtest
