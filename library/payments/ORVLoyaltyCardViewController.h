#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

class ORVNavigationViewController;

/// The passenger's loyalty and discount card, presented from the side menu inside its own
/// navigation controller and closed with its close button. It shows the discount card stored
/// for the current user (its name and description) or, when there is none, what a business
/// discount is. Entering and redeeming codes come with the payment screens.
class ORVLoyaltyCardViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    /// The text-only layout, the one brands without card pictures use.
    static inline const QString CardLessLayoutName = QStringLiteral("CardLessLoyaltyCardView");

    /// A new screen as the root of a new navigation controller whose delegate is the
    /// application delegate, ready to be presented.
    static std::shared_ptr<ORVNavigationViewController> viewControllerWrappedInNavigationController();

    QString layoutName() const override { return CardLessLayoutName; }
    void localizeView() override;

    /// Shows the current user's stored discount card, or the no-discount text when there is no
    /// card (or no current user).
    void displayDiscountCard();

    kit::View* noDiscountView() const { return m_noDiscountView; }
    kit::View* activeDiscountView() const { return m_activeDiscountView; }
    kit::Label* headerLabel() const { return m_headerLabel; }
    kit::Label* bodyLabel() const { return m_bodyLabel; }
    kit::Label* discountHeaderLabel() const { return m_discountHeaderLabel; }
    kit::Label* discountBodyLabel() const { return m_discountBodyLabel; }
    kit::Label* discountLevelLabel() const { return m_discountLevelLabel; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<kit::View> m_noDiscountView;
    QPointer<kit::View> m_activeDiscountView;
    QPointer<kit::View> m_backgroundView;
    QPointer<kit::Label> m_headerLabel;
    QPointer<kit::Label> m_bodyLabel;
    QPointer<kit::Label> m_discountHeaderLabel;
    QPointer<kit::Label> m_discountBodyLabel;
    QPointer<kit::Label> m_discountLevelLabel;
};
