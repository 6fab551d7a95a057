/*
 * Sends layout problem messages to the installed handler, or, when none is set, to a critical log
 * line prefixed with "layout:". The handler sits in a shared holder that setHandler overwrites.
 */
#include "kit/ui/layout/LayoutErrors.h"

#include "kit/foundation/SharedRegistry.h"

#include <QDebug>

namespace kit {

namespace {

struct ErrorHandlerHolder {
    LayoutErrors::Handler handler;
};

} // namespace

void LayoutErrors::report(const QString& message) {
    const Handler& handler = shared<ErrorHandlerHolder>().handler;
    if (handler) {
        handler(message);
    } else {
        qCritical().noquote() << "layout:" << message;
    }
}

void LayoutErrors::setHandler(Handler handler) {
    shared<ErrorHandlerHolder>().handler = std::move(handler);
}

} // namespace kit
