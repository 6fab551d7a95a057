#pragma once

#include "core/ORVHTTPRequestOperationManager.h"

#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class DbFavorite;
class ORVAddress;
class ORVOrderInformation;

/// The one client of the booking service; every request of the application goes through it.
/// It starts on the production address and key of the bundle settings ("OrvantaAPI").
class OrvantaAPIClient : public ORVHTTPRequestOperationManager {
public:
    explicit OrvantaAPIClient(const QUrl& baseURL);

    /// The shared client, created on first use.
    static OrvantaAPIClient& sharedClient();

    /// Production ("API-URL", "API-KEY") or stage ("API-Stage-URL", "API-Stage-KEY"). Requests
    /// built later use the new address and key; requests in flight keep theirs.
    void setUseProduction(bool useProduction);
    /// Whether the client runs with the production key.
    bool useProduction() const;

    using Done = std::function<void()>;

    // ---- addresses, price and closest car (OrvantaAPIClientAddresses.cpp) ----
    // Each of the four POSTs cancels the previous request of its kind, so only the newest runs;
    // a cancelled request calls neither callback.

    using ReplySuccess = std::function<void(const QJsonValue& responseObject)>;
    using AddressSuccess = std::function<void(const std::shared_ptr<ORVAddress>& address)>;
    using VehiclesSuccess = std::function<void(const QJsonObject& responseObject)>;
    using ErrorFailure = std::function<void(const std::optional<kit::Error>& error)>;

    /// POST "addresses": "SearchTerm" when `query` is not empty; "CloseTo" with `address`, else
    /// "CloseToCoordinates" ("Lat", "Lon" in single precision) when `coordinate` is valid.
    void searchAddressesWithQuery(const QString& query, const std::shared_ptr<ORVAddress>& closeToAddress,
                                  const QGeoCoordinate& closeToCoordinate, ReplySuccess success,
                                  Failure failure);
    /// POST "streetnumbers" with "Lat" and "Lon" (no body for an invalid coordinate); the reply
    /// read as an address.
    void closestAddressToCoordinate(const QGeoCoordinate& coordinate, AddressSuccess success,
                                    Failure failure);
    /// GET "streetnumbers/<street id>" with the address's fields in the query.
    void fetchStreetNumbersForAddress(const ORVAddress& address, Success success, Failure failure);
    /// Whether an answer of POST "streetnumbers" describes an address: an object with an id or a
    /// street name. Anything else (a list, an empty object, a number for a name) found nothing.
    static bool answerDescribesAddress(const QJsonValue& answer);
    /// Whether a price answer tells a total: an object whose "TotalAmount" is a number or a text
    /// of one. An absent total reads as 0; any other total cannot be read, and the answer is no
    /// price.
    static bool priceAnswerHasReadableTotal(const QJsonValue& answer);
    static inline const QString PriceAnswerErrorDomain = QStringLiteral("ORVPriceAnswer");
    /// A price answer whose "TotalAmount" is neither a number nor a text of one.
    static constexpr qint64 UnreadableTotal = 1;

    /// POST "tripcalculation" with the trip; the draft takes the answer before `success` runs.
    /// An answer whose total cannot be read is no price: the draft keeps what it had and
    /// `failure` gets an error of `PriceAnswerErrorDomain`.
    /// Registers the anonymous account first when there is no current user, and once more when
    /// the answer is 401 and there is no current user then.
    /// `caller` names who asks (any address that stands for it; none is a caller too). A newer
    /// price request of the same caller silences the running one, which then calls neither
    /// callback; one of another caller does not: the overtaken request ends with the outcome
    /// of the next price request that ends (its answer is then in the draft, or its failure is
    /// passed on). `cancelCurrentTripCalculationIfExists` silences the running request.
    void tripCalculationForOrderInformation(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                                            Done success, Failure failure, const void* caller = nullptr);
    /// POST "vehicles" with the address and its position; registers the anonymous account first
    /// when there is no current user. A reply that is not an object calls neither callback.
    void closestVehiclesInformationForAdress(const ORVAddress& address, VehiclesSuccess success,
                                             ErrorFailure failure);
    void cancelCurrentTripCalculationIfExists();
    void cancelCurrentClosestVehiclesRequestIfExists();

