#include "core/OrvantaAPIClient.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAPIMessageManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/net/NetworkActivityIndicator.h"
#include "kit/services/UsageAnalytics.h"

#include <QJsonObject>
#include <QSysInfo>

namespace {

const QString kProductionURLKey = QStringLiteral("API-URL");
const QString kProductionKeyKey = QStringLiteral("API-KEY");

QJsonObject serviceSettings() {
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
    return APIKey() == serviceSettings().value(kProductionKeyKey).toString();
}

ORVHTTPRequestOperationManager::Operation
OrvantaAPIClient::fetchClientConfigIfModifiedSince(const QString& date, Success success, Failure failure) {
    return fetchJsonFromRemoteIfModifiedSinceSince(date, QStringLiteral("clientconfig"), std::move(success),
                                                   std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
OrvantaAPIClient::fetchJsonStringsIfModifiedSince(const QString& date, Success success, Failure failure) {
    return fetchJsonFromRemoteIfModifiedSinceSince(date, QStringLiteral("strings"), std::move(success),
                                                   std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
OrvantaAPIClient::fetchJsonFromRemoteIfModifiedSinceSince(const QString& date, const QString& path,
                                                          Success success, Failure failure) {
    kit::HTTPHeaderFields headers;
    if (!date.isEmpty()) {
        headers.append({QStringLiteral("If-Modified-Since"), date});
    }
    return GET(path, headers, QJsonValue(), true, std::move(success), std::move(failure));
}

ORVHTTPRequestOperationManager::Operation OrvantaAPIClient::rateOrderId(qint64 orderId,
                                                                        const QJsonArray& categories,
                                                                        const QString& comment, Done success,
                                                                        Failure failure) {
    const kit::Bundle& mainBundle = kit::Bundle::mainBundle();
    const QString client = QStringLiteral("%1 %2, iOS %3")
                               .arg(mainBundle.localizedString(QStringLiteral("AppName")),
                                    mainBundle.shortVersionString(), QSysInfo::productVersion());
    const QJsonObject body{{QStringLiteral("OrderId"), QString::number(orderId)},
                           {QStringLiteral("Categories"), categories},
                           {QStringLiteral("Comment"), comment},
                           {QStringLiteral("Client"), client}};
    return POST(QStringLiteral("feedback"), body, succeeded(std::move(success)), std::move(failure));
}

ORVHTTPRequestOperationManager::Operation OrvantaAPIClient::sendTripConfirmationToEmail(const QString& email,
                                                                                        qint64 orderId,
                                                                                        Done success,
                                                                                        Failure failure) {
    const QJsonObject body{{QStringLiteral("Email"), email},
                           {QStringLiteral("OrderId"), QString::number(orderId)}};
    return POST(QStringLiteral("BookingConfirmation"), body, succeeded(std::move(success)),
                std::move(failure));
}

ORVHTTPRequestOperationManager::Operation
OrvantaAPIClient::sendRecruitmentTipWithCompanyName(const QString& companyName, const QString& contactPerson,
                                                    const QString& orgNumber, const QString& address,
                                                    const QString& phoneNr, const QString& emailaddress,
                                                    Done success, Failure failure) {
    QJsonObject body;
    const std::pair<const char*, const QString&> fields[] = {
        {"CompanyName", companyName}, {"ContactPerson", contactPerson}, {"OrganizationNumber", orgNumber},
        {"Address", address},         {"PhoneNumber", phoneNr},         {"EmailAddress", emailaddress}};
    for (const auto& [key, value] : fields) {
        if (!NSString_OrvantaLibrary::isNullOrEmpty(value)) {
            body.insert(QString::fromLatin1(key), value);
        }
    }
    return POST(
        QStringLiteral("RecruitmentTip"), body,
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue&) {
            kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("COMPANYFORM-SUBMITTED"));
            if (success) {
                success();
            }
        },
        std::move(failure));
}

ORVHTTPRequestOperationManager::Success OrvantaAPIClient::succeeded(Done success) {
    return [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue&) {
        if (success) {
            success();
        }
    };
}
