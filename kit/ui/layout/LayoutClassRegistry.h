#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kit {

class LayoutConstraint;

/// The classes a layout resource may name, each with the factory that makes it: the kit's
/// own controls, and the styled widgets and constraint classes the library adds at start-up.
/// The registry lives as long as the process, like the classes it names; registering a name
/// again replaces its factory.
class LayoutClassRegistry {
public:
    using WidgetFactory = std::function<QWidget*(QWidget* parent)>;
    using ConstraintFactory = std::function<LayoutConstraint*(QWidget* parent)>;

    static void registerWidgetClass(const QString& className, WidgetFactory factory);
    static void registerConstraintClass(const QString& className, ConstraintFactory factory);

    static bool hasWidgetClass(const QString& className);
    static bool hasConstraintClass(const QString& className);
    /// A new widget of a registered widget or constraint class, or null for an unknown name.
    static QWidget* createWidget(const QString& className, QWidget* parent);
    static LayoutConstraint* createConstraint(const QString& className, QWidget* parent);
};

} // namespace kit
