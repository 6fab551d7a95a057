#pragma once

#include "kit/foundation/Error.h"
#include "kit/services/social/SocialSignInSheet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <deque>
#include <memory>
#include <optional>

namespace kit {

class ViewController;

/// The signed-in Google user: what the application takes of it.
struct GoogleUser {
    /// The user's OAuth access token.
    QString accessToken;
};

/// Told the outcome of a sign-in: a user, or an error (a cancel is an error too).
class GoogleSignInDelegate {
public:
    virtual ~GoogleSignInDelegate() = default;
    virtual void signInDidSignInForUser(const std::optional<GoogleUser>& user,
                                        const std::optional<Error>& error) = 0;
};

/// Presents and dismisses the service's own screens.
class GoogleSignInUIDelegate {
public:
    virtual ~GoogleSignInUIDelegate() = default;
    virtual void signInPresentViewController(const std::shared_ptr<ViewController>& viewController) = 0;
    virtual void signInDismissViewController(const std::shared_ptr<ViewController>& viewController) = 0;
};

/// The Google sign-in service, as a local stand-in: it takes the links of its own scheme, which
/// the application sets (none by default, so it takes no link). Nothing leaves the device.
///
/// `signIn` needs a client id; its result reaches the delegate on a later turn of the
/// scheduler. Tests script the results (`scriptSignIn`); with nothing scripted, the service asks
/// its UI delegate to present a small local sheet offering the stand-in identities and to
/// dismiss it once one is picked.
class GoogleSignIn : public QObject {
    Q_OBJECT
public:
    static GoogleSignIn& sharedInstance();

    static inline const QString ErrorDomain = QStringLiteral("com.google.GIDSignIn");
    static constexpr qint64 CanceledErrorCode = -5;
    static constexpr qint64 UnknownErrorCode = -1;

    /// Whether the link is the service's own (a sign-in coming back); such a link is taken.
    bool handleURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation);

    /// The scheme of the service's links, lower case; empty: no link is the service's.
    QString urlScheme() const { return m_urlScheme; }
    void setURLScheme(const QString& scheme) { m_urlScheme = scheme.toLower(); }

    /// The links taken, oldest first.
    const QList<QUrl>& handledURLs() const { return m_handledURLs; }

    QString clientID() const { return m_clientID; }
    void setClientID(const QString& clientID) { m_clientID = clientID; }
    bool shouldFetchBasicProfile() const { return m_shouldFetchBasicProfile; }
    void setShouldFetchBasicProfile(bool fetch) { m_shouldFetchBasicProfile = fetch; }
    /// Both held weakly.
    void setDelegate(const std::weak_ptr<GoogleSignInDelegate>& delegate) { m_delegate = delegate; }
    void setUIDelegate(const std::weak_ptr<GoogleSignInUIDelegate>& delegate) { m_uiDelegate = delegate; }

    /// Starts a sign-in. Without a client id the delegate gets an error.
    void signIn();
    /// The result of the next sign-in not yet answered, after `delaySeconds`.
    void scriptSignIn(SocialSignInChoice choice, double delaySeconds = 0);
    int signInCount() const { return m_signInCount; }
    /// The sheet of an unscripted sign-in while it is shown, else null.
    SocialSignInSheet* openSheet() const { return m_sheet.get(); }

private:
    void report(SocialSignInChoice choice);

    QString m_urlScheme;
    QList<QUrl> m_handledURLs;
    QString m_clientID;
    bool m_shouldFetchBasicProfile = false;
    std::weak_ptr<GoogleSignInDelegate> m_delegate;
    std::weak_ptr<GoogleSignInUIDelegate> m_uiDelegate;
    struct Script {
        SocialSignInChoice choice;
        double delaySeconds;
    };
    std::deque<Script> m_scripts;
    int m_signInCount = 0;
    std::shared_ptr<SocialSignInSheet> m_sheet;
};

} // namespace kit
