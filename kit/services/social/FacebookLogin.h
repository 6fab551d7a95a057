#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace kit {

class Application;

/// The Facebook login service, as a local stand-in: it notes the launch and each activation,
/// and takes the links of its own scheme ("fb" followed by the bundle setting "FacebookAppID";
/// none without that setting, so it takes no link). Nothing leaves the device.
class FacebookLogin {
public:
    FacebookLogin();

    static FacebookLogin& sharedInstance();

    /// The launch hook: the application has launched with these options.
    void applicationDidFinishLaunchingWithOptions(Application& application, const QVariantMap& launchOptions);
    /// The app-activation event.
    void activateApp();
    /// Whether the link is the service's own (a sign-in coming back); such a link is taken.
    bool applicationOpenURL(Application& application, const QUrl& url, const QString& sourceApplication,
                            const QVariant& annotation);

    /// The scheme of the service's links, lower case; empty: no link is the service's.
    QString urlScheme() const { return m_urlScheme; }
    void setURLScheme(const QString& scheme) { m_urlScheme = scheme.toLower(); }

    int launchCount() const { return m_launchCount; }
    int activationCount() const { return m_activationCount; }
    /// The links taken, oldest first.
    const QList<QUrl>& handledURLs() const { return m_handledURLs; }

private:
    QString m_urlScheme;
    int m_launchCount = 0;
    int m_activationCount = 0;
    QList<QUrl> m_handledURLs;
};

} // namespace kit
