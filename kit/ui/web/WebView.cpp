/*
 * Shows a web page through the web engine module when that module opens, and otherwise a message
 * offering the address to the desktop's browser. `content()` makes the engine page on first need
 * and wires its callbacks back to `shouldStart` and `loadChanged`. Those pass events on to the
 * delegate and emit `loadFinished`. `m_engineWidget` tells whether a page exists, and
 * `m_unavailable` whether the fallback has been built; `resizeEvent` keeps whichever exists
 * filling the view.
 */
#include "kit/ui/web/WebView.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/web/WebEngine.h"
#include "kit/ui/web/WebEngineLoader.h"

#include <QJsonObject>
#include <QLocale>
#include <algorithm>

namespace kit {

namespace {

constexpr int kUnavailableMargin = 24;
constexpr int kUnavailableSpacing = 12;
constexpr int kUnavailableLinkHeight = 44;
const QColor kMessageColor(0x54, 0x54, 0x54);
const QColor kLinkColor(0x1a, 0x6d, 0xc4);

/// A text of the bundled strings table in the locale's language, English when that language
/// has none.
QString bundledText(const QString& key) {
    const QJsonObject table = Bundle::libraryBundle().jsonResource(QStringLiteral("strings")).toObject();
    // The language is the first two letters of the locale name: "de_DE" gives "de".
    const QString language = QLocale().name().left(2);
    const QString text = table.value(language).toObject().value(key).toString();
    // A key missing for that language, or a language missing from the table, falls back to the
    // "en" entry.
    return text.isEmpty() ? table.value(QStringLiteral("en")).toObject().value(key).toString() : text;
}

} // namespace

WebView::WebView(QWidget* parent) : View(parent) {
    setBackgroundColor(Qt::white);
}

WebView::~WebView() {
    // The page reports to this view until it goes: let it go first.
    delete m_engineWidget.data();
}

WebEngineContent* WebView::content() {
    // The existing page is reused while its widget lives; once the widget is gone, a new page is
    // made.
    if (m_engineWidget) {
        return m_content;
    }
    WebEngineModule* module = WebEngineLoader::module();
    if (!module) {
        // Callers handle null: `loadRequest` shows the fallback and `engineView` returns null.
        return nullptr;
    }
    WebEngineContent::Callbacks callbacks;
    callbacks.shouldStart = [this](const QUrl& url, WebViewDelegate::NavigationType type) {
        return shouldStart(url, type);
    };
    callbacks.loadChanged = [this](WebEngineContent::LoadStatus status, const WebViewLoadError& error) {
        loadChanged(static_cast<int>(status), error);
    };
    // The page's callbacks capture `this`; the destructor deletes the page's widget first, so they
    // cannot reach a gone view.
    m_content = module->makeContent(this, std::move(callbacks));
    m_engineWidget = m_content->widget();
    // The page fills the view; `resizeEvent` keeps it so.
    m_engineWidget->setGeometry(rect());
    m_engineWidget->show();
    return m_content;
}

QWebEngineView* WebView::engineView() {
    WebEngineContent* page = content();
    return page ? page->engineView() : nullptr;
}

void WebView::loadRequest(const QUrl& url) {
    if (WebEngineContent* page = content()) {
        page->loadURL(url);
        return;
    }
    // Even without the engine the delegate is asked, with type Other; a refusal leaves the view as
    // it is.
    if (shouldStart(url, WebViewDelegate::NavigationType::Other)) {
        showUnavailable(url);
    }
}

void WebView::stopLoading() {
    if (m_engineWidget) {
        // Without a page there is nothing to stop.
        m_content->stopLoading();
    }
}

void WebView::reload() {
    if (m_engineWidget) {
        m_content->reloadPage();
    } else if (m_unavailable) {
        // Retries the last address. While the module's failure stays in the loader's state, this
        // shows the fallback again.
        loadRequest(m_unavailableURL);
    }
}

QUrl WebView::url() const {
    if (m_engineWidget) {
        return m_content->currentURL();
    }
    // Without a page the view reports the last address it could not show, empty before any.
    return m_unavailableURL;
}

bool WebView::shouldStart(const QUrl& url, WebViewDelegate::NavigationType type) {
    const auto delegate = m_delegate.lock();
    // Without a delegate every navigation may start.
    return !delegate || delegate->webViewShouldStartLoadWithRequest(*this, url, type);
}

void WebView::loadChanged(int status, const WebViewLoadError& error) {
    const auto delegate = m_delegate.lock();
    // A delegate's call may delete this view, so `loadFinished` is emitted only while it still
    // exists.
    QPointer<WebView> self(this);
    switch (static_cast<WebEngineContent::LoadStatus>(status)) {
    case WebEngineContent::LoadStatus::Started:
        m_loading = true;
        if (delegate) {
            delegate->webViewDidStartLoad(*this);
        }
        return;
    case WebEngineContent::LoadStatus::Succeeded:
        m_loading = false;
        if (delegate) {
            delegate->webViewDidFinishLoad(*this);
        }
        if (self) {
            Q_EMIT loadFinished(true);
        }
        return;
    case WebEngineContent::LoadStatus::Failed:
    // Refused gets its own error in RefusedErrorDomain, whatever `error` holds; Failed passes the
    // engine's error on.
    case WebEngineContent::LoadStatus::Refused: {
        m_loading = false;
        const WebViewLoadError failure =
            static_cast<WebEngineContent::LoadStatus>(status) == WebEngineContent::LoadStatus::Refused
                ? WebViewLoadError{RefusedErrorDomain, 0,
                                   QStringLiteral(
                                       "The page was redirected to an address that may not be loaded")}
                : error;
        if (delegate) {
            delegate->webViewDidFailLoadWithError(*this, failure);
        }
        if (self) {
            Q_EMIT loadFinished(false);
        }
        return;
    }
    case WebEngineContent::LoadStatus::Stopped:
        // A stop clears the loading flag but tells neither the delegate nor `loadFinished`.
        m_loading = false;
        return;
    }
}

// The page itself cannot be shown here: say so, and offer it to the desktop's browser, which
// takes only web addresses.
void WebView::showUnavailable(const QUrl& url) {
    m_unavailableURL = url;
    // The fallback widgets are built once; later calls only change the address and the link's
    // visibility.
    if (!m_unavailable) {
        m_unavailable = new QWidget(this);
        m_unavailableMessage = new Label(m_unavailable);
        m_unavailableMessage->setNumberOfLines(0);
        m_unavailableMessage->setAlignment(Qt::AlignCenter);
        m_unavailableMessage->setTextColor(kMessageColor);
        m_unavailableMessage->setText(bundledText(QStringLiteral("web_page_unavailable")));
        m_openInBrowser = new Button(m_unavailable);
        m_openInBrowser->setTitle(bundledText(QStringLiteral("web_page_open_in_browser")));
        m_openInBrowser->setTitleColor(kLinkColor, Control::Normal);
        connect(m_openInBrowser, &Control::touchUpInside, this,
                [this] { Application::sharedApplication().openURL(m_unavailableURL); });
        m_unavailable->show();
    }
    // Only http and https addresses show the link: a file: address shows just the message.
    const bool webAddress = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    m_openInBrowser->setVisible(webAddress);
    layoutUnavailable();

    const auto delegate = m_delegate.lock();
    QPointer<WebView> self(this);
    if (delegate) {
        // The error text is the loader's reason why the module could not be opened.
        delegate->webViewDidFailLoadWithError(
            *this, WebViewLoadError{UnavailableErrorDomain, 0, WebEngineLoader::errorString()});
    }
    if (self) {
        Q_EMIT loadFinished(false);
    }
}

void WebView::layoutUnavailable() {
    m_unavailable->setGeometry(rect());
    // The content is the view's width less both margins, never negative: 320 wide gives 272.
    const int width = std::max(0, this->width() - 2 * kUnavailableMargin);
    const int messageHeight = m_unavailableMessage->heightForWidth(width);
    const int total = messageHeight + kUnavailableSpacing + kUnavailableLinkHeight;
    // The message and the link are centred as a block but kept at least a margin from the top:
    // height 400 with a message 60 high gives total 116 and top 142.
    const int top = std::max(kUnavailableMargin, (height() - total) / 2);
    m_unavailableMessage->setGeometry(kUnavailableMargin, top, width, messageHeight);
    m_openInBrowser->setGeometry(kUnavailableMargin, top + messageHeight + kUnavailableSpacing, width,
                                 kUnavailableLinkHeight);
}

void WebView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    // Whichever of the page and the fallback exists is fitted to the new size.
    if (m_engineWidget) {
        m_engineWidget->setGeometry(rect());
    }
    if (m_unavailable) {
        layoutUnavailable();
    }
}

} // namespace kit
