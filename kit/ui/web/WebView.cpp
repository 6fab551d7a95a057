#include "kit/ui/web/WebView.h"

#include "kit/ui/web/WebPage.h"

#include <QGuiApplication>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace kit {

namespace {

constexpr char kChromiumFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kNoGpu[] = "--disable-gpu";

WebViewDelegate::NavigationType navigationType(int type) {
    switch (static_cast<QWebEnginePage::NavigationType>(type)) {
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

WebView::WebView(QWidget* parent) : View(parent) {
    setBackgroundColor(Qt::white);
}

WebView::~WebView() = default;

void WebView::prepareEngine() {
    // Without a display there is no GPU to draw with; the engine reads its flags once, when
    // the first page is made.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        QByteArray flags = qgetenv(kChromiumFlags);
        if (!flags.contains(kNoGpu)) {
            qputenv(kChromiumFlags, QByteArray(flags + ' ' + kNoGpu).trimmed());
        }
    }
}

QWebEngineView* WebView::engineView() {
    if (!m_engineView) {
        prepareEngine();
        m_engineView = new QWebEngineView(this);
        m_page = new WebPage(
            [this](const QUrl& url, QWebEnginePage::NavigationType type) { return shouldStart(url, type); },
            m_engineView);
        m_engineView->setPage(m_page);
        connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::loadingChanged);
        m_engineView->setGeometry(rect());
        m_engineView->show();
    }
    return m_engineView;
}

void WebView::loadRequest(const QUrl& url) {
    engineView()->load(url);
}

void WebView::stopLoading() {
    if (m_engineView) {
        m_engineView->stop();
    }
}

void WebView::reload() {
    if (m_engineView) {
        m_engineView->reload();
    }
}

QUrl WebView::url() const {
    return m_engineView ? m_engineView->url() : QUrl();
}

bool WebView::shouldStart(const QUrl& url, int type) {
    const auto delegate = m_delegate.lock();
    return !delegate || delegate->webViewShouldStartLoadWithRequest(*this, url, navigationType(type));
}

void WebView::loadingChanged(const QWebEngineLoadingInfo& info) {
    const auto delegate = m_delegate.lock();
    QPointer<WebView> self(this);
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        if (delegate) {
            delegate->webViewDidStartLoad(*this);
        }
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        if (delegate) {
            delegate->webViewDidFinishLoad(*this);
        }
        if (self) {
            Q_EMIT loadFinished(true);
        }
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        if (delegate) {
            delegate->webViewDidFailLoadWithError(
                *this,
                WebViewLoadError{domainName(info.errorDomain()), info.errorCode(), info.errorString()});
        }
        if (self) {
            Q_EMIT loadFinished(false);
        }
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        return;
    }
}

void WebView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    if (m_engineView) {
        m_engineView->setGeometry(rect());
    }
}

} // namespace kit
