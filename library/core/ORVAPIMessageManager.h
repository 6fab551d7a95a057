#pragma once

#include <QJsonValue>

namespace kit {
class HTTPRequestOperation;
}

/// Shows what the booking service tells the passenger in a successful reply: an "APIMessage"
/// object in the body ("Title", "Message", "CancelButtonTitle"), reported to web analytics, and
/// a text key named by the "Orvanta-Alert" header. Runs after the caller's own success handling.
class ORVAPIMessageManager {
public:
    ORVAPIMessageManager() = delete;

    static void handleAPIMessageFromResponse(const QJsonValue& responseObject,
                                             const kit::HTTPRequestOperation* requestOperation);
};
