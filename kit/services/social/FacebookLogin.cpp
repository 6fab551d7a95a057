#include "kit/services/social/FacebookLogin.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"

namespace kit {

FacebookLogin::FacebookLogin() {
    const QString appId =
        Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("FacebookAppID")).toString();
    if (!appId.isEmpty()) {
        setURLScheme(QStringLiteral("fb") + appId);
    }
}

FacebookLogin& FacebookLogin::sharedInstance() {
    return shared<FacebookLogin>();
}

void FacebookLogin::applicationDidFinishLaunchingWithOptions(Application&, const QVariantMap&) {
    ++m_launchCount;
}

void FacebookLogin::activateApp() {
    ++m_activationCount;
}

bool FacebookLogin::applicationOpenURL(Application&, const QUrl& url, const QString&, const QVariant&) {
    if (m_urlScheme.isEmpty() || url.scheme().toLower() != m_urlScheme) {
        return false;
    }
    m_handledURLs.append(url);
    return true;
}

} // namespace kit
