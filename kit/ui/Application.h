#pragma once

#include "kit/ui/StatusBar.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class ApplicationDelegate;
class Window;

/// The running application: its life-cycle state, its delegate, its windows, the status bar,
/// the icon badge, outgoing and incoming links and the remote-notification callbacks.
///
/// Each change of state is told to the delegate first and then posted on the default
/// notification center under the names below. The desktop application follows Qt's
/// application state (`followQtApplicationState`); tests call the transitions directly.
/// Going to the background and quitting also offer the keychain the changes it had to keep
/// for the session (`Keychain::storeKeptChanges`), so a passing refusal loses nothing; quitting
/// also lets the passenger's changes under way reach the service.
class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };
    using URLOpener = std::function<bool(const QUrl&)>;

    static inline const QString DidFinishLaunchingNotification =
        QStringLiteral("ApplicationDidFinishLaunchingNotification");
    static inline const QString DidBecomeActiveNotification =
        QStringLiteral("ApplicationDidBecomeActiveNotification");
    static inline const QString WillResignActiveNotification =
        QStringLiteral("ApplicationWillResignActiveNotification");
    static inline const QString DidEnterBackgroundNotification =
        QStringLiteral("ApplicationDidEnterBackgroundNotification");
    static inline const QString WillEnterForegroundNotification =
        QStringLiteral("ApplicationWillEnterForegroundNotification");
    /// The application is about to end (however it was asked to): what a screen shows as done
    /// goes to the store and the service now.
    static inline const QString WillTerminateNotification =
        QStringLiteral("ApplicationWillTerminateNotification");
    /// The launch option that carries the remote notification the application was opened from.
    static inline const QString LaunchOptionsRemoteNotificationKey =
        QStringLiteral("LaunchOptionsRemoteNotificationKey");

    Application();
    ~Application() override;

    static Application& sharedApplication();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    /// The application keeps its delegate for its whole life.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

    // ---- life cycle ----
    /// Tells the delegate that the application has launched; returns the delegate's answer.
    bool launch(const QVariantMap& options = {});
    State applicationState() const { return m_state; }
    /// Inactive or background → active (entering the foreground first when in the background).
    void becomeActive();
    /// Active → inactive.
    void resignActive();
    /// → background (resigning active first when active).
    void enterBackground();
    /// Background → inactive.
    void enterForeground();
    /// The application quits (Qt's `aboutToQuit`, connected when the application object is made).
    /// From its first step, requests that carry no passenger's change end silently
    /// (`PassengerChanges::Ending`), and what moves on screen ends at once, its completion run
    /// (`Motions`: what a closing screen carries on is sent and waited for). It posts
    /// `WillTerminateNotification`, offers the keychain its kept changes, then lets the
    /// passenger's changes under way finish, whole (for up to `kChangesAtQuitLimit`), and offers
    /// the keychain what it kept during that wait. The keychain goes first: a second SIGINT or
    /// SIGTERM during the wait ends the process at once.
    void terminate();
    static constexpr std::chrono::milliseconds kChangesAtQuitLimit{5000};
    /// Maps Qt's application state to the transitions above from now on, starting with the
    /// current one.
    void followQtApplicationState();

    // ---- links ----
    /// Opens `url` outside the application through the opener (by default the desktop's).
    bool openURL(const QUrl& url);
    /// Replaces the opener; tests install one that records.
    void setURLOpener(URLOpener opener) { m_urlOpener = std::move(opener); }
    /// An incoming link, handed to the delegate.
    bool receiveURL(const QUrl& url, const QString& sourceApplication = {}, const QVariant& annotation = {});

    // ---- remote notifications ----
    void receiveDeviceToken(const QByteArray& deviceToken);
    void failToRegisterForRemoteNotifications(const QString& errorDescription);
    void receiveRemoteNotification(const QVariantMap& payload);

    // ---- icon badge ----
    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(int number);

    // ---- windows and status bar ----
    Window* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(Window* window);
    std::vector<Window*> windows() const;
    /// Called by every window when it is made.
    void addWindow(Window* window);
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden);
    StatusBar::Style statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(StatusBar::Style style);

Q_SIGNALS:
    void applicationIconBadgeNumberChanged(int number);

private:
    void post(const QString& name);

    std::shared_ptr<ApplicationDelegate> m_delegate;
    State m_state = State::Inactive;
    URLOpener m_urlOpener;
    int m_badgeNumber = 0;
    QPointer<Window> m_keyWindow;
    std::vector<QPointer<Window>> m_windows;
    bool m_statusBarHidden = false;
    StatusBar::Style m_statusBarStyle = StatusBar::Style::Default;
    QMetaObject::Connection m_qtStateConnection;
};

} // namespace kit
