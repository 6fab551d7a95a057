#include "sim/CardProcessors.h"

#include "sim/BookingService.h"
#include "sim/CardBrands.h"
#include "sim/http/RequestTarget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cctype>
#include <optional>

namespace sim {

namespace {

const QString kBraintree = QStringLiteral("braintree");
const QString kStripe = QStringLiteral("stripe");
/// The test card every processor declines.
const QString kDeclinedNumber = QStringLiteral("4000000000000002");
/// The test code that vaults, but that the booking service refuses on save.
const QString kRejectedCode = QStringLiteral("200");

Reply refusal(int status, const QString& code, const QString& message) {
    return Reply::json(QJsonObject{{"error", QJsonObject{{"message", message}, {"code", code}}}}, status);
}

/// The credential after "Bearer ".
QString bearer(const Request& request) {
    const QString header = QString::fromUtf8(request.header("Authorization"));
    return header.startsWith(QLatin1String("Bearer ")) ? header.mid(7) : QString();
}

bool passesCheckDigit(const QString& digits) {
    int sum = 0;
    bool twice = false;
    for (qsizetype index = digits.size() - 1; index >= 0; --index) {
        int digit = digits.at(index).digitValue();
        if (twice) {
            digit *= 2;
            if (digit > 9) {
                digit -= 9;
            }
        }
        sum += digit;
        twice = !twice;
    }
    return sum % 10 == 0;
}

bool isDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

/// A month and year as the processors take them (texts or numbers); 0 when neither.
int numberOf(const QJsonValue& value) {
    if (value.isDouble()) {
        return value.toInt();
    }
    return value.isString() && isDigits(value.toString()) ? value.toString().toInt() : 0;
}

/// A card number with all but its last four characters starred; a code starred whole.
QString masked(const QString& text, qsizetype kept) {
    const qsizetype shown = text.size() > kept ? kept : 0;
    return QString(text.size() - shown, QLatin1Char('*')) + text.right(shown);
}

/// How many characters of a field's value a log may show: the last four of a card number, none
/// of a code; none for any other field, which is kept as it is. Names are matched however they
/// are spelt: "number", "Number", "card_number", "cardNumber"; "cvc", "CVC", "card-cvv".
std::optional<qsizetype> shownOf(const QString& field) {
    QString name = field.toLower();
    name.remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    if (name.endsWith(QLatin1String("number"))) {
        return 4;
    }
    for (const char* code : {"cvv", "cvc", "cvv2", "cvc2", "securitycode"}) {
        if (name.endsWith(QLatin1String(code))) {
            return 0;
        }
    }
    return std::nullopt;
}

/// `text` with every run of twelve or more digits (blanks or dashes between them or not) masked
/// as a card number, whatever field holds it.
QString withDigitRunsMasked(const QString& text) {
    static const QRegularExpression kDigitRun(QStringLiteral("[0-9](?:[ -]?[0-9]){11,}"));
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = kDigitRun.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += masked(match.captured(), 4);
        copied = match.capturedEnd();
    }
    return copied == 0 ? text : result + QStringView(text).mid(copied);
}

/// A field's value as a log keeps it: a card field masked, any other with its digit runs masked.
QString maskedValue(const QString& field, const QString& value) {
    const std::optional<qsizetype> shown = shownOf(field);
    return shown ? masked(value, *shown) : withDigitRunsMasked(value);
}

QJsonValue maskedJson(const QJsonValue& value);

QJsonObject maskedJson(const QJsonObject& object) {
    QJsonObject result;
    for (auto field = object.begin(); field != object.end(); ++field) {
        const QString key = withDigitRunsMasked(field.key());
        if (!shownOf(field.key())) {
            result.insert(key, maskedJson(field.value()));
        } else if (field.value().isString()) {
            result.insert(key, maskedValue(field.key(), field.value().toString()));
        } else if (!field.value().isNull()) {
            result.insert(key, QStringLiteral("****")); // a number or a structure: not kept
        } else {
            result.insert(key, field.value());
        }
    }
    return result;
}

QJsonArray maskedJson(const QJsonArray& array) {
    QJsonArray result;
    for (const QJsonValue& element : array) {
        result.append(maskedJson(element));
    }
    return result;
}

/// Card fields masked at any depth of a JSON value, and every run of twelve or more digits in a
/// text or a number.
QJsonValue maskedJson(const QJsonValue& value) {
    if (value.isObject()) {
        return maskedJson(value.toObject());
    }
    if (value.isArray()) {
        return maskedJson(value.toArray());
    }
    if (value.isString()) {
        return withDigitRunsMasked(value.toString());
    }
    if (value.isDouble()) {
        const QString digits = QString::number(value.toDouble(), 'f', 0);
        const QString kept = withDigitRunsMasked(digits);
        return kept == digits ? value : QJsonValue(kept);
    }
    return value;
}

/// The body as JSON, when it is a JSON object or list, whatever its "Content-Type" says.
std::optional<QJsonDocument> jsonBody(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !(json.isObject() || json.isArray())) {
        return std::nullopt;
    }
    return json;
}

