/*
 * Gives the Facebook button its look through the shared social-button style, passing the Facebook
 * logo and its fill colour.
 */
#include "account/ORVFacebookButton.h"

#include "account/ORVSocialButtonStyle.h"
#include "artwork/icons/ORVFacebookLogoImage.h"

void ORVFacebookButton::setup() {
    ORVSocialButtonStyle::setup(*this, ORVFacebookLogoImage::image());
}

void ORVFacebookButton::setColors() {
    ORVSocialButtonStyle::setColors(*this, kFillColor);
}
