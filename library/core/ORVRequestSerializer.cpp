/*
 * Builds the booking service's requests on top of the JSON serializer. setup sets the default
 * header fields once, including a device identifier that is stored on first use. Every request
 * then gets the timeout and a query holding the service key and the chosen user's credentials.
 * That query is spliced into the parsed URL when possible and otherwise appended to the URL text.
 */
#include "core/ORVRequestSerializer.h"

#include "core/DeviceUID.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/UserDefaults.h"

namespace {

constexpr double kTimeoutSeconds = 30;
// The header of the device identifier, and the user-defaults key it is kept under.
const QString kDeviceIdentifierKey = QStringLiteral("OV-DEVICEID");

// Plain ASCII ranges: any byte of 0x80 or above, as in multi-byte UTF-8 characters, falls outside
// them and is always encoded.
bool isASCIILetterOrDigit(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

// The identifier stored for the requests; made and stored on first use.
QString storedDeviceIdentifier() {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    QString identifier = defaults.stringForKey(kDeviceIdentifierKey);
    // An empty stored value counts as missing; the new identifier is stored and synchronized so
    // later requests reuse it.
    if (identifier.isEmpty()) {
        identifier = DeviceUID::uid();
        defaults.setString(identifier, kDeviceIdentifierKey);
        defaults.synchronize();
    }
    return identifier;
}

} // namespace

ORVRequestSerializer::ORVRequestSerializer(const ORVHTTPRequestOperationManager& manager)
    : m_manager(manager) {
    setup();
}

void ORVRequestSerializer::setup() {
    const kit::Bundle& bundle = kit::Bundle::mainBundle();
    setValue(QStringLiteral("application/json"), QStringLiteral("Accept"));
    setValue(QStringLiteral("4"), QStringLiteral("API-CLIENT-VERSION"));
    setValue(bundle.bundleIdentifier(), QStringLiteral("APP-CLIENT"));
    setValue(bundle.shortVersionString(), QStringLiteral("APP-VERSION"));
    setValue(QStringLiteral("iphone"), QStringLiteral("APP-PLATFORM"));
    setValue(storedDeviceIdentifier(), kDeviceIdentifierKey);
}

kit::URLRequest ORVRequestSerializer::requestWithMethod(const QString& method, const QString& URLString,
                                                        const QJsonValue& parameters) const {
    // The manager's current user is read when the request is built; with no user the query holds
    // only the key and the fixed fields.
    return requestWithMethod(method, URLString, m_manager.currentUser(), parameters);
}

kit::URLRequest ORVRequestSerializer::requestWithMethod(const QString& method, const QString& URLString,
                                                        const std::optional<ORVRequestCredentials>& user,
                                                        const QJsonValue& parameters) const {
    return addUrlCredentialsToRequest(
        kit::JSONRequestSerializer::requestWithMethod(method, URLString, parameters), user);
}

kit::URLRequest
ORVRequestSerializer::addUrlCredentialsToRequest(kit::URLRequest request,
                                                 const std::optional<ORVRequestCredentials>& user) const {
    request.setTimeoutInterval(kTimeoutSeconds);
    QUrl url = request.url();
    const QString credentials = credentialsQuery(m_manager.APIKey(), user);
    // The query is edited in place only when no '#' can interfere: a URL with a fragment, or a key
    // containing '#', takes the text path instead. User values cannot bring a '#' because they are
    // percent-encoded.
    if (url.isValid() && !url.hasFragment() && !credentials.contains(QLatin1Char('#'))) {
        // Only the query changes: the rest of the URL is not written out and read back again.
        url.setQuery(url.hasQuery() ? url.query(QUrl::FullyEncoded) + QLatin1Char('&') + credentials
                                    : credentials,
                     QUrl::TolerantMode);
        request.setURL(url);
    } else {
        // The credentials then land in the fragment or make a URL of their own, as in the text.
        request.setURL(
            QUrl(URLStringByAddingCredentials(url.toString(QUrl::FullyEncoded), m_manager.APIKey(), user)));
    }
    return request;
}

QString ORVRequestSerializer::URLStringByAddingCredentials(const QString& URLString, const QString& APIKey,
                                                           const std::optional<ORVRequestCredentials>& user) {
    QString text = URLString;
    text += text.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    text += credentialsQuery(APIKey, user);
    return text;
}

QString ORVRequestSerializer::credentialsQuery(const QString& APIKey,
                                               const std::optional<ORVRequestCredentials>& user) {
    // The key goes in unencoded, unlike the user values; for key K, user "a b" and password "x"
    // this gives "format=json&apiKey=K&u=a%20b&pw=x&deviceos=ios".
    QString text = QStringLiteral("format=json&apiKey=") + APIKey;
    if (user) {
        if (!user->username.isEmpty()) {
            text += QStringLiteral("&u=") + percentEncodedCredential(user->username);
        }
        // A login token wins over a password, so a token sign-in never also sends a password.
        if (!user->loginToken.isEmpty()) {
            text += QStringLiteral("&lt=") + percentEncodedCredential(user->loginToken);
        } else if (!user->password.isEmpty()) {
            text += QStringLiteral("&pw=") + percentEncodedCredential(user->password);
        }
    }
    text += QStringLiteral("&deviceos=ios");
    return text;
}

QString ORVRequestSerializer::percentEncodedCredential(const QString& text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    QString encoded;
    const QByteArray bytes = text.toUtf8();
    // Three characters per byte is the most any byte needs, so the string does not grow again.
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (isASCIILetterOrDigit(byte)) {
            encoded += QLatin1Char(byte);
        } else {
            // The unsigned cast keeps both hex indexes in 0..15 for high bytes; "é" is UTF-8 C3 A9
            // and becomes "%C3%A9".
            const auto value = static_cast<unsigned char>(byte);
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(kHexDigits[value >> 4]);
            encoded += QLatin1Char(kHexDigits[value & 0x0F]);
        }
    }
    return encoded;
}
