#pragma once

#include "ui/base/ORVViewControllerWithBurgerMenu.h"

#include <QVariant>
#include <memory>

class ORVAddress;

/// The booking screen, root of the main navigation stack. This form takes what the shell hands
/// it: an order to show and addresses picked elsewhere.
class ORVBookingViewController : public ORVViewControllerWithBurgerMenu {
    Q_OBJECT
public:
    ORVBookingViewController();
    ~ORVBookingViewController() override;

    static std::shared_ptr<ORVBookingViewController> viewController();

    /// Shows the order with this id (a number or text); an empty id shows none.
    void presentOrderWithOrderNumber(const QVariant& orderId);
    QVariant presentedOrderNumber() const { return m_presentedOrderNumber; }

    /// Takes picked addresses (each may be null) and returns the stack to this screen.
    void addressPickerDidPickAddresses(QObject* picker, const std::shared_ptr<ORVAddress>& from,
                                       const std::shared_ptr<ORVAddress>& to,
                                       const std::shared_ptr<ORVAddress>& via);
    std::shared_ptr<ORVAddress> fromAddress() const { return m_from; }
    std::shared_ptr<ORVAddress> toAddress() const { return m_to; }
    std::shared_ptr<ORVAddress> viaAddress() const { return m_via; }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    QVariant m_presentedOrderNumber;
    std::shared_ptr<ORVAddress> m_from;
    std::shared_ptr<ORVAddress> m_to;
    std::shared_ptr<ORVAddress> m_via;
};
