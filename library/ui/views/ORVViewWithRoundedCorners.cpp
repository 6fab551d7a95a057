/*
 * Rounds a loaded view's corners by kCornerRadius and clips its content to them.
 */
#include "ui/views/ORVViewWithRoundedCorners.h"

void ORVViewWithRoundedCorners::awakeFromNib() {
    setCornerRadius(kCornerRadius);
    setClipsToBounds(true);
}
