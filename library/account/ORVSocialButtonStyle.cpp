#include "account/ORVSocialButtonStyle.h"

#include "ui/buttons/ORVActionButton.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

#include "kit/ui/controls/Image.h"

namespace ORVSocialButtonStyle {

namespace {
constexpr qreal kTitlePointSize = 13;
} // namespace

void setup(ORVActionButton& button, const QImage& logo) {
    button.setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kTitlePointSize));
    // A pill: the height the layout designs for, not the frame the button has before layout.
    button.setCornerRadius(ORVDesignMetrics::designSize(button).height() / 2.0);
    button.setClipsToBounds(true);
    button.setImageWithSpacing(UIImage_OrvantaLibrary::imageOf(logo));
}

void setColors(ORVActionButton& button, const QColor& fill) {
    button.setButtonColor(fill);
    button.setButtonTextColor(Qt::white);
    button.setButtonHighlightColor(QColor());
}

} // namespace ORVSocialButtonStyle
