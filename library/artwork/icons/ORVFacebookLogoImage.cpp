/*
 * Renders the sign-in button's f as one closed outline with no counters, filled in the near-white
 * of ORVSignInGlyphColor. The outline lies in a 14x32 box, twice the 7x16 nominal size.
 */
#include "artwork/icons/ORVFacebookLogoImage.h"

#include "artwork/icons/ORVBezierPath.h"
#include "artwork/icons/ORVCanvas.h"
#include "artwork/icons/ORVSignInGlyphColor.h"
#include "artwork/icons/ORVVectorImageRenderer.h"

QSizeF ORVFacebookLogoImage::imageSize() {
    return {7, 16};
}

QImage ORVFacebookLogoImage::image() {
    return ORVVectorImageRenderer::image(imageSize(), imageSize(), [] { drawCanvas1(); });
}

void ORVFacebookLogoImage::drawCanvas1() {
    ORVBezierPath f;
    // The outline runs from the foot of the stem's right side up past the crossbar's right arm,
    // over the hook at the top, and down the left side past the left arm.
    f.moveTo(9.24, 32);
    f.lineTo(9.25, 15.99);
    f.lineTo(13.42, 15.84);
    f.lineTo(13.99, 10.49);
    f.lineTo(9.27, 10.48);
    f.lineTo(9.27, 6.77);
    f.curveTo({10.78, 5.55}, {9.27, 5.95}, {9.85, 5.55});
    f.lineTo(14, 5.56);
    f.lineTo(14, 0);
    f.lineTo(9.02, 0.01);
    f.curveTo({4.61, 1.64}, {7.3, 0.01}, {5.7, 0.55});
    f.curveTo({3.05, 5.33}, {3.5, 2.75}, {3.05, 4.1});
    f.lineTo(3.02, 10.52);
    f.lineTo(0, 10.55);
    f.lineTo(0, 15.91);
    f.lineTo(3.02, 15.99);
    f.lineTo(3.04, 32);
    f.closeSubpath();
    ORVCanvas::setFillColor(ORVSignInGlyphColor::nearWhite());
    ORVCanvas::fillPath(f);
}
