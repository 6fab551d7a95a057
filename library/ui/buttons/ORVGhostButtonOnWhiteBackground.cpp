/*
 * Outline pill for white grounds. setup adds a 2-point border in kBorderColor after the base pill
 * set-up, and setColors stores a clear fill and the kTitleColor title for the base class to paint.
 */
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"

#include "ui/extensions/Hex.h"

namespace {

const QString kBorderColor = QStringLiteral("#c3c3c3");
const QString kTitleColor = QStringLiteral("#7A7A7A");

} // namespace

void ORVGhostButtonOnWhiteBackground::setup() {
    ORVActionButton::setup();
    setBorderWidth(kBorderWidth);
    setBorderColor(Hex::colorWithHexString(kBorderColor));
}

void ORVGhostButtonOnWhiteBackground::setColors() {
    setButtonColor(Qt::transparent);
    setButtonTextColor(Hex::colorWithHexString(kTitleColor));
}
