/*
 * Small widget helpers: a frame's bottom edge, and taking a widget out of its parent.
 */
#include "ui/extensions/UIView_OrvantaLibrary.h"

#include <QLayout>
#include <QWidget>

namespace UIView_OrvantaLibrary {

int bottom(const QWidget& view) {
    const QRect frame = view.geometry();
    return frame.y() + frame.height();
}

void removeFromSuperview(QWidget* view) {
    if (!view) {
        return;
    }
    if (QWidget* superview = view->parentWidget(); superview && superview->layout()) {
        superview->layout()->removeWidget(view);
    }
    // The widget is hidden and detached now; the deletion itself waits for the event loop.
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

} // namespace UIView_OrvantaLibrary
