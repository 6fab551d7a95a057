/*
 * Keeps one LoaderState for the process. `module()` opens the plugin at `modulePath()` once and
 * keeps either the module or the failure with its reason; later calls return what was kept.
 * `setModulePathForTesting` clears that state, so the next `module()` tries again.
 */
#include "kit/ui/web/WebEngineLoader.h"

#include "kit/ui/web/WebEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <memory>

namespace kit {

namespace {

struct LoaderState {
    QString pathOverride;
    std::unique_ptr<QPluginLoader> loader;
    WebEngineModule* module = nullptr;
    bool failed = false;
    QString error;
};

LoaderState& state() {
    static LoaderState loaderState;
    return loaderState;
}

} // namespace

void WebEngineLoader::prepareApplication() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QString WebEngineLoader::modulePath() {
    if (!state().pathOverride.isEmpty()) {
        return state().pathOverride;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ORV_WEB_MODULE_FILE));
}

WebEngineModule* WebEngineLoader::module() {
    LoaderState& s = state();
    // Both outcomes stick: a failure is not retried until `setModulePathForTesting` clears it.
    if (s.module || s.failed) {
        return s.module;
    }
    // The module stays loaded for the life of the process, like the engine it brings.
    s.loader = std::make_unique<QPluginLoader>(modulePath());
    QObject* instance = s.loader->instance();
    s.module = qobject_cast<WebEngineModule*>(instance);
    if (!s.module) {
        s.failed = true;
        // A library that opens but whose root object lacks the interface is reported by its path.
        // A library that cannot be opened reports the plugin loader's own message.
        s.error = instance ? QStringLiteral("%1 is not the web engine module").arg(modulePath())
                           : s.loader->errorString();
    }
    return s.module;
}

bool WebEngineLoader::isLoaded() {
    return state().module != nullptr;
}

QString WebEngineLoader::errorString() {
    return state().error;
}

void WebEngineLoader::setModulePathForTesting(const QString& path) {
    LoaderState& s = state();
    s.pathOverride = path;
    // Clearing the failure and the module makes the next `module()` open the file anew.
    s.failed = false;
    s.error.clear();
    s.module = nullptr;
    s.loader.reset(); // the plugin loader's end leaves a loaded module in place
}

} // namespace kit