/// A form-encoded key or value as text ("+" is a blank).
QString formDecoded(QByteArray encoded) {
    return QUrl::fromPercentEncoding(encoded.replace('+', ' '));
}

/// The field a form key names: the last bracketed part of "card[number]", else the key; a list's
/// empty brackets ("number[]", "card[number][]") are not a part.
QString formFieldName(QString name) {
    while (name.endsWith(QLatin1String("[]"))) {
        name.chop(2);
    }
    if (name.endsWith(QLatin1Char(']'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('['));
        if (open >= 0) {
            name = name.mid(open + 1, name.size() - open - 2);
        }
    }
    return name;
}

bool isHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

/// Whether `body` is a form and nothing else: "key=value" pairs joined by "&", each with a key,
/// made only of the characters a form encoder writes and well-formed "%" escapes.
bool isCleanForm(const QByteArray& body) {
    static const QByteArray kAllowed = QByteArrayLiteral("-._~*+[]!$'(),;:@/?");
    if (body.isEmpty()) {
        return false;
    }
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0 || pair.indexOf('=', equals + 1) >= 0) {
            return false;
        }
        for (qsizetype at = 0; at < pair.size(); ++at) {
            const char character = pair.at(at);
            if (character == '%') {
                if (at + 2 >= pair.size() || !isHexDigit(pair.at(at + 1)) || !isHexDigit(pair.at(at + 2))) {
                    return false;
                }
                at += 2;
            } else if (!std::isalnum(static_cast<unsigned char>(character)) && character != '=' &&
                       !kAllowed.contains(character)) {
                return false;
            }
        }
    }
    return true;
}

/// A form-encoded text ("a=1&card[number]=4111...") with the card fields and the digit runs
/// masked; every other pair stays as it was sent.
QByteArray maskedForm(const QByteArray& form) {
    QList<QByteArray> pairs = form.split('&');
    for (QByteArray& pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QString field = formDecoded(key);
        const QString keptField = withDigitRunsMasked(field);
        const QByteArray keptKey = keptField == field ? key : QUrl::toPercentEncoding(keptField, "*");
        if (equals < 0) {
            pair = keptKey;
            continue;
        }
        const QString value = formDecoded(pair.mid(equals + 1));
        const QString keptValue = maskedValue(formFieldName(field), value);
        pair = keptKey + '=' +
               (keptValue == value ? pair.mid(equals + 1) : QUrl::toPercentEncoding(keptValue, "*"));
    }
    return pairs.join('&');
}

} // namespace

// Whatever form a body to a processor's route has, the log keeps no card data: a body that is
// a JSON object or list, or a clean form, is kept with its card fields and every run of twelve
// or more digits masked; any other body is not kept.
Request CardProcessors::maskedForLog(const Request& request) {
    if (!request.path.startsWith(QLatin1String("processors/"))) {
        return request;
    }
    Request recorded = request;
    if (const std::optional<QJsonDocument> json = jsonBody(request.body)) {
        recorded.json = json->isObject() ? QJsonDocument(maskedJson(json->object()))
                                         : QJsonDocument(maskedJson(json->array()));
        recorded.body = recorded.json.toJson(QJsonDocument::Compact);
    } else if (isCleanForm(request.body)) {
        recorded.body = maskedForm(request.body);
        recorded.json = QJsonDocument();
    } else {
        recorded.body.clear();
        recorded.json = QJsonDocument();
    }
    // The query is form-encoded too.
    const qsizetype question = request.target.indexOf('?');
    if (question >= 0) {
        recorded.target = request.target.left(question + 1) + maskedForm(request.target.mid(question + 1));
        // Read back from the masked target, so the query holds what the target keeps.
        QString error;
        if (const std::optional<RequestTarget> target = RequestTarget::decode(recorded.target, &error)) {
            recorded.query = target->query;
        } else {
            recorded.query.clear();
        }
    }
    return recorded;
}

void CardProcessors::install(BookingService& service) {
    service.route("POST", QStringLiteral("processors/braintree/cards"),
                  [this](const Request& r) { return vaultCard(r); });
    service.route("POST", QStringLiteral("processors/braintree/wallet"),
                  [this](const Request& r) { return linkWallet(r); });
    service.route("POST", QStringLiteral("processors/stripe/tokens"),
                  [this](const Request& r) { return createStripeToken(r); });
}

QString CardProcessors::newSecret(const QString& prefix) {
    QRandomGenerator* random = QRandomGenerator::global();
    return prefix + QString::number(random->generate64(), 36) + QString::number(random->generate64(), 36);
}

