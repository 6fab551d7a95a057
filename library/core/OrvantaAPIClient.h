#pragma once

#include "core/ORVHTTPRequestOperationManager.h"

#include <QJsonArray>
#include <functional>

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

    // Downloads, feedback, receipts and recruitment tips.

    /// Receives nothing: the request succeeded.
    using Done = std::function<void()>;

    /// GET "clientconfig", past any local cache, with "If-Modified-Since" when `date` is given.
    /// A 304 ends in `failure` with no error value.
    Operation fetchClientConfigIfModifiedSince(const QString& date, Success success, Failure failure);
    /// GET "strings", as above.
    Operation fetchJsonStringsIfModifiedSince(const QString& date, Success success, Failure failure);
    /// GET `path`, as above.
    Operation fetchJsonFromRemoteIfModifiedSinceSince(const QString& date, const QString& path,
                                                      Success success, Failure failure);
    /// POST "feedback": the order id as decimal text, the rated categories, the comment and the
    /// client ("<AppName> <version>, iOS <system version>").
    Operation rateOrderId(qint64 orderId, const QJsonArray& categories, const QString& comment, Done success,
                          Failure failure);
    /// POST "BookingConfirmation": mails the booking details, or the receipt of a finished trip.
    Operation sendTripConfirmationToEmail(const QString& email, qint64 orderId, Done success,
                                          Failure failure);
    /// POST "RecruitmentTip" with the texts that are not empty; a success is logged to usage
    /// analytics ("COMPANYFORM-SUBMITTED") before `success` runs.
    Operation sendRecruitmentTipWithCompanyName(const QString& companyName, const QString& contactPerson,
                                                const QString& orgNumber, const QString& address,
                                                const QString& phoneNr, const QString& emailaddress,
                                                Done success, Failure failure);

private:
    /// A success callback that runs `success` without arguments.
    static Success succeeded(Done success);
};
