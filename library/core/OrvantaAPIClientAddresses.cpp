// The requests of the booking form: address search, the address at a position, street numbers,
// the trip price and the closest car.
#include "booking/ORVOrderInformation.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVAnonymousSignUp.h"
#include "core/ORVLenientJson.h"
#include "core/OrvantaAPIClient.h"

#include <charconv>
#include <cstdlib>

namespace {

// Cancellation matches pending operations by method and path, so these path strings must be the
// same ones used for both sending and cancelling.
const QString kPost = QStringLiteral("POST");
const QString kAddressesPath = QStringLiteral("addresses");
const QString kStreetNumbersPath = QStringLiteral("streetnumbers");
const QString kTripCalculationPath = QStringLiteral("tripcalculation");
const QString kVehiclesPath = QStringLiteral("vehicles");
const QString kLatitudeKey = QStringLiteral("Lat");
const QString kLongitudeKey = QStringLiteral("Lon");

/// The value as a single-precision number, written as the shortest decimal of that float
/// (59.85, not 59.849998474121094), which is what the service is meant to receive.
double singlePrecision(double value) {
    // The shortest decimal of any float fits well within 31 characters.
    char digits[32];
    // Writing stops one byte early so the terminating nul always fits at written.ptr.
    const auto written = std::to_chars(std::begin(digits), std::end(digits) - 1, static_cast<float>(value));
    *written.ptr = '\0';
    // Reading the decimal back gives the double nearest to it. For example, a latitude of 59.85
    // becomes the float 59.849998474121094, is written as "59.85", and comes back as the double
    // 59.85, which the JSON body then prints as 59.85.
    return std::strtod(digits, nullptr);
}

/// A failure callback that hands on the error value alone.
OrvantaAPIClient::Failure errorOnly(const OrvantaAPIClient::ErrorFailure& failure) {
    // The operation is dropped, and a null failure callback makes this a no-op.
    return [failure](kit::HTTPRequestOperation&, const std::optional<kit::Error>& error) {
        if (failure) {
            failure(error);
        }
    };
}

} // namespace

// An object counts as an address when StreetName holds text that is not just whitespace, or,
// failing that, when Id reads as nonzero through ORVLenientJson. Any non-object answer, such as an
// array or null, is never an address.
bool OrvantaAPIClient::answerDescribesAddress(const QJsonValue& answer) {
    if (!answer.isObject()) {
        return false;
    }
    const QJsonObject object = answer.toObject();
    const QJsonValue name = object.value(QStringLiteral("StreetName"));
    if (name.isString() && !name.toString().trimmed().isEmpty()) {
        return true;
    }
    return ORVLenientJson::int32Value(object.value(QStringLiteral("Id"))) != 0;
}

// Only an object passes. A missing or null TotalAmount is accepted as readable, while any other
// TotalAmount must parse as a number through ORVLenientJson.
bool OrvantaAPIClient::priceAnswerHasReadableTotal(const QJsonValue& answer) {
    if (!answer.isObject()) {
        return false;
    }
    const QJsonValue total = answer.toObject().value(QStringLiteral("TotalAmount"));
    return total.isUndefined() || total.isNull() || ORVLenientJson::number(total).has_value();
}

// SearchTerm is sent only for a non-empty query. An address to search near wins over a coordinate,
// and the coordinate is used only when it is valid, rounded to single precision.
void OrvantaAPIClient::searchAddressesWithQuery(const QString& query,
                                                const std::shared_ptr<ORVAddress>& closeToAddress,
                                                const QGeoCoordinate& closeToCoordinate, ReplySuccess success,
                                                Failure failure) {
    QJsonObject body;
    if (!NSString_OrvantaLibrary::isNullOrEmpty(query)) {
        body.insert(QStringLiteral("SearchTerm"), query);
    }
    if (closeToAddress) {
        body.insert(QStringLiteral("CloseTo"), closeToAddress->toJSONDictionary());
    } else if (closeToCoordinate.isValid()) {
        body.insert(QStringLiteral("CloseToCoordinates"),
                    QJsonObject{{kLatitudeKey, singlePrecision(closeToCoordinate.latitude())},
                                {kLongitudeKey, singlePrecision(closeToCoordinate.longitude())}});
    }
    // Pending address-search POSTs are cancelled before this one is sent, so an earlier, slower
    // search is not left running next to the newer one.
    cancelHTTPOperationsWithMethod(kPost, kAddressesPath);
    POST(
        kAddressesPath, body,
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            if (success) {
                success(responseObject);
            }
        },
        std::move(failure));
}

// An invalid coordinate sends a null JSON body. These coordinates go out at full double precision,
// unlike those of the address search.
void OrvantaAPIClient::closestAddressToCoordinate(const QGeoCoordinate& coordinate, AddressSuccess success,
                                                  Failure failure) {
    QJsonValue body;
    if (coordinate.isValid()) {
        body = QJsonObject{{kLatitudeKey, coordinate.latitude()}, {kLongitudeKey, coordinate.longitude()}};
    }
    // Only the latest closest-address lookup is kept running.
    cancelHTTPOperationsWithMethod(kPost, kStreetNumbersPath);
    POST(
        kStreetNumbersPath, body,
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            if (success) {
                // An answer that is not an address reports none, never an empty address.
                success(answerDescribesAddress(responseObject)
                            ? ORVAddress::addressFromJsonDictionary(responseObject.toObject())
                            : nullptr);
            }
        },
        std::move(failure));
}

// The street id goes into the path, for example "streetnumbers/42", and the address dictionary is
// passed as the request parameters.
void OrvantaAPIClient::fetchStreetNumbersForAddress(const ORVAddress& address, Success success,
                                                    Failure failure) {
    GET(QStringLiteral("%1/%2").arg(kStreetNumbersPath).arg(address.streetId()), address.toJSONDictionary(),
        std::move(success), std::move(failure));
}

