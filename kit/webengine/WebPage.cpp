#include "kit/webengine/WebPage.h"

namespace kit {

WebPage::WebPage(Gate gate, QObject* parent) : QWebEnginePage(parent), m_gate(std::move(gate)) {}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Frames inside the page are asked about as well: a refused address loads nowhere.
    if (m_gate && !m_gate(url, type)) {
        if (type == NavigationTypeRedirect && isMainFrame) {
            Q_EMIT redirectRefused(url);
        }
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

} // namespace kit
