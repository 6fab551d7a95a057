#pragma once

#include "account/ORVUserAgreementButton.h"

/// The terms link on white: 12-point texts in the dark text colour.
class ORVUserAgreementButtonOnWhiteBackground : public ORVUserAgreementButton {
    Q_OBJECT
public:
    static constexpr qreal kTitlePointSize = 12;

    explicit ORVUserAgreementButtonOnWhiteBackground(QWidget* parent = nullptr);
    void setup() override;
};
