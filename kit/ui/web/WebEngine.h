#pragma once

#include "kit/ui/web/WebViewDelegate.h"

#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWebEngineView;
class QWidget;

namespace kit {

/// One page of the web engine as a web view drives it. It lives as long as its widget, which
/// the module makes as a child of the web view.
class WebEngineContent {
public:
    /// `Refused`: the gate refused where the page's load was redirected to; the load ends there.
    enum class LoadStatus { Started, Succeeded, Failed, Stopped, Refused };

    struct Callbacks {
        /// Asked before every navigation, of the page and of its frames.
        std::function<bool(const QUrl& url, WebViewDelegate::NavigationType type)> shouldStart;
        /// Told when a load of the page starts, ends or fails (the error only on failure).
        std::function<void(LoadStatus status, const WebViewLoadError& error)> loadChanged;
    };

    virtual ~WebEngineContent() = default;

    virtual QWidget* widget() = 0;
    virtual QWebEngineView* engineView() = 0;
    virtual void loadURL(const QUrl& url) = 0;
    virtual void stopLoading() = 0;
    virtual void reloadPage() = 0;
    virtual QUrl currentURL() const = 0;
};

/// What the web engine module offers: pages. The module is a shared library of our own that
/// links Qt WebEngine, so only processes that show a web page load the engine.
class WebEngineModule {
public:
    virtual ~WebEngineModule() = default;

    /// A page whose widget is a new child of `parent`.
    virtual WebEngineContent* makeContent(QWidget* parent, WebEngineContent::Callbacks callbacks) = 0;
};

} // namespace kit

#define ORV_WEB_ENGINE_MODULE_IID "org.orvanta.kit.WebEngineModule/1"
Q_DECLARE_INTERFACE(kit::WebEngineModule, ORV_WEB_ENGINE_MODULE_IID)
