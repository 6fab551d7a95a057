#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

namespace kit {
class HTTPRequestOperation;
}

/// Shows what the booking service tells the passenger in a successful reply: an "APIMessage"
/// object in the body ("Title", "Message", "CancelButtonTitle"), reported to web analytics, and
/// a text key named by the "Orvanta-Alert" header. Runs after the caller's own success handling.
class ORVAPIMessageManager {
public:
    ORVAPIMessageManager() = delete;

    /// A message of the body, its texts cut to what the alert shows.
    struct Message {
        QString title;
        QString text;
        QString cancelButtonTitle;
    };

    static void handleAPIMessageFromResponse(const QJsonValue& responseObject,
                                             const kit::HTTPRequestOperation* requestOperation);
    /// The body's "APIMessage" when it is an object with the three texts; none otherwise.
    static std::optional<Message> messageFromResponse(const QJsonValue& responseObject);
};
