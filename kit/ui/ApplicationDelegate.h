/*
 * Gives every callback the Application makes a default, so a subclass overrides only the events it
 * needs. Launching answers true, an incoming link answers false, and every other callback does
 * nothing. The `(void)` casts only silence unused-parameter warnings.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace kit {

class Application;

/// What the application tells its delegate about its life. Every method is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(Application& application,
                                                          const QVariantMap& options) {
        (void)application;
        (void)options;
        // Application::launch hands this answer back to its caller, so a delegate that does not
        // override this reports a successful launch.
        return true;
    }
    virtual void applicationDidBecomeActive(Application& application) { (void)application; }
    virtual void applicationWillResignActive(Application& application) { (void)application; }
    virtual void applicationDidEnterBackground(Application& application) { (void)application; }
    virtual void applicationWillEnterForeground(Application& application) { (void)application; }

    /// An incoming link; returns whether it was handled.
    virtual bool applicationOpenURL(Application& application, const QUrl& url,
                                    const QString& sourceApplication, const QVariant& annotation) {
        (void)application;
        (void)url;
        (void)sourceApplication;
        (void)annotation;
        // False reports the link as unhandled through Application::receiveURL whenever the
        // delegate does not override this.
        return false;
    }

    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                             const QByteArray& deviceToken) {
        (void)application;
        (void)deviceToken;
    }
    virtual void
    applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                const QString& errorDescription) {
        (void)application;
        (void)errorDescription;
    }
    virtual void applicationDidReceiveRemoteNotification(Application& application,
                                                         const QVariantMap& payload) {
        (void)application;
        (void)payload;
    }
};

} // namespace kit
