#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>

class DbOrder;
class ORVNavigationViewController;

/// The rating of a finished trip, presented in its own navigation controller. This form shows
/// the trip (when it was and where it went) under its title, with the close button; the
/// categories, the comment and sending come with the orders.
class ORVFeedbackViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    static inline const QString ScreenName = QStringLiteral("Feedback");

    explicit ORVFeedbackViewController(std::shared_ptr<DbOrder> order);

    /// The screen for `order` as the root of a new navigation controller whose delegate is the
    /// application delegate; the caller presents it.
    static std::shared_ptr<ORVNavigationViewController>
    feedbackControllerWrappedInNavigationControllerForOrder(const std::shared_ptr<DbOrder>& order);

    std::shared_ptr<DbOrder> order() const { return m_order; }

    kit::Label* sectionOneHeaderLabel() const { return m_sectionOneHeaderLabel; }
    kit::Label* dateLabel() const { return m_dateLabel; }
    kit::Label* streetLabel() const { return m_streetLabel; }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<DbOrder> m_order;
    QPointer<kit::Label> m_sectionOneHeaderLabel;
    QPointer<kit::Label> m_dateLabel;
    QPointer<kit::Label> m_streetLabel;
};
