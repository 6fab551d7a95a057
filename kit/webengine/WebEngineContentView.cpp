/*
 * Wraps a QWebEngineView in the module's content interface. The constructor makes the view under
 * the given parent, makes this object the view's child so both go together, and installs a WebPage
 * whose gate sends every navigation to the shouldStart callback. The page's loadingChanged reports
 * are turned into the module's LoadStatus values, and a failure carries a WebViewLoadError whose
 * domain is a readable name. A redirect that the gate refused is reported as Refused through a
 * queued connection. The other methods pass straight to the engine's view.
 */
#include "kit/webengine/WebEngineContentView.h"

#include "kit/webengine/WebPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace kit {

namespace {

// Maps the engine's navigation kinds onto the delegate's. Any kind not listed here, a redirect
// among them, becomes Other.
WebViewDelegate::NavigationType navigationType(QWebEnginePage::NavigationType type) {
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebViewDelegate::NavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebViewDelegate::NavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebViewDelegate::NavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebViewDelegate::NavigationType::Reload;
    default:
        return WebViewDelegate::NavigationType::Other;
    }
}

// Names the engine's error domain for WebViewLoadError.domain. Any domain not listed here is
// reported as "Internal".
QString domainName(QWebEngineLoadingInfo::ErrorDomain domain) {
    switch (domain) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return QStringLiteral("Connection");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return QStringLiteral("Certificate");
    case QWebEngineLoadingInfo::HttpErrorDomain:
        return QStringLiteral("HTTP");
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return QStringLiteral("HTTP status");
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return QStringLiteral("DNS");
    default:
        return QStringLiteral("Internal");
    }
}

} // namespace

WebEngineContentView::WebEngineContentView(QWidget* parent, Callbacks callbacks)
    : m_callbacks(std::move(callbacks)) {
    m_view = new QWebEngineView(parent);
    // The view becomes this object's parent, so the object is deleted with the view and m_view
    // stays valid for as long as the object lives.
    setParent(m_view);
    auto* page = new WebPage(
        [this](const QUrl& url, QWebEnginePage::NavigationType type) {
            // With no shouldStart callback, every navigation is allowed.
            return !m_callbacks.shouldStart || m_callbacks.shouldStart(url, navigationType(type));
        },
        m_view);
    // The page is a child of the view as well, so it goes with the view.
    m_view->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineContentView::loadingChanged);
    // Told once the engine has left the navigation: the engine itself ends such a load as
    // stopped, which is no outcome.
    connect(
        page, &WebPage::redirectRefused, this,
        [this] {
            // Refused carries an empty error, like every status except Failed.
            if (m_callbacks.loadChanged) {
                m_callbacks.loadChanged(LoadStatus::Refused, {});
            }
        },
        Qt::QueuedConnection);
}

QWidget* WebEngineContentView::widget() {
    return m_view;
}

void WebEngineContentView::loadURL(const QUrl& url) {
    m_view->load(url);
}

void WebEngineContentView::stopLoading() {
    m_view->stop();
}

void WebEngineContentView::reloadPage() {
    m_view->reload();
}

QUrl WebEngineContentView::currentURL() const {
    return m_view->url();
}

void WebEngineContentView::loadingChanged(const QWebEngineLoadingInfo& info) {
    // With no loadChanged callback there is nobody to tell, so the status is dropped.
    if (!m_callbacks.loadChanged) {
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_callbacks.loadChanged(LoadStatus::Started, {});
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_callbacks.loadChanged(LoadStatus::Succeeded, {});
        return;
    // Only a failure carries an error: the readable domain, the engine's code and its description.
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_callbacks.loadChanged(LoadStatus::Failed, WebViewLoadError{domainName(info.errorDomain()),
                                                                     info.errorCode(), info.errorString()});
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_callbacks.loadChanged(LoadStatus::Stopped, {});
        return;
    }
}

} // namespace kit
