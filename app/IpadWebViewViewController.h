#pragma once

#include "kit/ui/ViewController.h"
#include "kit/ui/web/WebView.h"
#include "kit/ui/web/WebViewDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

/// The tablet's only screen: the brand's web booking site, full screen below the status bar.
/// It follows links only to https pages of its own domains.
class IpadWebViewViewController : public kit::ViewController, public kit::WebViewDelegate {
    Q_OBJECT
public:
    static inline const QString BookingHost = QStringLiteral("book.brisvane.invalid");
    /// The sibling brand's booking host, the brand's web domain and the maker's web domain.
    static inline const QStringList AllowedDomains = {QStringLiteral("book.dunstave.invalid"),
                                                      QStringLiteral("brisvane.invalid"),
                                                      QStringLiteral("orvanta.invalid")};

    /// The name web analytics records this screen under.
    static QString screenName();
    static QUrl startURL();
    /// True for an https address whose host is one of the domains or lies beneath one.
    static bool isAllowedURL(const QUrl& url);

    kit::WebView* webview() const { return m_webview; }

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const QUrl& url,
                                           NavigationType navigationType) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The web view fills the view, below the status bar while that shows.
    void layoutWebView();

    QPointer<kit::WebView> m_webview;
    int m_topInset = 0;
};
