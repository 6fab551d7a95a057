#include "kit/ui/gestures/TouchHandler.h"

#include "kit/ui/gestures/TouchDispatcher.h"

namespace kit {

TouchHandler::TouchHandler() {
    TouchDispatcher::shared(); // touches reach handlers only through the dispatcher
}

} // namespace kit
