#pragma once

#include "kit/foundation/Error.h"

#include <QString>
#include <functional>
#include <optional>

class ORVPaymentPlatformInterface;

/// What a processor adapter needs of the payment service: the environment and its processor key.
class ORVPaymentPlatformListener {
public:
    using KeySuccess = std::function<void(const QString& key)>;
    using ErrorFailure = std::function<void(const std::optional<kit::Error>& error)>;

    virtual ~ORVPaymentPlatformListener() = default;

    /// Whether the production environment is in use.
    virtual bool paymentPlatformUseProductionEnvironment(const ORVPaymentPlatformInterface& platform) = 0;
    /// Fetches the processor key (client token or publishable key) for `platform`.
    virtual void paymentPlatformRequestClientToken(const ORVPaymentPlatformInterface& platform,
                                                   KeySuccess onSuccess, ErrorFailure onFailure) = 0;
};
