/*
 * Serves the passenger's payment-method and discount endpoints, each registered with the booking
 * service by install. Every handler first looks up the signing account through UserAccounts and
 * answers 401 without one. The rest edits that account's payment list, its expiry map keyed by
 * method id, its default method id and its discount card. Method ids come from one counter for all
 * accounts, so two passengers never share an id handed out by it.
 */
#include "sim/PaymentRoutes.h"

#include "sim/BookingService.h"

namespace sim {

namespace {

const QString kPaymentMethod = QStringLiteral("paymentmethod");
const QString kDiscount = QStringLiteral("discount");

// Every handler answers this when no account signs the request.
Reply notSigned() {
    return Reply::empty(401).withHeader(WarningHeader, "invalidcredentials");
}

/// The index of the method with `id` in the account's list; -1 when it has none.
qsizetype indexOfMethod(const UserAccount& account, qint64 id) {
    // A linear scan that returns the first method whose "Id" equals `id`.
    for (qsizetype index = 0; index < account.paymentList.size(); ++index) {
        if (account.paymentList.at(index).toObject().value("Id").toInteger() == id) {
            return index;
        }
    }
    return -1;
}

// An absent key passes, and a present one must be a string: {"Name": null} fails.
bool isOptionalText(const QJsonObject& body, const char* key) {
    return !body.contains(QLatin1String(key)) || body.value(QLatin1String(key)).isString();
}

} // namespace

void PaymentRoutes::install(BookingService& service) {
    m_service = &service;
    service.route("GET", QStringLiteral("paymentclienttoken"),
                  [this](const Request& r) { return clientToken(r); });
    service.route("POST", kPaymentMethod, [this](const Request& r) { return addMethod(r); });
    service.route("PUT", kPaymentMethod, [this](const Request& r) { return updateMethod(r); });
    service.route("DELETE", kPaymentMethod + QStringLiteral("/<id>"),
                  [this](const Request& r) { return deleteMethod(r); });
    service.route("PUT", kDiscount, [this](const Request& r) { return redeem(r); });
    service.route("GET", kDiscount, [this](const Request& r) { return discount(r); });
}

Reply PaymentRoutes::clientToken(const Request& request) {
    if (!m_accounts.signer(request)) {
        return notSigned();
    }
    // Without the query parameter, the default provider is used; any value other than the two
    // handled below gets 400.
    const QString provider = request.query.value("ExternalProvider", QStringLiteral("braintree"));
    if (provider == QLatin1String("braintree")) {
        // The base URL comes from the service that install stored.
        return Reply::json(QJsonObject{{"Token", m_processors.issueBraintreeToken(m_service->baseUrl())}});
    }
    if (provider == QLatin1String("stripe")) {
        return Reply::json(QJsonObject{{"Token", m_processors.issueStripeKey()}});
    }
    return Reply::message(400, QStringLiteral("There is no such card processor."));
}

Reply PaymentRoutes::addMethod(const Request& request) {
    UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return notSigned();
    }
    const QJsonObject body = request.jsonObject();
    // "Type" only has to be a string: the stored method is always "external", whatever was sent.
    if (!body.value("Token").isString() || body.value("Token").toString().isEmpty() ||
        !body.value("Type").isString() || !isOptionalText(body, "Name") ||
        !isOptionalText(body, "DeviceData") || !isOptionalText(body, "ExternalProvider") ||
        (body.contains("IsDefault") && !body.value("IsDefault").isBool())) {
        return Reply::message(400, QStringLiteral("A payment method needs a \"Token\" and a \"Type\"."));
    }
    qsizetype replaced = -1;
    // The replaced method is looked up before the token is used, so a bad id answers 404 without
    // touching the processor. A non-numeric id reads as -1 and matches no method.
    if (body.contains("ReplacesId")) {
        replaced = indexOfMethod(*account, body.value("ReplacesId").toInteger(-1));
        if (replaced < 0) {
            return Reply::message(404, QStringLiteral("There is no such payment method to replace."));
        }
    }
    const QString provider = body.value("ExternalProvider").toString(QStringLiteral("braintree"));
    // Resolves the token with the processor; nothing comes back for an unknown or already used
    // token.
    const std::optional<CardProcessors::VaultedMethod> vaulted =
        m_processors.take(body.value("Token").toString(), provider);
    if (!vaulted) {
        return Reply::message(400, QStringLiteral("The payment token is unknown or used."));
    }
    // The account is still unchanged at this point, so a refused code leaves even the method named
    // by "ReplacesId" in place.
    if (vaulted->rejectedCode) {
        return Reply::message(400, QStringLiteral("The card's security code was refused."))
            .withHeader(WarningHeader, "paymentinvalidcvvcode");
    }
    // The index is still valid because the list has not changed since the lookup. The old method's
    // expiry entry goes with it.
    if (replaced >= 0) {
        account->cardValidThrough.remove(
            account->paymentList.at(replaced).toObject().value("Id").toInteger());
        account->paymentList.removeAt(replaced);
    }
    // Ids grow by one per added method and are never reused: replacing method 501 gives the new
    // one 502 if no other method was added in between.
    const qint64 id = m_nextId++;
    QJsonObject method{{"Id", id}, {"Type", "external"}, {"Brand", vaulted->brand}};
    if (!vaulted->lastFour.isEmpty()) {
        method.insert("LastFour", vaulted->lastFour);
    }
    if (!vaulted->email.isEmpty()) {
        method.insert("EmailAddress", vaulted->email);
    }
    // The body's "Name" is kept under "Label".
    if (body.contains("Name")) {
        method.insert("Label", body.value("Name"));
    }
    account->paymentList.append(method);
    // Only a method with a valid expiry gets an entry in the expiry map.
    if (vaulted->validThrough.isValid()) {
        account->cardValidThrough.insert(id, vaulted->validThrough);
    }
    // An absent "IsDefault" or false leaves the current default as it was; nothing here clears it.
    if (body.value("IsDefault").toBool()) {
        account->defaultPaymentId = id;
    }
    return Reply::json(QJsonObject{{"Id", id}});
}

