#pragma once

class ORVCreditCardTextField;

/// Told by a card field after each change of its content (reformatted and re-checked), when it
/// is about to begin editing and when it stopped.
class ORVCreditCardTextFieldDelegate {
public:
    virtual ~ORVCreditCardTextFieldDelegate() = default;
    virtual void creditCardTextFieldDidChange(ORVCreditCardTextField& field) = 0;
    virtual void creditCardTextFieldDidBeginEditing(ORVCreditCardTextField& field) = 0;
    virtual void creditCardTextFieldDidEndEditing(ORVCreditCardTextField& field) = 0;
};
