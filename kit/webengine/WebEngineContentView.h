#pragma once

#include "kit/ui/web/WebEngine.h"

#include <QObject>

class QWebEngineLoadingInfo;

namespace kit {

class WebPage;

/// A page of Qt WebEngine behind the module's interface: the engine's view with a page that
/// asks before every navigation. It is a child of its view and goes with it.
class WebEngineContentView : public QObject, public WebEngineContent {
    Q_OBJECT
public:
    WebEngineContentView(QWidget* parent, Callbacks callbacks);

    QWidget* widget() override;
    QWebEngineView* engineView() override { return m_view; }
    void loadURL(const QUrl& url) override;
    void stopLoading() override;
    void reloadPage() override;
    QUrl currentURL() const override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);

    QWebEngineView* m_view = nullptr; // our parent: lives longer than we do
    Callbacks m_callbacks;
};

} // namespace kit
