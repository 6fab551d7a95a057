/*
 * Shows the terms page in a web view. termsURL builds the address from the current locale and
 * brand, viewDidLoad supplies the web view unless one was set beforehand, and each viewWillAppear
 * reloads the page, so a change of language or brand shows on the next appearance.
 */
#include "shell/ORVLegalViewController.h"

#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/web/WebView.h"

#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
const QString kScreenName = QStringLiteral("Användarvillkor");
} // namespace

ORVLegalViewController::ORVLegalViewController() = default;
ORVLegalViewController::~ORVLegalViewController() = default;

std::shared_ptr<ORVNavigationViewController>
ORVLegalViewController::LegalViewControllerWrappedInNavigationController() {
    return kit::makeShared<ORVNavigationViewController>(kit::makeShared<ORVLegalViewController>());
}

QUrl ORVLegalViewController::termsURL() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(TermsHost);
    url.setPath(QStringLiteral("/terms"));
    // Each value is percent-encoded before it goes into the query, giving the path /terms on
    // TermsHost over https with language and brand items.
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("language"),
        QString::fromLatin1(QUrl::toPercentEncoding(ORVLocalization::sharedLocalization().currentLocale())));
    query.addQueryItem(QStringLiteral("brand"), QString::fromLatin1(QUrl::toPercentEncoding(
                                                    ORVClientConfigManager::sharedManager().brand())));
    url.setQuery(query);
    return url;
}

kit::WebView* ORVLegalViewController::legalView() const {
    return m_legalView;
}

void ORVLegalViewController::setLegalView(kit::WebView* legalView) {
    m_legalView = legalView;
}

void ORVLegalViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(kScreenName);
    setLeftNavigationItemToDismiss();
    // A view set through setLegalView is used as it is and not placed in a layout here; a view
    // created here fills the whole view through a layout without margins.
    if (!m_legalView) {
        m_legalView = new kit::WebView(view());
        auto* fill = new QVBoxLayout(view());
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_legalView);
    }
}

void ORVLegalViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    m_legalView->loadRequest(termsURL());
}
