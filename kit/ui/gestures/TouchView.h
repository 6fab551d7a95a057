#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TouchHandler.h"

namespace kit {

/// A plain kit view that takes its touches itself: override the touch methods of TouchHandler.
class TouchView : public View, public TouchHandler {
    Q_OBJECT
public:
    explicit TouchView(QWidget* parent = nullptr);
};

} // namespace kit
