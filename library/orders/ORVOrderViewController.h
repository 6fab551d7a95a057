#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>

class DbOrder;
class ORVNavigationViewController;

/// The screen that follows one stored order. This form shows the order's status title and
/// closes the way it was opened: popping one screen, popping to the root, or dismissing itself.
class ORVOrderViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    enum ClosingStyle : int { ClosingStylePop = 0, ClosingStylePopToRoot = 1, ClosingStyleDismiss = 2 };

    ORVOrderViewController(const std::shared_ptr<DbOrder>& order, bool shouldAskToRateApp,
                           bool shouldShowBookingAnimation, int orderViewClosingStyle);
    ~ORVOrderViewController() override;

    /// The screen in a navigation stack of its own, to be presented.
    static std::shared_ptr<ORVNavigationViewController>
    orderViewControllerWrappedInNavigationControllerForOrder(const std::shared_ptr<DbOrder>& order,
                                                             bool shouldAskToRateApp,
                                                             bool shouldShowBookingAnimation,
                                                             int orderViewClosingStyle);

    std::shared_ptr<DbOrder> order() const { return m_order; }
    bool shouldAskToRateApp() const { return m_shouldAskToRateApp; }
    bool shouldShowBookingAnimation() const { return m_shouldShowBookingAnimation; }
    int orderViewClosingStyle() const { return m_orderViewClosingStyle; }
    kit::Label* statusTitleLabel() const { return m_statusTitleLabel; }

    void localizeView() override;
    void closeButtonTouched(QObject* sender) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<DbOrder> m_order;
    bool m_shouldAskToRateApp = false;
    bool m_shouldShowBookingAnimation = false;
    int m_orderViewClosingStyle = ClosingStylePop;
    QPointer<kit::Label> m_statusTitleLabel;
};
