#pragma once

#include "kit/ui/layout/LayoutErrors.h"

#include <QString>
#include <QWidget>

namespace ORVCellOutlet {

/// The widget `name` of type `T` anywhere inside a cell made from the layout `layoutName`, or
/// null after reporting it as a layout error.
template <class T> T* find(QWidget& cell, const QString& layoutName, const QString& name) {
    T* found = cell.findChild<T*>(name);
    if (!found) {
        kit::LayoutErrors::report(
            QStringLiteral("%1: outlet \"%2\" is missing or not a %3")
                .arg(layoutName, name, QString::fromLatin1(T::staticMetaObject.className())));
    }
    return found;
}

} // namespace ORVCellOutlet
