#pragma once

namespace kit {

class AlertView;

/// Told when the passenger touches a button of an alert, and once the alert has gone. Both
/// methods are optional.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;

    virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
};

} // namespace kit
