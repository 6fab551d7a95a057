#include "kit/ui/Application.h"

#include "kit/foundation/Keychain.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/net/PassengerChanges.h"
#include "kit/ui/ApplicationDelegate.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Motions.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace kit {

Application::Application() : m_urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Application::terminate);
    }
}

Application::~Application() {
    QObject::disconnect(m_qtStateConnection);
}

Application& Application::sharedApplication() {
    return shared<Application>();
}

void Application::post(const QString& name) {
    NotificationCenter::defaultCenter().postNotification(name, NotificationCenter::objectValue(this));
}

// ---- life cycle ----

bool Application::launch(const QVariantMap& options) {
    const bool result =
        m_delegate ? m_delegate->applicationDidFinishLaunchingWithOptions(*this, options) : true;
    post(DidFinishLaunchingNotification);
    return result;
}

void Application::becomeActive() {
    if (m_state == State::Background) {
        enterForeground();
    }
    if (m_state == State::Active) {
        return;
    }
    m_state = State::Active;
    if (m_delegate) {
        m_delegate->applicationDidBecomeActive(*this);
    }
    post(DidBecomeActiveNotification);
}

void Application::resignActive() {
    if (m_state != State::Active) {
        return;
    }
    if (m_delegate) {
        m_delegate->applicationWillResignActive(*this);
    }
    post(WillResignActiveNotification);
    m_state = State::Inactive;
}

void Application::enterBackground() {
    resignActive();
    if (m_state == State::Background) {
        return;
    }
    m_state = State::Background;
    if (m_delegate) {
        m_delegate->applicationDidEnterBackground(*this);
    }
    post(DidEnterBackgroundNotification);
    Keychain::storeKeptChangesOfSharedKeychain();
}

void Application::enterForeground() {
    if (m_state != State::Background) {
        return;
    }
    if (m_delegate) {
        m_delegate->applicationWillEnterForeground(*this);
    }
    post(WillEnterForegroundNotification);
    m_state = State::Inactive;
}

void Application::terminate() {
    // From the first step: the keychain's store below may run the event loop, and a request
    // answered meanwhile (a price whose failure registers an account) must start nothing.
    PassengerChanges::Ending ending;
    // What the screens are doing ends now (a closing screen's slide, a dialog's): what its
    // completion carries on (the change the screen closed for) is sent within the end and waited
    // for below. Whatever moves from now on ends in the call that starts it.
    Motions::finishAll();
    post(WillTerminateNotification);
    // Before the wait, which a second SIGINT or SIGTERM cuts short by ending the process. The
    // store runs the event loop as it waits for the keychain: a change's callback may run then.
    const Keychain::Moment beforeTheStore = Keychain::lastChangeOfSharedKeychain();
    Keychain::storeKeptChangesOfSharedKeychain();
    ending.finish(kChangesAtQuitLimit);
    // What callbacks changed and the keychain kept since the store began (while it waited, or
    // during the wait); a change it refused before has been offered once already (an unlock
    // prompt is not shown twice).
    Keychain::storeKeptChangesOfSharedKeychain(beforeTheStore);
}

void Application::followQtApplicationState() {
    auto follow = [this](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive:
            becomeActive();
            break;
        case Qt::ApplicationInactive:
            resignActive();
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            enterBackground();
            break;
        }
    };
    QObject::disconnect(m_qtStateConnection);
    m_qtStateConnection = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, follow);
    follow(QGuiApplication::applicationState());
}

// ---- links ----

bool Application::openURL(const QUrl& url) {
    return url.isValid() && m_urlOpener && m_urlOpener(url);
}

bool Application::receiveURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation) {
    return m_delegate && m_delegate->applicationOpenURL(*this, url, sourceApplication, annotation);
}

// ---- remote notifications ----

void Application::receiveDeviceToken(const QByteArray& deviceToken) {
    if (m_delegate) {
        m_delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
    }
}

void Application::failToRegisterForRemoteNotifications(const QString& errorDescription) {
    if (m_delegate) {
        m_delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, errorDescription);
    }
}

void Application::receiveRemoteNotification(const QVariantMap& payload) {
    if (m_delegate) {
        m_delegate->applicationDidReceiveRemoteNotification(*this, payload);
    }
}

// ---- icon badge ----

void Application::setApplicationIconBadgeNumber(int number) {
    if (m_badgeNumber != number) {
        m_badgeNumber = number;
        Q_EMIT applicationIconBadgeNumberChanged(number);
    }
}

// ---- windows and status bar ----

void Application::addWindow(Window* window) {
    m_windows.emplace_back(window);
}

void Application::setKeyWindow(Window* window) {
    m_keyWindow = window;
}

std::vector<Window*> Application::windows() const {
    std::vector<Window*> result;
    for (const QPointer<Window>& window : m_windows) {
        if (window) {
            result.push_back(window);
        }
    }
    return result;
}

void Application::setStatusBarHidden(bool hidden) {
    m_statusBarHidden = hidden;
    for (Window* window : windows()) {
        window->setStatusBarHidden(hidden);
    }
}

void Application::setStatusBarStyle(StatusBar::Style style) {
    m_statusBarStyle = style;
    for (Window* window : windows()) {
        window->statusBar().setStyle(style);
    }
}

} // namespace kit
