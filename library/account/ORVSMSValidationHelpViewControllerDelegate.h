#pragma once

#include <memory>

class ORVSMSValidationInfo;

/// What the SMS help dialog tells the code screen. Every method is optional.
class ORVSMSValidationHelpViewControllerDelegate {
public:
    virtual ~ORVSMSValidationHelpViewControllerDelegate() = default;

    /// The record changed; `info` is a new copy of the dialog's record.
    virtual void didUpdateSMSValidationInfo(const std::shared_ptr<ORVSMSValidationInfo>& info) { (void)info; }
    /// The passenger chose to pay in the car; told after the dialog has closed.
    virtual void didSelectPayInCarAlternative() {}
    /// A code was asked for, for a new number.
    virtual void didRequestNewCode() {}
};
