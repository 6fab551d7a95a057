/*
 * Stores a clear fill and a fixed hex title colour for the action button's set-up to paint.
 */
#include "ui/buttons/ORVTransparentActionButton.h"

#include "ui/extensions/Hex.h"

namespace {

const QString kTitleColor = QStringLiteral("#A7A7A7");

} // namespace

void ORVTransparentActionButton::setColors() {
    setButtonColor(Qt::transparent);
    setButtonTextColor(Hex::colorWithHexString(kTitleColor));
}
