#include "kit/services/social/GoogleSignIn.h"

#include "kit/foundation/SharedRegistry.h"

namespace kit {

GoogleSignIn& GoogleSignIn::sharedInstance() {
    return shared<GoogleSignIn>();
}

bool GoogleSignIn::handleURL(const QUrl& url, const QString&, const QVariant&) {
    if (m_urlScheme.isEmpty() || url.scheme().toLower() != m_urlScheme) {
        return false;
    }
    m_handledURLs.append(url);
    return true;
}

} // namespace kit
