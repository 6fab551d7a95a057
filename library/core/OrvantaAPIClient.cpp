/*
 * Creates the shared booking-service client from the "OrvantaAPI" dictionary of the main bundle's
 * info settings, and switches it between that dictionary's production and stage entries. The first
 * call of sharedClient builds the client with the production URL and key. That call also routes
 * server messages in responses to ORVAPIMessageManager and enables the network activity indicator.
 */
#include "core/OrvantaAPIClient.h"

#include "core/ORVAPIMessageManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/net/NetworkActivityIndicator.h"

namespace {

const QString kProductionURLKey = QStringLiteral("API-URL");
const QString kProductionKeyKey = QStringLiteral("API-KEY");

QJsonObject serviceSettings() {
    // Read anew on each call; a missing or non-object entry gives an empty object, and so an empty
    // URL and key.
    return kit::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("OrvantaAPI")).toObject();
}

} // namespace

OrvantaAPIClient::OrvantaAPIClient(const QUrl& baseURL) : ORVHTTPRequestOperationManager(baseURL) {}

OrvantaAPIClient& OrvantaAPIClient::sharedClient() {
    return kit::SharedRegistry::instance().get<OrvantaAPIClient>([] {
        const QJsonObject settings = serviceSettings();
        auto client = std::make_unique<OrvantaAPIClient>(QUrl(settings.value(kProductionURLKey).toString()));
        client->setAPIKey(settings.value(kProductionKeyKey).toString());
        client->setServerMessageHandler(
            [](const QJsonValue& responseObject, kit::HTTPRequestOperation& operation) {
                ORVAPIMessageManager::handleAPIMessageFromResponse(responseObject, &operation);
            });
        kit::NetworkActivityIndicator::sharedManager().setEnabled(true);
        return client;
    });
}

void OrvantaAPIClient::setUseProduction(bool useProduction) {
    const QJsonObject settings = serviceSettings();
    setAPIKey(settings.value(useProduction ? kProductionKeyKey : QStringLiteral("API-Stage-KEY")).toString());
    setBaseURL(
        QUrl(settings.value(useProduction ? kProductionURLKey : QStringLiteral("API-Stage-URL")).toString()));
}

bool OrvantaAPIClient::useProduction() const {
    // Only the key is compared, so stage and production keys that are equal, or both missing, read
    // as production.
    return APIKey() == serviceSettings().value(kProductionKeyKey).toString();
}

ORVHTTPRequestOperationManager::Success OrvantaAPIClient::withoutArguments(Done success) {
    // Drops the operation and reply; an empty success makes this callback a no-op.
    return [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue&) {
        if (success) {
            success();
        }
    };
}
