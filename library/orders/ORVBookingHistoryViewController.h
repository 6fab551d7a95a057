#pragma once

#include "ui/base/ORVBaseViewController.h"

/// The passenger's trip history, pushed onto the main stack from the side menu. This form shows
/// its title; the list of trips comes with the orders.
class ORVBookingHistoryViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    static std::shared_ptr<ORVBookingHistoryViewController> viewController();

    void localizeView() override;

protected:
    void viewDidLoad() override;
};
