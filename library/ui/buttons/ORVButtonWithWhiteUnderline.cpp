/*
 * Replaces the tab's brand colours with white for the title and the solid bar, and white at 30 %
 * opacity for the faint bar.
 */
#include "ui/buttons/ORVButtonWithWhiteUnderline.h"

#include "ui/styling/ORVDesignMetrics.h"

void ORVButtonWithWhiteUnderline::setupColors() {
    setSelectedLineColor(Qt::white);
    setLineColor(colorWithAlphaComponent(Qt::white, kFaintLineAlpha));
    setTextColor(Qt::white);
}
