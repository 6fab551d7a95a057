#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkRequest;

namespace kit {

/// Header fields in the order they were set; names are matched without regard to case.
using HTTPHeaderFields = QList<QPair<QString, QString>>;

/// A request to send: method, URL, header fields, body, timeout, cache policy and whether it
/// carries a change the passenger made.
class URLRequest {
public:
    enum class CachePolicy {
        UseProtocolCachePolicy,
        /// Always goes to the network, never answered from a local cache.
        ReloadIgnoringLocalCacheData,
    };

    static constexpr double DefaultTimeoutIntervalSeconds = 30;
    /// The largest reply body taken by default (1 MiB: any JSON answer of the service).
    static constexpr qint64 DefaultMaximumResponseBytes = 1024 * 1024;

    URLRequest() = default;
    explicit URLRequest(QUrl url) : m_url(std::move(url)) {}

    QUrl url() const { return m_url; }
    void setURL(const QUrl& url) { m_url = url; }

    QString HTTPMethod() const { return m_method; }
    void setHTTPMethod(const QString& method) { m_method = method; }

    QByteArray HTTPBody() const { return m_body; }
    void setHTTPBody(const QByteArray& body) { m_body = body; }

    HTTPHeaderFields allHTTPHeaderFields() const { return m_headers; }
    /// Replaces every header field with `fields`, taken as they are (names already unique).
    void setAllHTTPHeaderFields(const HTTPHeaderFields& fields) { m_headers = fields; }
    /// The value of a header field (any case of its name); empty when it is not set.
    QString valueForHTTPHeaderField(const QString& field) const;
    /// Sets a header field, replacing one of the same name in any case; an empty value removes it.
    void setValue(const QString& value, const QString& field);

    double timeoutInterval() const { return m_timeoutIntervalSeconds; }
    void setTimeoutInterval(double seconds) { m_timeoutIntervalSeconds = seconds; }

    /// A reply whose Content-Length or received body passes this many bytes is aborted.
    qint64 maximumResponseBytes() const { return m_maximumResponseBytes; }
    void setMaximumResponseBytes(qint64 bytes) { m_maximumResponseBytes = bytes; }

    CachePolicy cachePolicy() const { return m_cachePolicy; }
    void setCachePolicy(CachePolicy policy) { m_cachePolicy = policy; }

    /// Whether the request carries a change the passenger made (to their account, their trips),
    /// or something the passenger sent for the service to act on (a mail, a form, a code): the
    /// application's end waits for such a request, and only for such requests
    /// (`PassengerChanges`). Its copies carry it too. False unless set, or unless the request
    /// is made for an operation within a `PassengerChanges::Scope`.
    bool carriesPassengerChange() const { return m_carriesPassengerChange; }
    void setCarriesPassengerChange(bool carries) { m_carriesPassengerChange = carries; }

    /// The request as the network access manager takes it.
    QNetworkRequest networkRequest() const;

    /// Sets `value` for `field` in `fields`, replacing a field of the same name in any case; an
    /// empty value removes it.
    static void setHeaderField(HTTPHeaderFields& fields, const QString& value, const QString& field);
    static QString headerField(const HTTPHeaderFields& fields, const QString& field);

private:
    QUrl m_url;
    QString m_method = QStringLiteral("GET");
    QByteArray m_body;
    HTTPHeaderFields m_headers;
    double m_timeoutIntervalSeconds = DefaultTimeoutIntervalSeconds;
    qint64 m_maximumResponseBytes = DefaultMaximumResponseBytes;
    CachePolicy m_cachePolicy = CachePolicy::UseProtocolCachePolicy;
    bool m_carriesPassengerChange = false;
};

} // namespace kit
