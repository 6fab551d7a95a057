#pragma once

#include <QImage>

/// The processors' wordmarks at their own sizes: Braintree's 200 x 26 points, Stripe's 106 x 26.
/// Until the drawn wordmarks exist, a transparent image of that size stands in.
class ORVProcessorLogos {
public:
    ORVProcessorLogos() = delete;

    static QImage braintreeLogo();
    static QImage stripeLogo();
};
