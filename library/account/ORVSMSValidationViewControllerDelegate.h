#pragma once

/// What the SMS code screen tells the screen that opened it.
class ORVSMSValidationViewControllerDelegate {
public:
    virtual ~ORVSMSValidationViewControllerDelegate() = default;

    /// The number is verified; told once, after the screen has closed.
    virtual void smsCodeVerified() = 0;
    /// The passenger chose to pay in the car instead; told before the screen closes.
    virtual void didSelectPayInCarAlternative() {}
};
