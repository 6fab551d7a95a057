#pragma once

#include "kit/ui/layout/LayoutClassRegistry.h"
#include "kit/ui/layout/LoadedLayout.h"

#include <QByteArray>
#include <QString>

namespace kit {

class Bundle;

/// Builds a screen's widgets from its Designer layout resource ("layouts/<Name>.ui" of a
/// bundle), with no Designer plugins. In order:
///  1. every widget is made, the classes of LayoutClassRegistry by their class name (an
///     unknown class is an error; Qt's own widgets are made as usual);
///  2. constraints whose "constraintClass" names a registered class become that class;
///  3. font sizes, which Designer writes in points, become the same number of pixels;
///  4. every NibAwakable widget runs `awakeFromNib`;
///  5. every LayoutConstraint finds its item, adapts to DeviceProfile::current() and applies
///     its constant.
/// Problems are collected in the result and reported through LayoutErrors.
class LayoutLoader {
public:
    using WidgetFactory = LayoutClassRegistry::WidgetFactory;
    using ConstraintFactory = LayoutClassRegistry::ConstraintFactory;

    /// Names a class that layout resources may use, for the library's styled widgets.
    static void registerWidgetClass(const QString& className, WidgetFactory factory);
    static void registerConstraintClass(const QString& className, ConstraintFactory factory);

    /// "layouts/<name>.ui" of the library's bundle.
    static LoadedLayout load(const QString& name);
    static LoadedLayout load(const QString& name, const Bundle& bundle);
    static LoadedLayout loadFromPath(const QString& path);
    /// The layout in `data`; `source` names it in error messages.
    static LoadedLayout loadFromData(const QByteArray& data, const QString& source = {});
};

} // namespace kit
