#pragma once

#include <QColor>
#include <QImage>

class ORVActionButton;

/// What the two social buttons share: the bold 13-point title, the pill shape, the white logo
/// 8 points before the title, and their provider's fill with a white title.
namespace ORVSocialButtonStyle {

void setup(ORVActionButton& button, const QImage& logo);
void setColors(ORVActionButton& button, const QColor& fill);

} // namespace ORVSocialButtonStyle
