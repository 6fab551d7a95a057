// The requests about the passenger's account outside its record: SMS codes, the forgotten
// password, the masked e-mail address of a number and the upload of the favourites.
#include "core/ORVLenientJson.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"

namespace {

const QString kPhoneNumberKey = QStringLiteral("PhoneNumber");
const QString kCodeKey = QStringLiteral("Code");

} // namespace

void OrvantaAPIClient::requestVerificationCodeForPhoneNumber(const QString& phoneNumber,
                                                             const QString& apiEndpoint, Success success,
                                                             Failure failure) {
    // The caller supplies the endpoint, so one method serves each SMS-code flow; the number is
    // sent unchanged.
    POST(apiEndpoint, QJsonObject{{kPhoneNumberKey, phoneNumber}}, std::move(success), std::move(failure));
}

void OrvantaAPIClient::verifyPhoneNumber(const QString& phoneNumber, const QString& apiEndpoint,
                                         const QString& code, Done success, Failure failure) {
    // The caller learns only that the code was accepted, not the reply; unlike a code request,
    // this one is marked Carries::PassengerChange.
    POST(apiEndpoint, QJsonObject{{kPhoneNumberKey, phoneNumber}, {kCodeKey, code}},
         withoutArguments(std::move(success)), std::move(failure), Carries::PassengerChange);
}

void OrvantaAPIClient::forgotPasswordWithParams(const QJsonObject& params, Done success, Failure failure) {
    // Both variants below build a one-key body and come through here, so they share the endpoint
    // and the marking.
    POST(QStringLiteral("ForgotPassword"), params, withoutArguments(std::move(success)), std::move(failure),
         Carries::PassengerChange);
}

void OrvantaAPIClient::forgotPasswordWithEmail(const QString& email, Done success, Failure failure) {
    forgotPasswordWithParams(QJsonObject{{QStringLiteral("Email"), email.toLower()}}, std::move(success),
                             std::move(failure));
}

void OrvantaAPIClient::forgotPasswordWithPhoneNumber(const QString& phoneNumber, Done success,
                                                     Failure failure) {
    // Lower-casing leaves digits and "+" as they are.
    forgotPasswordWithParams(QJsonObject{{kPhoneNumberKey, phoneNumber.toLower()}}, std::move(success),
                             std::move(failure));
}

void OrvantaAPIClient::getMaskedEmailForPhoneNumber(const QString& phoneNumber, TextSuccess success,
                                                    Failure failure) {
    // The number goes as the parameter object of a GET, not as a POST body.
    GET(
        QStringLiteral("emailaddress"), QJsonObject{{kPhoneNumberKey, phoneNumber}},
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            if (success) {
                // Without a success callback the reply is ignored.
                success(maskedEmailFromReply(responseObject));
            }
        },
        std::move(failure));
}

QString OrvantaAPIClient::maskedEmailFromReply(const QJsonValue& reply) {
    // toObject turns a non-object reply into an empty object, so the lookup then finds nothing.
    return ORVLenientJson::text(reply.toObject().value(QStringLiteral("MaskedEmail")));
}

void OrvantaAPIClient::sendClaimVerificationToPhoneNumber(const QString& phoneNumber, Success success,
                                                          Failure failure) {
    // Sent without the Carries::PassengerChange marking that resetPhoneNumber uses.
    POST(QStringLiteral("claimphonenumber"), QJsonObject{{kPhoneNumberKey, phoneNumber}}, std::move(success),
         std::move(failure));
}

void OrvantaAPIClient::resetPhoneNumber(const QString& phoneNumber, const QString& verificationCode,
                                        Success success, Failure failure) {
    POST(QStringLiteral("resetphonenumber"),
         QJsonObject{{kPhoneNumberKey, phoneNumber}, {kCodeKey, verificationCode}}, std::move(success),
         std::move(failure), Carries::PassengerChange);
}

void OrvantaAPIClient::updateFavoriteAddresses(const Favorites& favoriteAddresses, Success success,
                                               Failure failure) {
    ORVUserManager& manager = ORVUserManager::sharedManager();
    const std::shared_ptr<ORVUser> user = manager.currentUser();
    // Returns silently when there is no current user. Only when there is one does hasUserIdOrFail
    // receive the failure callback and decide, and a false from it also ends the call.
    if (!user || !ORVUserManager::hasUserIdOrFail(*user, failure)) {
        return;
    }
    // Dereferencing the id relies on the check above. The request is signed with that same user's
    // credentials and sends the whole user record built with the new favourites.
    PUTAsUser(QStringLiteral("user/%1").arg(*user->userId()), ORVUserManager::credentialsOfUser(*user),
              ORVUserManager::JSONDictionaryWithUser(*user, favoriteAddresses), std::move(success),
              std::move(failure), Carries::PassengerChange);
}
