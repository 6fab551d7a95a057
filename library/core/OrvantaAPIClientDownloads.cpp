// The conditional downloads of the configuration and the texts, the rating of a trip, booking
// details or a receipt by mail, and the recruitment tip of the company form.
#include "core/NSString_OrvantaLibrary.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/Bundle.h"
#include "kit/services/UsageAnalytics.h"

#include <QJsonObject>
#include <QSysInfo>

// The configuration is fetched from "clientconfig", conditional on the given date.
void OrvantaAPIClient::fetchClientConfigIfModifiedSince(const QString& date, Success success,
                                                        Failure failure) {
    fetchJsonFromRemoteIfModifiedSinceSince(date, QStringLiteral("clientconfig"), std::move(success),
                                            std::move(failure));
}

void OrvantaAPIClient::fetchJsonStringsIfModifiedSince(const QString& date, Success success,
                                                       Failure failure) {
    fetchJsonFromRemoteIfModifiedSinceSince(date, QStringLiteral("strings"), std::move(success),
                                            std::move(failure));
}

// An empty date sends no If-Modified-Since header, which makes the download unconditional.
void OrvantaAPIClient::fetchJsonFromRemoteIfModifiedSinceSince(const QString& date, const QString& path,
                                                               Success success, Failure failure) {
    kit::HTTPHeaderFields headers;
    if (!date.isEmpty()) {
        headers.append({QStringLiteral("If-Modified-Since"), date});
    }
    GET(path, headers, QJsonValue(), true, std::move(success), std::move(failure));
}

void OrvantaAPIClient::rateOrderId(qint64 orderId, const QJsonArray& categories, const QString& comment,
                                   Done success, Failure failure) {
    const kit::Bundle& mainBundle = kit::Bundle::mainBundle();
    // The result reads "<AppName> <short version>, iOS <OS version>". The word "iOS" is fixed
    // text, while the version comes from the running system.
    const QString client = QStringLiteral("%1 %2, iOS %3")
                               .arg(mainBundle.localizedString(QStringLiteral("AppName")),
                                    mainBundle.shortVersionString(), QSysInfo::productVersion());
    // OrderId is sent as a decimal string, so 1234 becomes "1234" and not a JSON number.
    const QJsonObject body{{QStringLiteral("OrderId"), QString::number(orderId)},
                           {QStringLiteral("Categories"), categories},
                           {QStringLiteral("Comment"), comment},
                           {QStringLiteral("Client"), client}};
    // withoutArguments adapts the argument-less Done to the Success signature.
    POST(QStringLiteral("feedback"), body, withoutArguments(std::move(success)), std::move(failure),
         Carries::PassengerChange);
}

void OrvantaAPIClient::sendTripConfirmationToEmail(const QString& email, qint64 orderId, Done success,
                                                   Failure failure) {
    // As with feedback, the order id travels as a string.
    const QJsonObject body{{QStringLiteral("Email"), email},
                           {QStringLiteral("OrderId"), QString::number(orderId)}};
    POST(QStringLiteral("BookingConfirmation"), body, withoutArguments(std::move(success)),
         std::move(failure), Carries::PassengerChange);
}

void OrvantaAPIClient::sendRecruitmentTipWithCompanyName(const QString& companyName,
                                                         const QString& contactPerson,
                                                         const QString& orgNumber, const QString& address,
                                                         const QString& phoneNr, const QString& emailaddress,
                                                         Done success, Failure failure) {
    QJsonObject body;
    // The pairs hold references to the parameters, so they are only valid during this call.
    const std::pair<const char*, const QString&> fields[] = {
        {"CompanyName", companyName}, {"ContactPerson", contactPerson}, {"OrganizationNumber", orgNumber},
        {"Address", address},         {"PhoneNumber", phoneNr},         {"EmailAddress", emailaddress}};
    for (const auto& [key, value] : fields) {
        // Empty or null fields are left out. For example, giving only the company name and phone
        // number sends a body with just CompanyName and PhoneNumber.
        if (!NSString_OrvantaLibrary::isNullOrEmpty(value)) {
            body.insert(QString::fromLatin1(key), value);
        }
    }
    POST(
        QStringLiteral("RecruitmentTip"), body,
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue&) {
            // The analytics event is logged on every successful reply, even when success is null.
            kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("COMPANYFORM-SUBMITTED"));
            if (success) {
                success();
            }
        },
        std::move(failure), Carries::PassengerChange);
}
