#include "kit/webengine/WebEngineModulePlugin.h"

#include "kit/webengine/WebEngineContentView.h"

#include <QGuiApplication>

namespace kit {

namespace {

constexpr char kChromiumFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kNoGpu[] = "--disable-gpu";

/// Without a display there is no GPU to draw with; the engine reads its flags once, when the
/// first page is made.
void prepareEngine() {
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        const QByteArray flags = qgetenv(kChromiumFlags);
        if (!flags.contains(kNoGpu)) {
            qputenv(kChromiumFlags, QByteArray(flags + ' ' + kNoGpu).trimmed());
        }
    }
}

} // namespace

WebEngineContent* WebEngineModulePlugin::makeContent(QWidget* parent, WebEngineContent::Callbacks callbacks) {
    prepareEngine();
    return new WebEngineContentView(parent, std::move(callbacks));
}

} // namespace kit
