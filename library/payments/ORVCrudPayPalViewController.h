#pragma once

#include "payments/ORVCrudPaymentMethodViewController.h"

/// The editor of a stored online-wallet account: its e-mail shown read-only, its name and default
/// flag editable.
class ORVCrudPayPalViewController : public ORVCrudPaymentMethodViewController {
    Q_OBJECT
public:
    using ORVCrudPaymentMethodViewController::ORVCrudPaymentMethodViewController;

    /// Always enables the add button (which a stored method does not show).
    void validateAllInputsWithChildInputsValid(bool valid) override;
    void validateAllInputs();

protected:
    void viewDidLoad() override;

private:
    void setupTableViewStyling();
};
