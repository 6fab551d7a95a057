#pragma once

#include <QImage>

/// The processors' badges at their own sizes: Braintree's within 200 x 26 points, Stripe's 106 x 26.
class ORVProcessorLogos {
public:
    ORVProcessorLogos() = delete;

    static QImage braintreeLogo();
    static QImage stripeLogo();
};
