#pragma once

#include "payments/ORVPaymentPlatformInterface.h"

#include <QMap>
#include <QString>
#include <memory>

/// The payment service: the card-processor adapters by identifier, and the one that is active.
class ORVPaymentManager {
public:
    using Platforms = QMap<QString, std::shared_ptr<ORVPaymentPlatformInterface>>;

    static ORVPaymentManager& sharedInstance();

    /// The active adapter, chosen on every call: the one the client configuration names
    /// ("CreditCardPaymentsProvider", in any letter case), else the fallback; none while no
    /// adapter is registered.
    std::shared_ptr<ORVPaymentPlatformInterface> paymentPlatform() const;

    /// Registers an adapter under its identifier; the first one registered becomes the fallback.
    /// An adapter without an identifier is skipped.
    void registerPlatform(const std::shared_ptr<ORVPaymentPlatformInterface>& platform);

    Platforms platforms() const { return m_platforms; }
    void setPlatforms(const Platforms& platforms) { m_platforms = platforms; }
    std::shared_ptr<ORVPaymentPlatformInterface> fallbackPlatform() const { return m_fallbackPlatform; }
    void setFallbackPlatform(std::shared_ptr<ORVPaymentPlatformInterface> platform) {
        m_fallbackPlatform = std::move(platform);
    }

private:
    Platforms m_platforms;
    std::shared_ptr<ORVPaymentPlatformInterface> m_fallbackPlatform;
};
