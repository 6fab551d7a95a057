// brisvane: the application. Launches the booking shell in a window sized for the chosen
// device profile.
#include "AppDelegate.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/QuitSignals.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebEngineLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

namespace {

/// Lets go of every shared instance (the application's window and screens, the store and its
/// connection) while Qt is still there: left to the process's end, they would go after Qt's own
/// registries. Screens go at a deferred deletion, and a destructor may make a shared instance
/// again, so it takes a few rounds; anything still left then stays to the end, untouched.
void releaseSharedInstances() {
    kit::SharedRegistry& registry = kit::SharedRegistry::instance();
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (registry.isEmpty()) {
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    kit::WebEngineLoader::prepareApplication();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brisvane"));
    QCoreApplication::setApplicationName(QStringLiteral("brisvane"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral("Device profile: 320x480, 320x568, 375x667, 414x736 or tablet."),
        QStringLiteral("profile"));
    parser.addOption(deviceOption);
    parser.process(application);

    kit::DeviceProfile profile = kit::DeviceProfile::current();
    if (parser.isSet(deviceOption)) {
        const QString name = parser.value(deviceOption);
        if (!kit::DeviceProfile::isKnownName(name)) {
            std::fprintf(stderr, "brisvane: unknown device profile '%s'\n", qPrintable(name));
            return 2;
        }
        profile = kit::DeviceProfile::named(name);
    }
    kit::DeviceProfile::setCurrent(profile);

    // SIGTERM, SIGINT and SIGHUP (a logout, Ctrl-C, the terminal closed) end the application as
    // closing its window does: Qt's quit closes the window, the quit path below runs.
    kit::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &kit::QuitSignals::quitRequested, &application, &QCoreApplication::quit);

    kit::Application& app = kit::Application::sharedApplication();
    app.setDelegate(std::make_shared<AppDelegate>());
    app.launch();
    app.becomeActive();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        app.followQtApplicationState();
    }
    if (quitSignals.isRequested()) {
        // Taken while the launch ran an event loop of its own, where quitting does nothing: the
        // application quits as soon as its own loop runs.
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    const int status = application.exec();
    releaseSharedInstances();
    return status;
}
