#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/web/WebViewDelegate.h"

#include <QPointer>
#include <QUrl>
#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace kit {

class WebPage;

/// Shows web pages with Qt WebEngine. The engine starts only when the first page is loaded,
/// so screens that never show a page cost nothing. The delegate is asked before every
/// navigation (the first load and the page's frames included) and told when a load of the
/// page starts, finishes or fails.
///
/// Without a display (the offscreen platform) the engine runs without the GPU. Its sandbox is
/// left to the environment (QTWEBENGINE_DISABLE_SANDBOX where the process runs as root).
class WebView : public View {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    /// Held weakly.
    std::shared_ptr<WebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<WebViewDelegate>& delegate) { m_delegate = delegate; }

    /// Loads `url` (after asking the delegate).
    void loadRequest(const QUrl& url);
    void stopLoading();
    void reload();
    /// The address of the page shown (or being loaded).
    QUrl url() const;
    bool isLoading() const { return m_loading; }
    /// Whether the engine has been started for this view.
    bool hasEngine() const { return !m_engineView.isNull(); }
    /// The engine's view, made on first use.
    QWebEngineView* engineView();

Q_SIGNALS:
    void loadFinished(bool succeeded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static void prepareEngine();
    bool shouldStart(const QUrl& url, int navigationType);
    void loadingChanged(const QWebEngineLoadingInfo& info);

    std::weak_ptr<WebViewDelegate> m_delegate;
    QPointer<QWebEngineView> m_engineView;
    QPointer<WebPage> m_page;
    bool m_loading = false;
};

} // namespace kit
