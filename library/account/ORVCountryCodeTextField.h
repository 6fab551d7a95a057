#pragma once

#include "ui/text/ORVTextField.h"

/// An input for a calling code alone: while editing it always holds "+" and at most three
/// digits; a lone "+" is taken away when editing ends.
class ORVCountryCodeTextField : public ORVTextField {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 4; // "+" and three digits

    using ORVTextField::ORVTextField;

    void setupTextField(qreal fontSize) override;
    void setupPhoneField();

    void editingDidBegin();
    void didChangeText();
    void editingDidEndWithPlus();
};
