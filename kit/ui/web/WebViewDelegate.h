#pragma once

#include <QString>
#include <QUrl>

namespace kit {

class WebView;

/// Why a page did not load: the engine's error domain ("Connection", "HTTP status", …), its
/// code and a description for logs (never shown to the passenger as it is).
struct WebViewLoadError {
    QString domain;
    int code = 0;
    QString description;
};

/// Asked before every navigation of a web view and told how loads go. Every method is
/// optional.
class WebViewDelegate {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    virtual ~WebViewDelegate() = default;

    /// False keeps the web view where it is: the request is never sent.
    virtual bool webViewShouldStartLoadWithRequest(WebView& webView, const QUrl& url,
                                                   NavigationType navigationType) {
        (void)webView;
        (void)url;
        (void)navigationType;
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFailLoadWithError(WebView& webView, const WebViewLoadError& error) {
        (void)webView;
        (void)error;
    }
};

} // namespace kit
