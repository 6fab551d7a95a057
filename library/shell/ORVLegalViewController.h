#pragma once

#include "ui/base/ORVBaseViewController.h"

#include <QPointer>
#include <QUrl>
#include <memory>

class ORVNavigationViewController;

namespace kit {
class WebView;
}

/// The terms of use of the booking service for the passenger's language and the running brand,
/// in a web view; presented in its own navigation controller and closed with the close button.
class ORVLegalViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    static inline const QString TermsHost = QStringLiteral("www.orvanta.invalid");

    ORVLegalViewController();
    ~ORVLegalViewController() override;

    static std::shared_ptr<ORVNavigationViewController> LegalViewControllerWrappedInNavigationController();

    /// The terms page for the current language and brand, its query properly encoded.
    static QUrl termsURL();

    kit::WebView* legalView() const;
    void setLegalView(kit::WebView* legalView);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<kit::WebView> m_legalView;
};
