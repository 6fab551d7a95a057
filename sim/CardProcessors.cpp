#include "sim/CardProcessors.h"

#include "sim/BookingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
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
/// of a code; none for any other field, which is kept as it is.
std::optional<qsizetype> shownOf(const QString& field) {
    if (field == QLatin1String("number")) {
        return 4;
    }
    if (field == QLatin1String("cvv") || field == QLatin1String("cvc")) {
        return 0;
    }
    return std::nullopt;
}

QJsonValue maskedJson(const QJsonValue& value);

QJsonObject maskedJson(const QJsonObject& object) {
    QJsonObject result;
    for (auto field = object.begin(); field != object.end(); ++field) {
        const std::optional<qsizetype> shown = shownOf(field.key());
        if (!shown) {
            result.insert(field.key(), maskedJson(field.value()));
        } else if (field.value().isString()) {
            result.insert(field.key(), masked(field.value().toString(), *shown));
        } else if (!field.value().isNull()) {
            result.insert(field.key(), QStringLiteral("****")); // a number or a structure: not kept
        } else {
            result.insert(field.key(), field.value());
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

/// Card fields masked at any depth of a JSON value.
QJsonValue maskedJson(const QJsonValue& value) {
    if (value.isObject()) {
        return maskedJson(value.toObject());
    }
    if (value.isArray()) {
        return maskedJson(value.toArray());
    }
    return value;
}

/// A form-encoded key or value as text ("+" is a blank).
QString formDecoded(QByteArray encoded) {
    return QUrl::fromPercentEncoding(encoded.replace('+', ' '));
}

/// The field a form key names: the last bracketed part of "card[number]", else the key.
QString formFieldName(QString name) {
    if (name.endsWith(QLatin1Char(']'))) {
        const qsizetype open = name.lastIndexOf(QLatin1Char('['));
        if (open >= 0) {
            name = name.mid(open + 1, name.size() - open - 2);
        }
    }
    return name;
}

/// A form-encoded text ("a=1&card[number]=4111...") with the card fields masked; every other
/// pair stays as it was sent.
QByteArray maskedForm(const QByteArray& form) {
    QList<QByteArray> pairs = form.split('&');
    for (QByteArray& pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const std::optional<qsizetype> shown = shownOf(formFieldName(formDecoded(key)));
        if (!shown || equals < 0) {
            continue;
        }
        pair = key + '=' + QUrl::toPercentEncoding(masked(formDecoded(pair.mid(equals + 1)), *shown), "*");
    }
    return pairs.join('&');
}

bool isFormBody(const Request& request) {
    return request.header(ContentTypeHeader).toLower().contains("application/x-www-form-urlencoded");
}

} // namespace

// Whatever form a body to a processor's route has, the log keeps no card data: JSON and
// form-encoded bodies are kept with their card fields masked, any other body is not kept.
Request CardProcessors::maskedForLog(const Request& request) {
    if (!request.path.startsWith(QLatin1String("processors/"))) {
        return request;
    }
    Request recorded = request;
    if (request.json.isObject() || request.json.isArray()) {
        recorded.json = request.json.isObject() ? QJsonDocument(maskedJson(request.json.object()))
                                                : QJsonDocument(maskedJson(request.json.array()));
        recorded.body = recorded.json.toJson(QJsonDocument::Compact);
    } else if (isFormBody(request)) {
        recorded.body = maskedForm(request.body);
    } else {
        recorded.body.clear();
        recorded.json = QJsonDocument();
    }
    // The query is form-encoded too.
    const qsizetype question = request.target.indexOf('?');
    if (question >= 0) {
        recorded.target = request.target.left(question + 1) + maskedForm(request.target.mid(question + 1));
        for (auto value = recorded.query.begin(); value != recorded.query.end(); ++value) {
            if (const std::optional<qsizetype> shown = shownOf(formFieldName(value.key()))) {
                *value = masked(*value, *shown);
            }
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

QString CardProcessors::brandOfNumber(const QString& digits) {
    const int two = digits.left(2).toInt();
    const int four = digits.left(4).toInt();
    if (digits.startsWith('4')) {
        return QStringLiteral("Visa");
    }
    if ((two >= 51 && two <= 55) || (four >= 2221 && four <= 2720)) {
        return QStringLiteral("MasterCard");
    }
    if (two == 34 || two == 37) {
        return QStringLiteral("American Express");
    }
    if (digits.startsWith(QLatin1String("6011")) || two == 65) {
        return QStringLiteral("Discover");
    }
    if (two == 35) {
        return QStringLiteral("JCB");
    }
    if (two == 36 || two == 38 || two == 30) {
        return QStringLiteral("Diners Club");
    }
    if (two == 50 || (two >= 56 && two <= 69)) {
        return QStringLiteral("Maestro");
    }
    return QStringLiteral("Card");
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
    VaultedMethod method{provider,  brandOfNumber(number), number.right(4), validThrough,
                         QString(), code == kRejectedCode};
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
