/*
 * Turns a method, URL text and JSON parameters into a URLRequest carrying this serializer's
 * timeout and header fields. For GET, HEAD and DELETE, the parameters' object becomes a
 * form-encoded query appended to the URL. For other methods it becomes a compact JSON body with an
 * application/json content type, unless one is set. The constructor seeds Accept-Language from the
 * system's interface languages and User-Agent from the main bundle and device.
 */
#include "kit/net/JSONRequestSerializer.h"

#include "kit/foundation/Bundle.h"
#include "kit/net/HTTPMethodName.h"
#include "kit/ui/DeviceProfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSysInfo>
#include <QUrl>

namespace kit {

namespace {

const QString kContentTypeField = QStringLiteral("Content-Type");
const QString kJSONContentType = QStringLiteral("application/json");
// Six languages give weights from 1 down to 0.5, each printed with one digit.
constexpr int kMaximumPreferredLanguages = 6;

QString percentEncoded(const QString& text) {
    // Only unreserved characters stay as they are, so brackets of nested names are escaped too:
    // "a[b]" becomes "a%5Bb%5D".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString formValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Shortest round-trip form: 3 gives "3" and 0.1 gives "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return value.toString();
    default:
        return {};
    }
}

// Example: {"a":{"c":1,"b":[true,null]}} yields a[b][]=true, a[b][] and a[c]=1, each name
// percent-encoded. Sorted keys give the same query for the same object.
void appendPairs(QStringList& pairs, const QString& name, const QJsonValue& value) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList keys = object.keys();
        std::sort(keys.begin(), keys.end());
        for (const QString& key : keys) {
            appendPairs(pairs, name.isEmpty() ? key : QStringLiteral("%1[%2]").arg(name, key),
                        object.value(key));
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            appendPairs(pairs, name + QStringLiteral("[]"), element);
        }
    } else if (value.isNull() || value.isUndefined()) {
        // A null leaves the name alone, with no "=".
        pairs << percentEncoded(name);
    } else {
        pairs << percentEncoded(name) + QLatin1Char('=') + percentEncoded(formValue(value));
    }
}

} // namespace

JSONRequestSerializer::JSONRequestSerializer() {
    setValue(defaultAcceptLanguage(), QStringLiteral("Accept-Language"));
    setValue(defaultUserAgent(), QStringLiteral("User-Agent"));
}

QString JSONRequestSerializer::valueForHTTPHeaderField(const QString& field) const {
    return URLRequest::headerField(m_headers, field);
}

void JSONRequestSerializer::setValue(const QString& value, const QString& field) {
    URLRequest::setHeaderField(m_headers, value, field);
}

bool JSONRequestSerializer::encodesParametersInURI(const QString& method) {
    return method == HTTPMethodName::Get || method == HTTPMethodName::Head ||
           method == HTTPMethodName::Delete;
}

URLRequest JSONRequestSerializer::requestWithMethod(const QString& method, const QString& URLString,
                                                    const QJsonValue& parameters) const {
    // Null or undefined parameters add neither a query nor a body.
    const bool hasParameters = !parameters.isNull() && !parameters.isUndefined();
    QString target = URLString;
    QByteArray body;
    if (hasParameters && encodesParametersInURI(method)) {
        const QString query = queryStringFromParameters(parameters.toObject());
        if (!query.isEmpty()) {
            target += (target.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query;
        }
    } else if (hasParameters) {
        // An array or object is encoded as such; any other value encodes as "{}".
        body = parameters.isArray() ? QJsonDocument(parameters.toArray()).toJson(QJsonDocument::Compact)
                                    : QJsonDocument(parameters.toObject()).toJson(QJsonDocument::Compact);
    }

    URLRequest request{QUrl(target)};
    request.setHTTPMethod(method);
    request.setTimeoutInterval(m_timeoutIntervalSeconds);
    // The serializer's fields are already one per name and never empty.
    request.setAllHTTPHeaderFields(m_headers);
    // toJson gives non-null bytes even for "{}", so this holds exactly when the body branch ran.
    if (!body.isNull()) {
        // A Content-Type already set on the serializer wins over the JSON default.
        if (request.valueForHTTPHeaderField(kContentTypeField).isEmpty()) {
            request.setValue(kJSONContentType, kContentTypeField);
        }
        request.setHTTPBody(body);
    }
    return request;
}

QString JSONRequestSerializer::queryStringFromParameters(const QJsonObject& parameters) {
    QStringList pairs;
    appendPairs(pairs, QString(), parameters);
    return pairs.join(QLatin1Char('&'));
}

QString JSONRequestSerializer::defaultUserAgent() {
    const Bundle& bundle = Bundle::mainBundle();
    QString name = bundle.executableName();
    // An empty name or version falls back to the bundle identifier or build version.
    if (name.isEmpty()) {
        name = bundle.bundleIdentifier();
    }
    QString version = bundle.shortVersionString();
    if (version.isEmpty()) {
        version = bundle.bundleVersion();
    }
    const DeviceProfile device = DeviceProfile::current();
    // Shape: name/version (Phone or Tablet; OS type and version; Scale/3.00 for a scale of 3).
    return QStringLiteral("%1/%2 (%3; %4 %5; Scale/%6)")
        .arg(name, version, device.isTablet() ? QStringLiteral("Tablet") : QStringLiteral("Phone"),
             QSysInfo::productType(), QSysInfo::productVersion(), QString::number(device.scale, 'f', 2));
}

QString JSONRequestSerializer::defaultAcceptLanguage() {
    QStringList languages;
    const QStringList preferred = QLocale::system().uiLanguages();
    for (int index = 0; index < preferred.size() && index < kMaximumPreferredLanguages; ++index) {
        // Example: languages ["en-US", "de-DE", "fr"] give "en-US;q=1, de-DE;q=0.9, fr;q=0.8"; one
        // digit prints 1.0 as "1".
        const double weight = 1.0 - 0.1 * index;
        languages << QStringLiteral("%1;q=%2").arg(preferred.at(index), QString::number(weight, 'g', 1));
    }
    return languages.join(QStringLiteral(", "));
}

} // namespace kit
