#pragma once

#include "kit/net/URLRequest.h"

#include <QUrl>

namespace kit {

/// The head of an HTTP reply: status and header fields.
class HTTPURLResponse {
public:
    HTTPURLResponse() = default;
    HTTPURLResponse(QUrl url, int statusCode, HTTPHeaderFields headerFields)
        : m_url(std::move(url)), m_statusCode(statusCode), m_headerFields(std::move(headerFields)) {}

    QUrl url() const { return m_url; }
    int statusCode() const { return m_statusCode; }
    HTTPHeaderFields allHeaderFields() const { return m_headerFields; }
    /// A header field's value (any case of its name); empty when absent.
    QString valueForHTTPHeaderField(const QString& field) const {
        return URLRequest::headerField(m_headerFields, field);
    }
    /// The media type of "Content-Type", lower-cased, without parameters.
    QString MIMEType() const {
        return valueForHTTPHeaderField(QStringLiteral("Content-Type"))
            .section(QLatin1Char(';'), 0, 0)
            .trimmed()
            .toLower();
    }

private:
    QUrl m_url;
    int m_statusCode = 0;
    HTTPHeaderFields m_headerFields;
};

} // namespace kit
