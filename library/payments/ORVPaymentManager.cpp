#include "payments/ORVPaymentManager.h"

#include "core/ORVClientConfigManager.h"
#include "kit/foundation/SharedRegistry.h"

ORVPaymentManager& ORVPaymentManager::sharedInstance() {
    return kit::shared<ORVPaymentManager>();
}

std::shared_ptr<ORVPaymentPlatformInterface> ORVPaymentManager::paymentPlatform() const {
    const QString provider = ORVClientConfigManager::sharedManager().creditCardPaymentsProvider();
    if (!provider.isEmpty()) {
        if (const auto platform = m_platforms.value(provider.toLower())) {
            return platform;
        }
    }
    return m_fallbackPlatform;
}

void ORVPaymentManager::registerPlatform(const std::shared_ptr<ORVPaymentPlatformInterface>& platform) {
    if (!platform || platform->UID().isEmpty()) {
        return;
    }
    m_platforms.insert(platform->UID(), platform);
    if (!m_fallbackPlatform) {
        m_fallbackPlatform = platform;
    }
}