// Each send gets a number from m_tripCalculationsSent and becomes the running request. A newer
// send from another caller moves the running request into the overtaken list and cancels its POST.
// When the current request ends, its outcome (success or error) is also handed to every overtaken
// request, so callers overtaken by someone else still hear a result.
void OrvantaAPIClient::tripCalculationForOrderInformation(
    const std::shared_ptr<ORVOrderInformation>& orderInformation, Done success, Failure failure,
    const void* caller) {
    // The number this call was last sent as, so that its end finds the requests it overtook.
    const auto sentAs = std::make_shared<quint64>(0);
    // This is the failure of the sign-up step. If sign-up fails before anything is sent, sentAs is
    // still 0, but the overtaken requests still receive this error.
    const Failure ended = [this, sentAs, failure](kit::HTTPRequestOperation& operation,
                                                  const std::optional<kit::Error>& error) {
        // The overtaken list is taken and emptied before any callback runs, so a callback that
        // starts a new calculation appends to a fresh list rather than to the one being walked.
        const QList<TripCalculation> overtaken = tripCalculationEnded(*sentAs);
        if (failure) {
            failure(operation, error);
        }
        for (const TripCalculation& request : overtaken) {
            if (request.failure) {
                request.failure(operation, error);
            }
        }
    };
    ORVAnonymousSignUp::sendWithCurrentUser(
        [this, orderInformation, success, failure, caller,
         sentAs](const std::shared_ptr<ORVAnonymousSignUp>& call) {
            // Overtaking must come before numbering and recording, or this request's own record
            // would be moved or cleared.
            overtakeTripCalculationFor(caller);
            *sentAs = ++m_tripCalculationsSent;
            m_runningTripCalculation = TripCalculation{*sentAs, caller, success, failure};
            // Without order information the body is an empty object.
            const QJsonObject body =
                orderInformation ? orderInformation->travelInformation()->toJSONDictionary() : QJsonObject();
            POST(
                kTripCalculationPath, body,
                [this, orderInformation, success, call, sentAs](kit::HTTPRequestOperation& operation,
                                                                const QJsonValue& responseObject) {
                    // An answer without a readable total goes down the refusal-handling failure
                    // path with UnreadableTotal, and the order information is left unchanged.
                    if (!priceAnswerHasReadableTotal(responseObject)) {
                        call->failureRegisteringOnRefusal()(
                            operation,
                            kit::Error{PriceAnswerErrorDomain,
                                       UnreadableTotal,
                                       {{kit::Error::LocalizedDescriptionKey,
                                         QStringLiteral("The price answer has no readable total.")}}});
                        return;
                    }
                    if (orderInformation) {
                        orderInformation->setValuesFromPriceCalculationResponse(responseObject.toObject());
                    }
                    // The order information is updated before any callback, so both this caller
                    // and the overtaken callers read the new price.
                    const QList<TripCalculation> overtaken = tripCalculationEnded(*sentAs);
                    if (success) {
                        success();
                    }
                    for (const TripCalculation& request : overtaken) {
                        if (request.success) {
                            request.success();
                        }
                    }
                },
                call->failureRegisteringOnRefusal());
        },
        ended);
}

// For example, if caller A's request #3 is running and caller B sends, #3 moves to the overtaken
// list and B runs as #4; when #4 ends, A's callbacks get #4's outcome. If A sends again instead,
// #3 is simply dropped.
void OrvantaAPIClient::overtakeTripCalculationFor(const void* caller) {
    // A caller's newer request stands for its older ones.
    m_overtakenTripCalculations.removeIf(
        [caller](const TripCalculation& request) { return request.caller == caller; });
    if (m_runningTripCalculation && m_runningTripCalculation->caller != caller) {
        m_overtakenTripCalculations.append(*m_runningTripCalculation);
    }
    m_runningTripCalculation.reset();
    cancelHTTPOperationsWithMethod(kPost, kTripCalculationPath);
}

// The number check keeps an older request that ends late from clearing a newer running record. The
// overtaken list, however, is handed out and emptied whatever the number.
QList<OrvantaAPIClient::TripCalculation> OrvantaAPIClient::tripCalculationEnded(quint64 number) {
    if (m_runningTripCalculation && m_runningTripCalculation->number == number) {
        m_runningTripCalculation.reset();
    }
    return std::exchange(m_overtakenTripCalculations, {});
}

// A cancellation of the previous vehicles request happens only once sign-up has succeeded. A reply
// that is not an object reaches neither callback.
void OrvantaAPIClient::closestVehiclesInformationForAdress(const ORVAddress& address, VehiclesSuccess success,
                                                           ErrorFailure failure) {
    const QJsonObject body = address.toJSONDictionaryWithGeoInfo();
    ORVAnonymousSignUp::sendWithCurrentUser(
        [this, body, success, failure](const std::shared_ptr<ORVAnonymousSignUp>&) {
            cancelCurrentClosestVehiclesRequestIfExists();
            POST(
                kVehiclesPath, body,
                [success](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
                    if (responseObject.isObject() && success) {
                        success(responseObject.toObject());
                    }
                },
                errorOnly(failure));
        },
        errorOnly(failure));
}

// The running record is cleared without being moved to the overtaken list, so its callbacks are
// not reached through this path. The overtaken list is left as it is.
void OrvantaAPIClient::cancelCurrentTripCalculationIfExists() {
    m_runningTripCalculation.reset();
    cancelHTTPOperationsWithMethod(kPost, kTripCalculationPath);
}

void OrvantaAPIClient::cancelCurrentClosestVehiclesRequestIfExists() {
    cancelHTTPOperationsWithMethod(kPost, kVehiclesPath);
}
