#pragma once

#include "kit/foundation/Error.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace kit {

/// One JSON POST of a card processor's stand-in to its service. Card data may only travel to an
/// https address or to this machine (loopback); any other address fails at once, before
/// anything is sent. Nothing of the request or the reply is logged.
class ProcessorRequest {
public:
    using Completion =
        std::function<void(const std::optional<QJsonObject>& answer, const std::optional<Error>& error)>;

    /// Whether card data may be sent to `url`.
    static bool isAllowedAddress(const QUrl& url);

    /// Posts `body` to `url` with "Authorization: Bearer <credential>". `completion` runs once,
    /// on the main thread, unless `context` is gone by then: with the reply's object, or with an
    /// error in `domain` (the processor's "error" "message" and "code" when it sent them, else the
    /// transport's failure, or `MalformedReplyCode` for a reply that is not a JSON object).
    static void post(const QUrl& url, const QString& credential, const QJsonObject& body,
                     const QString& domain, QObject* context, Completion completion);

    /// The code of a refused address, and of a reply that could not be read.
    static constexpr qint64 RefusedAddressCode = -1;
    static constexpr qint64 MalformedReplyCode = -2;
    /// The user-information keys of a processor's refusal: its status and its own code.
    static inline const QString StatusKey = QStringLiteral("status");
    static inline const QString ProcessorCodeKey = QStringLiteral("processorCode");
};

} // namespace kit
