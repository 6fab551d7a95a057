#pragma once

#include "kit/ui/web/WebEngine.h"

#include <QObject>

namespace kit {

/// The entry of the web engine module: the kit's loader opens the module's file the first
/// time a web view needs a page, and asks this object for pages.
class WebEngineModulePlugin : public QObject, public WebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORV_WEB_ENGINE_MODULE_IID)
    Q_INTERFACES(kit::WebEngineModule)
public:
    WebEngineContent* makeContent(QWidget* parent, WebEngineContent::Callbacks callbacks) override;
};

} // namespace kit
