#pragma once

#include "kit/ui/animation/AnimationOptions.h"

#include <functional>

class QWidget;

namespace kit {

/// Runs `change` (new texts, shown or hidden views) and lays `view` out again inside an
/// animation: every view inside it that the new layout moves or resizes glides from where it
/// stood to where the layout puts it. Its layouts hold still until the views have arrived.
void animateLayoutChange(QWidget* view, const AnimationOptions& options, const std::function<void()>& change);

} // namespace kit
