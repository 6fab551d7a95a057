#include "account/ORVSocialButtonStyle.h"

#include "ui/buttons/ORVActionButton.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/Image.h"

namespace ORVSocialButtonStyle {

namespace {
constexpr qreal kTitlePointSize = 13;
} // namespace

void setup(ORVActionButton& button, const QImage& logo) {
    button.setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kTitlePointSize));
    button.setCornerRadius(button.height() / 2.0);
    button.setImageWithSpacing(kit::Image(logo, logo.devicePixelRatio()));
}

void setColors(ORVActionButton& button, const QColor& fill) {
    button.setButtonColor(fill);
    button.setButtonTextColor(Qt::white);
    button.setButtonHighlightColor(QColor());
}

} // namespace ORVSocialButtonStyle
