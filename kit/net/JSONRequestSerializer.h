#pragma once

#include "kit/net/URLRequest.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace kit {

/// Builds requests: default header fields, parameters of GET, HEAD and DELETE form-encoded in
/// the query, parameters of every other method as a JSON body, and the timeout.
class JSONRequestSerializer {
public:
    JSONRequestSerializer();
    virtual ~JSONRequestSerializer() = default;

    /// The header fields every request gets ("User-Agent" and "Accept-Language" from the start).
    HTTPHeaderFields HTTPRequestHeaders() const { return m_headers; }
    QString valueForHTTPHeaderField(const QString& field) const;
    /// Sets a default header field; an empty value removes it.
    void setValue(const QString& value, const QString& field);

    double timeoutInterval() const { return m_timeoutIntervalSeconds; }
    void setTimeoutInterval(double seconds) { m_timeoutIntervalSeconds = seconds; }

    /// A request with `method` to the absolute `URLString`, carrying `parameters` (an object,
    /// or an array as a JSON body; null or undefined for none).
    virtual URLRequest requestWithMethod(const QString& method, const QString& URLString,
                                         const QJsonValue& parameters) const;

    /// The form encoding of the query: keys sorted, a nested object's entries named
    /// "key[inner]", array elements "key[]", names and values percent-encoded.
    static QString queryStringFromParameters(const QJsonObject& parameters);
    static bool encodesParametersInURI(const QString& method);

    /// "<executable>/<version> (<device>; <system> <version>; Scale/<scale>)".
    static QString defaultUserAgent();
    /// The preferred languages, at most six, weighted 1, 0.9, 0.8, ...: "sv-SE;q=1, en;q=0.9".
    static QString defaultAcceptLanguage();

private:
    HTTPHeaderFields m_headers;
    double m_timeoutIntervalSeconds = URLRequest::DefaultTimeoutIntervalSeconds;
};

} // namespace kit
