#pragma once

#include <QWebEnginePage>
#include <functional>

namespace kit {

/// A web engine page that asks before every navigation, of the page and of its frames.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using Gate = std::function<bool(const QUrl& url, NavigationType type)>;

    WebPage(Gate gate, QObject* parent);

Q_SIGNALS:
    /// The gate refused where the page's load was redirected to: that load goes no further,
    /// and the engine itself reports no end of it.
    void redirectRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    Gate m_gate;
};

} // namespace kit