    // ---- account and verification (OrvantaAPIClientAccount.cpp) ----

    using TextSuccess = std::function<void(const QString& text)>;
    using Favorites = QList<std::shared_ptr<DbFavorite>>;

    /// POST to `apiEndpoint` with "PhoneNumber".
    void requestVerificationCodeForPhoneNumber(const QString& phoneNumber, const QString& apiEndpoint,
                                               Success success, Failure failure);
    /// POST to `apiEndpoint` with "PhoneNumber" and "Code": a code the passenger typed for the
    /// service to check (and, for a claim, to move the number to their account).
    void verifyPhoneNumber(const QString& phoneNumber, const QString& apiEndpoint, const QString& code,
                           Done success, Failure failure);
    /// POST "ForgotPassword" with `params` unchanged.
    void forgotPasswordWithParams(const QJsonObject& params, Done success, Failure failure);
    /// POST "ForgotPassword" with "Email", lower-cased.
    void forgotPasswordWithEmail(const QString& email, Done success, Failure failure);
    /// POST "ForgotPassword" with "PhoneNumber", lower-cased.
    void forgotPasswordWithPhoneNumber(const QString& phoneNumber, Done success, Failure failure);
    /// GET "emailaddress" with "PhoneNumber"; `success` receives "MaskedEmail" (absent when the
    /// reply has no such text).
    void getMaskedEmailForPhoneNumber(const QString& phoneNumber, TextSuccess success, Failure failure);
    /// The reply's "MaskedEmail" (empty when it has no such text).
    static QString maskedEmailFromReply(const QJsonValue& reply);
    /// POST "claimphonenumber" with "PhoneNumber".
    void sendClaimVerificationToPhoneNumber(const QString& phoneNumber, Success success, Failure failure);
    /// POST "resetphonenumber" with "PhoneNumber" and "Code".
    void resetPhoneNumber(const QString& phoneNumber, const QString& verificationCode, Success success,
                          Failure failure);
    /// PUT "user/<id>" signed as the current user: the user body with `favoriteAddresses`.
    /// Without a current user nothing is sent and neither callback runs.
    void updateFavoriteAddresses(const Favorites& favoriteAddresses, Success success, Failure failure);

    // ---- payment methods and discounts (OrvantaAPIClientPayments.cpp) ----
    // Every change is followed by a refresh of the current user; `success` runs after it, and a
    // failed refresh reaches `failure` (the change itself was made). A new payment method is
    // refreshed once more instead, and if that fails too (or there is no current user left to
    // refresh) `success` gets the change's answer.
    // The error value of a failure names the failed step under `FailedStepKey`.

    static inline const QString RefreshErrorDomain = QStringLiteral("ORVUserRefresh");
    /// The change was made, but there was no current user left to refresh (a new payment method
    /// is reported saved instead).
    static constexpr qint64 NoCurrentUserToRefresh = 1;
    /// The user-information key naming the step of a payment change that failed.
    static inline const QString FailedStepKey = QStringLiteral("ORVFailedStep");
    static inline const QString ChangeStep = QStringLiteral("change");
    static inline const QString RefreshStep = QStringLiteral("refresh");

