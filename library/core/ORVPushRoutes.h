#pragma once

#include <QVariant>

/// The two places a push notification can lead to. The application delegate offers them; the
/// push manager finds them on the application's delegate.
class ORVPushRoutes {
public:
    virtual ~ORVPushRoutes() = default;

    /// Dismisses every presented screen and shows the booking screen, with the order `orderId`
    /// opened (a number or a text, as the payload carried it); an invalid id opens no order.
    virtual void goToBookingViewAndPresentOrderWithOrderId(const QVariant& orderId) = 0;
    /// Shows the rating of the order `orderId`, fetching the order first when it is not stored.
    virtual void presentFeedbackViewControllerForOrderWithId(const QVariant& orderId) = 0;
};
