/*
 * A View that is also a TouchHandler; only the parent is passed on.
 */
#include "kit/ui/gestures/TouchView.h"

namespace kit {

TouchView::TouchView(QWidget* parent) : View(parent) {}

} // namespace kit
