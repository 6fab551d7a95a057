#include "ui/extensions/UIView_OrvantaLibrary.h"

#include <QWidget>

namespace UIView_OrvantaLibrary {

int bottom(const QWidget& view) {
    const QRect frame = view.geometry();
    return frame.y() + frame.height();
}

} // namespace UIView_OrvantaLibrary
