/*
 * Puts the normal-state image 8 points before the title; the image's right inset and the title's
 * left inset together make the gap.
 */
#include "ui/buttons/ORVButton.h"

void ORVButton::setImageWithSpacing(const kit::Image& image) {
    setImage(image, Normal);
    setImageEdgeInsets(QMarginsF(0, 0, kImageSpacing, 0));
    setTitleEdgeInsets(QMarginsF(kImageSpacing, 0, 0, 0));
}