QString CardProcessors::issueBraintreeToken(const QUrl& root) {
    const QString authorization = newSecret(QStringLiteral("auth_"));
    m_braintreeAuthorizations.insert(authorization);
    const QJsonObject token{
        {"environment", "sandbox"},
        {"gatewayAddress", root.resolved(QUrl(QStringLiteral("processors/braintree/"))).toString()},
        {"walletEnabled", true},
        {"authorization", authorization},
    };
    return QString::fromLatin1(QJsonDocument(token).toJson(QJsonDocument::Compact).toBase64());
}

QString CardProcessors::issueStripeKey() {
    const QString key = newSecret(QStringLiteral("pk_test_"));
    m_stripeKeys.insert(key);
    return key;
}

QString CardProcessors::addTestMethod(const VaultedMethod& method) {
    const QString nonce =
        newSecret(method.provider == kStripe ? QStringLiteral("tok_") : QStringLiteral("nonce_"));
    m_vault.insert(nonce, method);
    return nonce;
}

std::optional<CardProcessors::VaultedMethod> CardProcessors::take(const QString& nonce,
                                                                  const QString& provider) {
    const auto found = m_vault.constFind(nonce);
    if (found == m_vault.constEnd() || found->provider != provider) {
        return std::nullopt;
    }
    const VaultedMethod method = *found;
    m_vault.erase(found);
    return method;
}

Reply CardProcessors::vault(const QString& provider, const QString& typedNumber, int month, int year,
                            const QString& code, const QString& nonceKey, const QString& prefix) {
    // The number as typed: the processors allow blanks and dashes between the digits.
    QString number = typedNumber;
    number.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (!isDigits(number) || number.size() < 12 || number.size() > 19 || month < 1 || month > 12 ||
        year < 1 || !isDigits(code) || code.size() < 3 || code.size() > 4) {
        return refusal(400, "invalid_request",
                       QStringLiteral("A card needs a number, an expiry and a code."));
    }
    if (number == kDeclinedNumber) {
        return refusal(402, "card_declined", QStringLiteral("The card was declined."));
    }
    if (!passesCheckDigit(number)) {
        return refusal(422, "invalid_number", QStringLiteral("The card number is not valid."));
    }
    const int fullYear = year < 100 ? 2000 + year : year;
    const QDate first(fullYear, month, 1);
    const QDate validThrough = first.addMonths(1).addDays(-1);
    if (!first.isValid() || validThrough < QDate::currentDate()) {
        return refusal(422, "expired_card", QStringLiteral("The card has expired."));
    }
    const QString brand = CardBrands::brandOf(provider, number);
    VaultedMethod method{provider, brand, number.right(4), validThrough, QString(), code == kRejectedCode};
    const QString nonce = newSecret(prefix);
    m_vault.insert(nonce, method);
    QJsonObject answer{{nonceKey, nonce}};
    if (provider == kBraintree) {
        answer.insert("kind", "card");
    }
    return Reply::json(answer, 201);
}

Reply CardProcessors::vaultCard(const Request& request) {
    if (!m_braintreeAuthorizations.contains(bearer(request))) {
        return refusal(401, "unauthorized", QStringLiteral("Unknown client token."));
    }
    const QJsonObject body = request.jsonObject();
    const QJsonValue number = body.value("number");
    const QJsonValue code = body.value("cvv");
    if (!number.isString() || !code.isString()) {
        return refusal(400, "invalid_request", QStringLiteral("A card needs a number and a code."));
    }
    return vault(kBraintree, number.toString(), numberOf(body.value("expirationMonth")),
                 numberOf(body.value("expirationYear")), code.toString(), "nonce", "nonce_");
}

Reply CardProcessors::linkWallet(const Request& request) {
    if (!m_braintreeAuthorizations.contains(bearer(request))) {
        return refusal(401, "unauthorized", QStringLiteral("Unknown client token."));
    }
    const QString email = request.jsonObject().value("email").toString();
    if (!email.contains('@') || email.size() > 254) {
        return refusal(400, "invalid_request", QStringLiteral("A wallet account needs an e-mail address."));
    }
    VaultedMethod method{kBraintree, QStringLiteral("PayPal"), QString(), QDate(), email, false};
    const QString nonce = newSecret(QStringLiteral("nonce_"));
    m_vault.insert(nonce, method);
    return Reply::json(QJsonObject{{"nonce", nonce}, {"kind", "wallet"}, {"email", email}}, 201);
}

Reply CardProcessors::createStripeToken(const Request& request) {
    if (!m_stripeKeys.contains(bearer(request))) {
        return refusal(401, "unauthorized", QStringLiteral("Unknown publishable key."));
    }
    const QJsonObject body = request.jsonObject();
    const QJsonValue number = body.value("number");
    const QJsonValue code = body.value("cvc");
    if (!number.isString() || !code.isString() || !body.value("expMonth").isDouble() ||
        !body.value("expYear").isDouble()) {
        return refusal(400, "invalid_request",
                       QStringLiteral("A card needs a number, an expiry and a code."));
    }
    return vault(kStripe, number.toString(), body.value("expMonth").toInt(), body.value("expYear").toInt(),
                 code.toString(), "id", "tok_");
}

} // namespace sim
