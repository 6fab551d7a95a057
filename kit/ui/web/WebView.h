#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/web/WebViewDelegate.h"

#include <QPointer>
#include <QUrl>
#include <memory>

class QWebEngineView;

namespace kit {

class Button;
class Label;
class WebEngineContent;

/// Shows web pages with Qt WebEngine, reached through the web engine module
/// (`WebEngineLoader`): the module and the engine start only when the first page is loaded,
/// so screens that never show a page cost nothing. The delegate is asked before every
/// navigation (the first load and the page's frames included) and told when a load of the
/// page starts, finishes or fails.
///
/// Where the module cannot be opened, the view shows a plain message and a link that opens
/// the page in the desktop's browser, and tells the delegate that the load failed.
///
/// Without a display (the offscreen platform) the engine runs without the GPU. Its sandbox is
/// left to the environment (QTWEBENGINE_DISABLE_SANDBOX where the process runs as root).
class WebView : public View {
    Q_OBJECT
public:
    /// The error domain of a page that could not be shown because the engine is missing.
    static inline const QString UnavailableErrorDomain = QStringLiteral("Unavailable");
    /// The error domain of a load whose redirect the delegate refused.
    static inline const QString RefusedErrorDomain = QStringLiteral("Refused");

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
    bool hasEngine() const { return !m_engineWidget.isNull(); }
    /// The engine's view, made on first use; null when the engine cannot be started.
    QWebEngineView* engineView();
    /// Whether the view shows the message in place of the engine.
    bool isShowingUnavailableMessage() const { return !m_unavailable.isNull(); }

Q_SIGNALS:
    void loadFinished(bool succeeded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WebEngineContent* content();
    bool shouldStart(const QUrl& url, WebViewDelegate::NavigationType type);
    void loadChanged(int status, const WebViewLoadError& error);
    void showUnavailable(const QUrl& url);
    void layoutUnavailable();

    std::weak_ptr<WebViewDelegate> m_delegate;
    QPointer<QWidget> m_engineWidget;
    /// Valid while `m_engineWidget` lives: the page is a child of its widget.
    WebEngineContent* m_content = nullptr;
    QPointer<QWidget> m_unavailable;
    QPointer<Label> m_unavailableMessage;
    QPointer<Button> m_openInBrowser;
    QUrl m_unavailableURL;
    bool m_loading = false;
};

} // namespace kit
