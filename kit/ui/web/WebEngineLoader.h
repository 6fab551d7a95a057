#pragma once

#include <QString>

namespace kit {

class WebEngineModule;

/// Opens the web engine module, a shared library of our own beside the application's
/// executable, the first time it is asked for. Until then no library of Qt WebEngine is
/// mapped into the process. A module that cannot be opened (a machine without the engine's
/// files) stays unavailable for the rest of the process; web views then offer their page in
/// the desktop's browser instead.
class WebEngineLoader {
public:
    WebEngineLoader() = delete;

    /// Called before the QApplication is made: the engine, opened later from its module, shares
    /// its GL contexts with the application's, which Qt sets up only when asked for before the
    /// application exists. Without it the engine's first page never finishes.
    static void prepareApplication();

    /// The module, opened on the first call; null when it cannot be.
    static WebEngineModule* module();
    /// Whether the module has been opened in this process.
    static bool isLoaded();
    /// Why the module could not be opened (empty while nothing failed).
    static QString errorString();

    /// The module's file: in the application's folder.
    static QString modulePath();
    /// Looks for the module at `path` from now on and forgets an earlier failure (tests).
    /// An empty path returns to the module beside the executable.
    static void setModulePathForTesting(const QString& path);
};

} // namespace kit
