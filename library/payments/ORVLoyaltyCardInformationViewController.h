#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

class ORVLoyaltyCardViewController;
class ORVNavigationViewController;

/// The page about the passenger's current discount level: its name and description, and one
/// button that leads back to the loyalty screen's code entry.
class ORVLoyaltyCardInformationViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 50;
    static constexpr int kButtonPadding = 28;

    /// A new page for `delegate` (held weakly) as the root of a new navigation controller.
    static std::shared_ptr<ORVNavigationViewController>
    viewControllerWrappedInNavigationControllerWithDelegate(
        const std::weak_ptr<ORVLoyaltyCardViewController>& delegate);

    std::shared_ptr<ORVLoyaltyCardViewController> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVLoyaltyCardViewController>& delegate) { m_delegate = delegate; }

    /// The delegate's code entry; without a delegate the page only closes.
    void redeemDiscountAction(QObject* sender);
    void localizeView() override;

    kit::Button* redeemCodeButton() const { return m_redeemCodeButton; }
    kit::View* backgroundView() const { return m_backgroundView; }
    kit::Label* discountHeaderLabel() const { return m_discountHeaderLabel; }
    kit::Label* discountBodyLabel() const { return m_discountBodyLabel; }
    kit::Label* discountLevelLabel() const { return m_discountLevelLabel; }

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<ORVLoyaltyCardViewController> m_delegate;
    QPointer<kit::Button> m_redeemCodeButton;
    QPointer<kit::View> m_backgroundView;
    QPointer<kit::Label> m_discountHeaderLabel;
    QPointer<kit::Label> m_discountBodyLabel;
    QPointer<kit::Label> m_discountLevelLabel;
};