Reply PaymentRoutes::updateMethod(const Request& request) {
    UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return notSigned();
    }
    const QJsonObject body = request.jsonObject();
    // "Id" must be a JSON number; an optional "Name" must be text and an optional "IsDefault" a
    // boolean.
    if (!body.value("Id").isDouble() || !isOptionalText(body, "Name") ||
        (body.contains("IsDefault") && !body.value("IsDefault").isBool())) {
        return Reply::message(400, QStringLiteral("A change needs the method's \"Id\"."));
    }
    const qint64 id = body.value("Id").toInteger();
    const qsizetype index = indexOfMethod(*account, id);
    if (index < 0) {
        return Reply::message(404, QStringLiteral("There is no such payment method."));
    }
    // Array elements are values, so the method is copied, changed and written back.
    QJsonObject method = account->paymentList.at(index).toObject();
    if (body.contains("Name")) {
        method.insert("Label", body.value("Name"));
    }
    account->paymentList.replace(index, method);
    if (body.value("IsDefault").toBool()) {
        account->defaultPaymentId = id;
    }
    // Answers the whole updated method, not just its id.
    return Reply::json(method);
}

Reply PaymentRoutes::deleteMethod(const Request& request) {
    UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return notSigned();
    }
    bool isNumber = false;
    // An id that is not a number answers 404, as an unknown one does.
    const qint64 id = request.arguments.value("id").toLongLong(&isNumber);
    const qsizetype index = isNumber ? indexOfMethod(*account, id) : -1;
    if (index < 0) {
        return Reply::message(404, QStringLiteral("There is no such payment method."));
    }
    account->paymentList.removeAt(index);
    account->cardValidThrough.remove(id);
    // Deleting the default method leaves the account with no default.
    if (account->defaultPaymentId == id) {
        account->defaultPaymentId.reset();
    }
    return Reply::json(QJsonObject{});
}

Reply PaymentRoutes::redeem(const Request& request) {
    UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return notSigned();
    }
    const QString code = request.jsonObject().value("Code").toString();
    // Ineligibility is checked before the lookup, so a code that is both ineligible and known gets
    // 400.
    if (m_city.isIneligibleDiscountCode(code)) {
        return Reply::empty(400).withHeader(WarningHeader, "not-eligible-for-discount");
    }
    const std::optional<QJsonObject> card = m_city.discountCard(code);
    if (!card) {
        return Reply::empty(406);
    }
    // An account holds one discount card; a new code replaces the earlier one.
    account->discountCard = *card;
    return Reply::json(*card);
}

Reply PaymentRoutes::discount(const Request& request) {
    const UserAccount* account = m_accounts.signer(request);
    if (!account) {
        return notSigned();
    }
    // An empty card object means no card was redeemed.
    return account->discountCard.isEmpty() ? Reply::empty(204) : Reply::json(account->discountCard);
}

} // namespace sim
