/*
 * Widens and heightens the action button's natural size by its title insets, so layouts leave room
 * for the title's padding.
 */
#include "ui/buttons/ORVBlackTransparentButton.h"

#include <cmath>

QSize ORVBlackTransparentButton::sizeHint() const {
    const QMarginsF insets = titleEdgeInsets();
    const QSize natural = ORVActionButton::sizeHint();
    // Each inset sum is rounded up before it is added, so left 3.5 and right 3 add 7 points.
    return {natural.width() + static_cast<int>(std::ceil(insets.left() + insets.right())),
            natural.height() + static_cast<int>(std::ceil(insets.top() + insets.bottom()))};
}