    /// GET "paymentclienttoken" with "ExternalProvider" when given; a 401 while there is no
    /// current user registers the anonymous account and asks again, once.
    void getPaymentClientTokenWithId(const QString& externalProvider, Success success, Failure failure);
    /// POST "paymentmethod": "Token", "Type" and "IsDefault" always, "ExternalProvider",
    /// "DeviceData", "Name" and "ReplacesId" when given. The refresh carries
    /// `customBroadcastIdentifier` and the reply's "Id" as the new payment id.
    void createPaymentMethodWithToken(const QString& token, const QString& externalProvider,
                                      const QString& name, const QString& type, const QString& antiFraudInfo,
                                      bool isDefault, const QString& customBroadcastIdentifier,
                                      std::optional<qint64> replacedPaymentTypeWithId, Success success,
                                      Failure failure);
    /// The new payment method's "Id" in the answer of POST "paymentmethod", if it has one.
    static std::optional<qint64> newPaymentIdFromReply(const QJsonValue& reply);
    /// DELETE "paymentmethod/<id>" without a body.
    void deletePaymentMethodWithId(qint64 paymentId, Success success, Failure failure);
    /// PUT "paymentmethod" with "Id", "Name" and "IsDefault".
    void updatePaymentMethodWithId(qint64 paymentId, const QString& name, bool setDefault, Success success,
                                   Failure failure);
    /// PUT "discount" with "Code"; a 401 while there is no current user registers the anonymous
    /// account and redeems again, once.
    void redeemDiscountWithCode(const QString& code, Done success, Failure failure);
    /// GET "discount": a 200 whose body is an object stores it as the current user's discount
    /// card; any other success (another status, no body, a list) clears it; then `success`.
    /// A failure leaves the card as it was.
    void fetchDiscountInformationWithSuccess(Success success, Failure failure);

    // ---- downloads, feedback, receipts and recruitment tips (OrvantaAPIClientDownloads.cpp) ----

    /// GET "clientconfig", past any local cache, with "If-Modified-Since" when `date` is given.
    /// A 304 ends in `failure` with no error value.
    void fetchClientConfigIfModifiedSince(const QString& date, Success success, Failure failure);
    /// GET "strings", as above.
    void fetchJsonStringsIfModifiedSince(const QString& date, Success success, Failure failure);
    /// GET `path`, as above.
    void fetchJsonFromRemoteIfModifiedSinceSince(const QString& date, const QString& path, Success success,
                                                 Failure failure);
    /// POST "feedback": the order id as decimal text, the rated categories, the comment and the
    /// client ("<AppName> <version>, iOS <system version>").
    void rateOrderId(qint64 orderId, const QJsonArray& categories, const QString& comment, Done success,
                     Failure failure);
    /// POST "BookingConfirmation": mails the booking details, or the receipt of a finished trip.
    void sendTripConfirmationToEmail(const QString& email, qint64 orderId, Done success, Failure failure);
    /// POST "RecruitmentTip" with the texts that are not empty; a success is logged to usage
    /// analytics ("COMPANYFORM-SUBMITTED") before `success` runs.
    void sendRecruitmentTipWithCompanyName(const QString& companyName, const QString& contactPerson,
                                           const QString& orgNumber, const QString& address,
                                           const QString& phoneNr, const QString& emailaddress, Done success,
                                           Failure failure);

private:
    /// A price request that was sent: its number, its caller and its callbacks.
    struct TripCalculation {
        quint64 number = 0;
        const void* caller = nullptr;
        Done success;
        Failure failure;
    };
    /// Cancels the running price request for a newer one of `caller`; an overtaken request of
    /// another caller waits for the next outcome.
    void overtakeTripCalculationFor(const void* caller);
    /// The price request `number` (0: none was sent) ended; the overtaken requests end with it.
    QList<TripCalculation> tripCalculationEnded(quint64 number);

    quint64 m_tripCalculationsSent = 0;
    std::optional<TripCalculation> m_runningTripCalculation;
    QList<TripCalculation> m_overtakenTripCalculations;

    /// A success callback that runs `success` (when given) and tells it nothing.
    static Success withoutArguments(Done success);
    /// The three steps of a payment change: `send` sends the change with the given callbacks;
    /// when it succeeds the current user is refreshed (with the broadcast identifier, and the
    /// reply's "Id" as new payment id when `withNewPaymentId`), then `success` receives the
    /// change's operation and reply. The refresh is for the passenger signed in as the change is
    /// sent: once they have left it is dropped, and neither callback runs, but for a new method
    /// answered after they left, which is reported saved (it exists, as after a failed refresh).
    void sendChangeThenRefresh(const std::function<Operation(Success, Failure)>& send,
                               const QString& customBroadcastIdentifier, bool withNewPaymentId,
                               Success success, Failure failure);
};
