/*
 * Styles the Google button with the shared social-button look, the Google logo and the red fill.
 */
#include "account/ORVGoogleButton.h"

#include "account/ORVSocialButtonStyle.h"
#include "artwork/icons/ORVGoogleLogoImage.h"

void ORVGoogleButton::setup() {
    ORVSocialButtonStyle::setup(*this, ORVGoogleLogoImage::image());
}

void ORVGoogleButton::setColors() {
    ORVSocialButtonStyle::setColors(*this, kFillColor);
}
