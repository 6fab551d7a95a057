/*
 * Builds the two processor badge images, scaling Braintree's to fit within 200 by 26 and returning
 * Stripe's as drawn.
 */
#include "payments/ORVProcessorLogos.h"

#include "artwork/payments/ORVBTLogo.h"
#include "artwork/payments/ORVStripeLogo.h"

QImage ORVProcessorLogos::braintreeLogo() {
    return ORVBTLogo::imageWithMaxSize(QSizeF(200, 26));
}

QImage ORVProcessorLogos::stripeLogo() {
    return ORVStripeLogo::image();
}
