/*
 * Runs the tablet screen. On load it creates a web view inside the controller's view, becomes its
 * delegate, lays it out below the status bar and loads the booking host's root. Each navigation
 * request is checked by isAllowedURL, and resizes of the view, seen through the event filter, redo
 * the layout. Each time the view appears, a screen view goes to the default analytics tracker if
 * one exists.
 */
#include "IpadWebViewViewController.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/AnalyticsHitBuilder.h"
#include "kit/services/AnalyticsTracker.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebView.h"

#include <QEvent>
#include <QWidget>

QString IpadWebViewViewController::screenName() {
    return BookingHost + QStringLiteral(" (iPad)");
}

QUrl IpadWebViewViewController::startURL() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(BookingHost);
    url.setPath(QStringLiteral("/"));
    return url;
}

bool IpadWebViewViewController::isAllowedURL(const QUrl& url) {
    // Invalid addresses and any scheme but https, such as http or about, are refused before the
    // host is read.
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        return false;
    }
    const QString host = url.host().toLower();
    for (const QString& domain : AllowedDomains) {
        if (host == domain || host.endsWith(QLatin1Char('.') + domain)) {
            return true;
        }
    }
    return false;
}

// The navigation type is ignored: every request gets the same host check.
bool IpadWebViewViewController::webViewShouldStartLoadWithRequest(kit::WebView&, const QUrl& url,
                                                                  NavigationType) {
    return isAllowedURL(url);
}

void IpadWebViewViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    m_webview = new kit::WebView(view());
    // shared_from_this requires that a shared pointer already owns the controller when its view
    // loads.
    m_webview->setDelegate(std::dynamic_pointer_cast<IpadWebViewViewController>(shared_from_this()));
    // The inset is read once here; later status bar changes do not move the web view.
    m_topInset = kit::Application::sharedApplication().isStatusBarHidden() ? 0 : kit::StatusBar::kHeight;
    layoutWebView();
    view()->installEventFilter(this);
    m_webview->loadRequest(startURL());
}

void IpadWebViewViewController::layoutWebView() {
    m_webview->setGeometry(0, m_topInset, view()->width(), view()->height() - m_topInset);
}

bool IpadWebViewViewController::eventFilter(QObject* watched, QEvent* event) {
    // Resizes that arrive before the web view exists are skipped. The event is always passed on to
    // the base filter.
    if (m_webview && isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutWebView();
    }
    return kit::ViewController::eventFilter(watched, event);
}

void IpadWebViewViewController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    // Without a default tracker, nothing is sent.
    if (const auto tracker = kit::WebAnalytics::sharedInstance().defaultTracker()) {
        tracker->set(kit::AnalyticsFields::ScreenName, screenName());
        tracker->send(kit::AnalyticsHitBuilder::createScreenView());
    }
}
