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

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    Gate m_gate;
};

} // namespace kit
