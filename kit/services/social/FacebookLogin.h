#pragma once

#include "kit/foundation/Error.h"
#include "kit/services/social/SocialSignInSheet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <optional>

namespace kit {

class Application;

/// A login's result: the access token text, or a cancel by the passenger.
struct FacebookLoginResult {
    QString tokenString;
    bool isCancelled = false;
};

/// The Facebook login service, as a local stand-in: it notes the launch and each activation,
/// and takes the links of its own scheme ("fb" followed by the bundle setting "FacebookAppID";
/// none without that setting, so it takes no link). Nothing leaves the device.
///
/// A login answers with a token, a cancel or an error, on a later turn of the scheduler. Tests
/// script the answers (`scriptLogin`); with nothing scripted, a small local sheet over the
/// top-most screen of the key window offers the stand-in identities.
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

    using LoginHandler = std::function<void(const std::optional<FacebookLoginResult>& result,
                                            const std::optional<Error>& error)>;
    /// The error domain of a failed login.
    static inline const QString ErrorDomain = QStringLiteral("com.facebook.sdk.login");

    /// Logs in asking for `permissions`; `handler` runs once, unless `context` died first.
    void logInWithReadPermissions(const QStringList& permissions, QObject* context, LoginHandler handler);
    /// The answer of the next login not yet answered, after `delaySeconds`.
    void scriptLogin(SocialSignInChoice choice, double delaySeconds = 0);
    /// The permissions of every login, oldest first.
    const QList<QStringList>& requestedPermissions() const { return m_requestedPermissions; }
    /// The sheet of an unscripted login while it is shown, else null.
    SocialSignInSheet* openSheet() const { return m_sheet.get(); }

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
    struct Script {
        SocialSignInChoice choice;
        double delaySeconds;
    };
    std::deque<Script> m_scripts;
    QList<QStringList> m_requestedPermissions;
    std::shared_ptr<SocialSignInSheet> m_sheet;
};

} // namespace kit
