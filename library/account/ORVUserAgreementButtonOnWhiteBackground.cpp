/*
 * Gives the terms button the 12-point size and the dark text colour for white backgrounds, then
 * asks the layout to measure it again, since the title's size changes.
 */
#include "account/ORVUserAgreementButtonOnWhiteBackground.h"

#include "artwork/icons/ORVBrandColor.h"

ORVUserAgreementButtonOnWhiteBackground::ORVUserAgreementButtonOnWhiteBackground(QWidget* parent)
    : ORVUserAgreementButton(parent) {}

void ORVUserAgreementButtonOnWhiteBackground::setup() {
    setupWithPointSize(kTitlePointSize, ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    updateGeometry();
}
