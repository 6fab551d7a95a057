/*
 * Looks up and sets header fields by name without regard to case, and turns the request into the
 * form the network access manager takes. The member accessors defer to the static helpers, which
 * work on any field list.
 */
#include "kit/net/URLRequest.h"

#include <QNetworkRequest>

namespace kit {

QString URLRequest::valueForHTTPHeaderField(const QString& field) const {
    return headerField(m_headers, field);
}

void URLRequest::setValue(const QString& value, const QString& field) {
    setHeaderField(m_headers, value, field);
}

// Only the first field that matches in any case is replaced or removed, and the loop returns at
// once because erasing invalidates the iterator. Setting "content-type" over "Content-Type" keeps
// the field's place but takes the new spelling of the name.
void URLRequest::setHeaderField(HTTPHeaderFields& fields, const QString& value, const QString& field) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first.compare(field, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty()) {
                fields.erase(it);
            } else {
                *it = {field, value};
            }
            return;
        }
    }
    // An empty value for a field that is not set adds nothing.
    if (!value.isEmpty()) {
        fields.append({field, value});
    }
}

QString URLRequest::headerField(const HTTPHeaderFields& fields, const QString& field) {
    for (const auto& [name, value] : fields) {
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QNetworkRequest URLRequest::networkRequest() const {
    QNetworkRequest request(m_url);
    // Names and values go out as UTF-8, in the list's order.
    for (const auto& [name, value] : m_headers) {
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    // The timeout is the operation's own (on the shared scheduler), so the transport sets none.
    request.setTransferTimeout(0);
    // Only the ignoring policy forces the network; the protocol policy maps to PreferNetwork,
    // which can still use a cached entry.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         m_cachePolicy == CachePolicy::ReloadIgnoringLocalCacheData
                             ? QNetworkRequest::AlwaysNetwork
                             : QNetworkRequest::PreferNetwork);
    return request;
}

} // namespace kit
