/*
 * Provides the process's token gateway. shared() creates the HTTP-backed StripeGatewayStandIn by
 * default, which posts card fields to a "tokens" address through ProcessorRequest.
 * ScriptedStripeGateway instead answers at once from fields a test sets. Both use the key kept by
 * the base class's setDefaultPublishableKey.
 */
#include "kit/services/payments/StripeGateway.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/payments/ProcessorRequest.h"

#include <QJsonObject>

namespace kit {

StripeGateway& StripeGateway::shared() {
    return SharedRegistry::instance().get<StripeGateway>(
        [] { return std::make_unique<StripeGatewayStandIn>(); });
}

StripeGatewayStandIn::StripeGatewayStandIn() {
    const QJsonObject settings = Bundle::mainBundle().infoDictionary();
    const QUrl configured(
        settings.value(QStringLiteral("StripeGateway")).toObject().value(QStringLiteral("URL")).toString());
    const QUrl service(
        settings.value(QStringLiteral("OrvantaAPI")).toObject().value(QStringLiteral("API-URL")).toString());
    // An empty or relative setting resolves against the service's API URL; an absolute one is used
    // as it stands.
    m_address = configured.isRelative() ? service.resolved(configured) : configured;
}

void StripeGatewayStandIn::createTokenWithCard(const StripeCardParams& card, QObject* context,
                                               Completion completion) {
    if (defaultPublishableKey().isEmpty()) {
        // This failure runs the completion directly, before returning, without checking context.
        completion(std::nullopt, Error{ErrorDomain,
                                       NoPublishableKeyCode,
                                       {{Error::LocalizedDescriptionKey,
                                         QStringLiteral("No publishable key is installed.")}}});
        return;
    }
    const QJsonObject body{{QStringLiteral("number"), card.number},
                           {QStringLiteral("expMonth"), card.expMonth},
                           {QStringLiteral("expYear"), card.expYear},
                           {QStringLiteral("cvc"), card.cvc}};
    ProcessorRequest::post(
        m_address.resolved(QUrl(QStringLiteral("tokens"))), defaultPublishableKey(), body, ErrorDomain,
        context, [completion](const std::optional<QJsonObject>& answer, const std::optional<Error>& error) {
            const QJsonValue id = answer ? answer->value(QStringLiteral("id")) : QJsonValue();
            // Only a non-empty string "id" counts as a token; any other object is reported as an
            // unreadable reply.
            if (id.isString() && !id.toString().isEmpty()) {
                completion(id.toString(), std::nullopt);
            } else if (answer) {
                completion(std::nullopt,
                           Error{ErrorDomain,
                                 ProcessorRequest::MalformedReplyCode,
                                 {{Error::LocalizedDescriptionKey,
                                   QStringLiteral("The card processor's reply could not be read.")}}});
            } else {
                completion(std::nullopt, error);
            }
        });
}

void ScriptedStripeGateway::setDefaultPublishableKey(const QString& key) {
    installedKeys << key;
    StripeGateway::setDefaultPublishableKey(key);
}

void ScriptedStripeGateway::createTokenWithCard(const StripeCardParams& card, QObject*,
                                                Completion completion) {
    ++tokens;
    lastExpMonth = card.expMonth;
    lastExpYear = card.expYear;
    // A scripted error takes precedence over tokenId.
    if (error) {
        completion(std::nullopt, error);
    } else {
        // tokens has already been counted, so the first call yields "tok_scripted_1" and the
        // second "tok_scripted_2".
        completion(tokenId.value_or(QStringLiteral("tok_scripted_%1").arg(tokens)), std::nullopt);
    }
}

} // namespace kit
